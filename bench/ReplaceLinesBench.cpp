// The Replace sheet's catalog search over a warm 20,000-item catalog, one typed key at a time: the
// application model's search alone, and the sheet's search with the chips it hands the view.
#include "WarmCatalogHome.h"
#include "app/models/app/ReplaceLinesModel.h"
#include "app/models/quote/ReplaceLinesSheetModel.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

using tarnel::bench::WarmHome;

WarmHome& replaceHome()
{
    static WarmHome warm;
    return warm;
}

// Every prefix of a few typed queries, as the field sees them key by key.
std::vector<std::string> typedKeys()
{
    static constexpr std::array<const char*, 4> queries{"B30", "W12 GS", "cabinet DB", "sb21_es"};
    std::vector<std::string> keys;
    for (const std::string query : queries)
        for (std::size_t length = 1; length <= query.size(); ++length) keys.push_back(query.substr(0, length));
    return keys;
}

void replacementSearchPerKey(benchmark::State& state)
{
    auto model = replaceHome().start();
    const std::vector<std::string> keys = typedKeys();
    std::size_t next = 0;
    for (auto _ : state) benchmark::DoNotOptimize(model->replaceLines().replacementSearch(keys[next++ % keys.size()]).size());
}
BENCHMARK(replacementSearchPerKey)->Unit(benchmark::kMicrosecond);

void replaceSheetSearchPerKey(benchmark::State& state)
{
    auto model = replaceHome().start();
    tarnel::ReplaceLinesSheetModel sheet;
    sheet.setModel(model.get());
    const std::vector<std::string> keys = typedKeys();
    std::size_t next = 0;
    for (auto _ : state) {
        sheet.setQuery(QString::fromStdString(keys[next++ % keys.size()]));
        benchmark::DoNotOptimize(sheet.results().size());
    }
}
BENCHMARK(replaceSheetSearchPerKey)->Unit(benchmark::kMicrosecond);

}  // namespace
