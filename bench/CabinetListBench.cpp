// A pasted list is matched on the main thread when the staff press "Match to catalog"; every
// split, join or product-line change matches the whole text again.
#include "core/cabinetlist/CabinetList.h"
#include "core/cabinetlist/Catalog.h"
#include "support/GeneratedCabinetCatalog.h"

#include "BenchOnce.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tarnel {
namespace {

// About 20,000 items; two product lines in the test command's run of every benchmark once.
const std::vector<InventoryItem>& largeCatalog()
{
    static const std::vector<InventoryItem> items = testing::generatedCabinetCatalog(bench::once() ? 2 : 54);
    return items;
}

// 200 rows the way customers write them: codes with and without lines, counts in every form,
// descriptions, trim lengths, prices, chatter and a few things no catalog has.
std::string twoHundredRows()
{
    static constexpr std::array<const char*, 20> rows{
        "2 x B30",         "SB36 - 1",          "W3030 (3)",          "W3630 x2, W1530",   "LSB36",
        "DB18 qty 2",      "crown 10 ft",       "b33",                "36\" sink base",     "base 30 wide 3 drawers",
        "2 base 18 left",  "30x42 wall",        "wall 33",            "toe kick 16 ft",     "B24_SW $210.00",
        "W3036_SWx",       "Thanks, also need 2 B30", "white shaker knob", "zz99 special order", "Total: $4,200.00",
    };
    std::string text = "Hi Dana,\n";
    for (std::size_t index = 0; index < 199; ++index) {
        text += rows[index % rows.size()];
        text += '\n';
    }
    return text;
}

// Over the engine's index of the catalog, built once per catalog and shared by every match.
void matchTwoHundredRows(benchmark::State& state)
{
    static const std::shared_ptr<const cabinetlist::Catalog> catalog =
        CabinetList::index(std::make_shared<const std::vector<InventoryItem>>(largeCatalog()));
    const std::string text = twoHundredRows();
    CabinetList::match(text, *catalog, {"B30_SW"}, std::nullopt);  // what the index works out on first use
    for (auto _ : state) {
        benchmark::DoNotOptimize(CabinetList::match(text, *catalog, {"B30_SW"}, std::nullopt));
    }
    state.counters["items"] = static_cast<double>(catalog->items().size());
}
BENCHMARK(matchTwoHundredRows)->Unit(benchmark::kMillisecond);

// The same with the index built for the match, as every match did before the index was shared.
void matchTwoHundredRowsIndexingEach(benchmark::State& state)
{
    const std::vector<InventoryItem>& items = largeCatalog();
    const std::string text = twoHundredRows();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CabinetList::match(text, items, {"B30_SW"}, std::nullopt));
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(matchTwoHundredRowsIndexingEach)->Unit(benchmark::kMillisecond);

// The part of every match that does not depend on the list.
void buildCatalogIndex(benchmark::State& state)
{
    const std::vector<InventoryItem>& items = largeCatalog();
    for (auto _ : state) {
        const cabinetlist::Catalog catalog(items);
        benchmark::DoNotOptimize(catalog.groups().data());
    }
}
BENCHMARK(buildCatalogIndex)->Unit(benchmark::kMillisecond);

// Pastes of 100,000 characters shaped to make a careless reader go quadratic (a small paste of
// each shape in the test command's run).
std::string hostilePaste(int shape)
{
    static const auto length = static_cast<std::size_t>(bench::items(100'000));
    std::string text;
    const auto fill = [&text](std::string_view piece) {
        while (text.size() < length) text += piece;
        text.resize(length);
    };
    switch (shape) {
    case 0: fill("a"); break;                       // one line, no spaces
    case 1: text = "Qty,SKU,Description\n"; fill("a\",\"\n"); break;  // every line opens a quote
    case 2: text = "b"; fill(" "); text += "x"; break;  // a gap as wide as the paste
    case 3: fill("1"); break;                       // digits
    case 4: fill("a@b"); break;                     // half an e-mail address, again and again
    case 5: fill("!"); text += "a"; break;          // punctuation round one letter
    case 6: fill("b30 x2, w3030 and 2 b24 1.5 pcs $150.00 "); break;  // one row of many items
    default: fill("B30\n"); break;                  // 25,000 rows
    }
    return text;
}

void matchHostilePaste(benchmark::State& state)
{
    const std::vector<InventoryItem> items = testing::generatedCabinetCatalog(bench::once() ? 2 : 8);
    const std::string text = hostilePaste(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(CabinetList::match(text, items, {}, std::nullopt));
}
BENCHMARK(matchHostilePaste)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnel
