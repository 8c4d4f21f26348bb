// Appearance sync compares this computer's document with the last agreed one on every settings
// change: the canonical text and its fingerprint of a full set of custom themes, with and without
// a wallpaper picture in each.
#include "core/appearance/AppearanceDocument.h"

#include <benchmark/benchmark.h>

#include <string>

namespace tarnel {
namespace {

AppearanceDocument fullDocument(bool pictures)
{
    AppearanceSettings settings;
    const Theme& base = Theme::presets().front();
    std::string picture = "data:image/jpeg;base64,";
    while (picture.size() < 163840) picture += "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVo0NTY3";
    picture.resize(163840);
    for (std::size_t index = 0; index < AppearanceSettings::maxThemes; ++index) {
        Theme theme = base;
        theme.id = "custom:" + std::to_string(100000000000 + index);
        theme.name = "Theme " + std::to_string(index + 1);
        if (pictures) {
            theme.wallpaper = ThemeWallpaper::picture;
            theme.picture = picture;
        }
        settings.themes.push_back(theme);
    }
    return AppearanceDocument(settings, "scheduled");
}

void CanonicalTextAndFingerprint(benchmark::State& state)
{
    const AppearanceDocument document = fullDocument(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(document.fingerprint());
    state.SetLabel(state.range(0) != 0 ? "40 themes with pictures" : "40 themes");
}
BENCHMARK(CanonicalTextAndFingerprint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnel
