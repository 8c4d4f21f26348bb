// Every settings change normalizes and writes all stored themes; custom CSS is cleaned whenever a
// theme arrives from outside.
#include "core/theme/AppTheme.h"
#include "core/theme/Theme.h"
#include "core/theme/ThemeCSS.h"
#include "core/theme/ThemeJSON.h"

#include <benchmark/benchmark.h>

#include <string>

namespace tarnel {
namespace {

void NormalizeAndWriteBuiltInThemes(benchmark::State& state)
{
    const auto& presets = Theme::presets();
    std::vector<ThemeJSON> stored;
    for (const auto& theme : presets) stored.push_back(theme.json(true));
    for (auto _ : state) {
        std::size_t written = 0;
        for (const auto& json : stored) written += Theme::normalized(json)->json(true).canonical().size();
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(NormalizeAndWriteBuiltInThemes)->Unit(benchmark::kMillisecond);

void ReadBuiltInThemesFromCanonicalText(benchmark::State& state)
{
    std::vector<std::string> texts;
    for (const auto& theme : Theme::presets()) texts.push_back(theme.json(true).canonical());
    for (auto _ : state) {
        std::size_t written = 0;
        for (const auto& text : texts)
            written += Theme::normalized(*ThemeJSON::parse(text))->json(true).canonical().size();
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(ReadBuiltInThemesFromCanonicalText)->Unit(benchmark::kMillisecond);

// Texts of 16384 characters built to keep every rule busy: open calls with no ")" after them,
// unclosed comments, stray braces, at-rules and picture calls that grow the text past the limit.
std::string hostileCSS(int kind)
{
    const char* pieces[] = {
        "url(",
        "a{b:url(data:image/png;base64,A);c:image-set(x) /*x*/ @import y;} } {",
        "/**/expression (-moz-binding:url('data:image/png,a'))@font-face{",
        "}{</style><url(",
    };
    std::string text;
    while (text.size() < 16384) text += pieces[kind];
    text.resize(16383);
    return text + ")";
}

void CleanHostileCSS(benchmark::State& state)
{
    const std::string css = hostileCSS(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ThemeCSS::sanitize(css));
}
BENCHMARK(CleanHostileCSS)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The resolved theme of a settings change: four colour sets, each with its gradients.
void ResolveAppTheme(benchmark::State& state)
{
    const Theme& theme = *Theme::preset("preset:sunset");
    const AppearanceSettings settings;
    for (auto _ : state) benchmark::DoNotOptimize(AppTheme(theme, settings));
}
BENCHMARK(ResolveAppTheme)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnel
