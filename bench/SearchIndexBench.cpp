// The panel searches the whole catalog on every key press, without debounce.
#include "BenchOnce.h"
#include "core/catalog/SearchIndex.h"
#include "support/ReferenceSearch.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tarnel {
namespace {

// A deterministic catalog shaped like a cabinet catalog: every cabinet in an unassembled form
// (B12_WS) and most in an assembled one (B12_WSx), wall cabinets with heights (W3030_WS), names,
// descriptions with accented words, a few inactive items and the hidden glue SKU.
std::vector<InventoryItem> cabinetCatalog(std::size_t count)
{
    struct Family {
        const char* code;
        const char* name;
        bool wall;
    };
    static constexpr std::array<Family, 12> families{{
        {"B", "Base", false},
        {"W", "Wall", true},
        {"DB", "Drawer base", false},
        {"SB", "Sink base", false},
        {"V", "Vanity", false},
        {"WDC", "Wall diagonal", true},
        {"LS", "Lazy susan", false},
        {"PB", "Pantry", false},
        {"BBC", "Blind base", false},
        {"WEC", "Wall end", true},
        {"VSD", "Vanity drawer", false},
        {"OVD", "Oven", false},
    }};
    static constexpr std::array<const char*, 8> descriptions{
        "Shaker white door, soft-close hinges",
        "Façade café crème, finition laquée",
        "Espresso maple, full overlay",
        "Gabinete de baño, acabado satinado",
        "Raised panel, plywood box",
        "Crème brûlée glaze over birch",
        "Slab door in matte grey",
        "Naïve oak, hand-rubbed finish",
    };
    std::vector<InventoryItem> items;
    items.reserve(count);
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1'103'515'245U + 12'345U;
        return state >> 8;
    };
    for (std::size_t cabinet = 0; items.size() < count; ++cabinet) {
        const Family& family = families[cabinet % families.size()];
        const int width = 9 + 3 * static_cast<int>((cabinet / families.size()) % 12);
        const std::size_t style = cabinet / (families.size() * 12);
        std::string stem = family.code;
        if (width < 10) stem += '0';
        stem += std::to_string(width);
        if (family.wall) stem += std::to_string(30 + 6 * static_cast<int>(style % 3));
        std::string line = "WS";
        if (style > 0) {
            line[0] = static_cast<char>('A' + style / 26 % 26);
            line[1] = static_cast<char>('A' + style % 26);
        }
        for (const bool assembled : {false, true}) {
            if (items.size() == count || (assembled && next() % 5 == 0)) break;
            InventoryItem item;
            item.id = std::to_string(4'600'000'000'000 + items.size());
            item.sku = stem;
            item.sku += '_';
            item.sku += line;
            if (assembled) item.sku += 'x';
            item.name = family.name;
            item.name += ' ';
            item.name += std::to_string(width);
            if (assembled) item.name += " assembled";
            item.name += " cabinet";
            item.invoiceDescription = descriptions[next() % descriptions.size()];
            if (next() % 37 == 0) item.status = "inactive";
            items.push_back(std::move(item));
        }
    }
    if (!items.empty()) items.back().sku = "WOODGLUE";
    return items;
}

const std::array<const char*, 6> queries{"", "b", "b12", "base 12", "cafe", "zzqx"};

void buildIndex(benchmark::State& state)
{
    const auto items = cabinetCatalog(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        SearchIndex index(items);
        benchmark::DoNotOptimize(index);
    }
}

// The build alone, over items shared with their owner as the application shares its catalog:
// the one above copies every item first.
void buildIndexOverSharedItems(benchmark::State& state)
{
    const auto items =
        std::make_shared<const std::vector<InventoryItem>>(cabinetCatalog(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        SearchIndex index(items);
        benchmark::DoNotOptimize(index);
    }
}

// The build over shared items in the order the catalog is saved in, as a start reads them.
void buildIndexOverSavedItems(benchmark::State& state)
{
    const auto unsorted = cabinetCatalog(static_cast<std::size_t>(state.range(0)));
    std::vector<InventoryItem> sorted;
    sorted.reserve(unsorted.size());
    for (const std::uint32_t position : SearchIndex::keyOrder(unsorted)) sorted.push_back(unsorted[position]);
    const auto items = std::make_shared<const std::vector<InventoryItem>>(std::move(sorted));
    for (auto _ : state) {
        SearchIndex index(items);
        benchmark::DoNotOptimize(index);
    }
}

// Runs one of the catalog sizes' queries against a searcher built once per size.
template <typename Searcher>
void runQuery(benchmark::State& state)
{
    static std::size_t builtFor = 0;
    static std::unique_ptr<Searcher> searcher;
    const auto count = static_cast<std::size_t>(state.range(0));
    if (builtFor != count) {
        searcher = std::make_unique<Searcher>(cabinetCatalog(count));
        builtFor = count;
    }
    const char* query = queries[static_cast<std::size_t>(state.range(1))];
    const std::size_t limit =
        state.range(2) == 0 ? std::numeric_limits<std::size_t>::max() : static_cast<std::size_t>(state.range(2));
    std::size_t found = 0;
    for (auto _ : state) {
        auto result = searcher->search(query, CatalogAssemblyFilter::all, CatalogCategoryFilter::all, limit);
        found = result.size();
        benchmark::DoNotOptimize(result);
    }
    std::string label = query;
    label += " → ";
    label += std::to_string(found);
    state.SetLabel(label);
}

void search(benchmark::State& state) { runQuery<SearchIndex>(state); }

// The same searches as one plain scan over every item, the way the index searched before its postings.
void scanSearch(benchmark::State& state) { runQuery<testing::ReferenceSearch>(state); }

void indexSizes(benchmark::internal::Benchmark* benchmark)
{
    for (std::int64_t count : bench::sizes({5'000, 20'000, 100'000})) benchmark->Arg(count);
}

void catalogSizes(benchmark::internal::Benchmark* benchmark)
{
    for (std::int64_t count : bench::sizes({5'000, 20'000, 100'000})) {
        for (std::int64_t query = 0; query < static_cast<std::int64_t>(queries.size()); ++query) {
            // The panel's limit, then every match.
            for (std::int64_t limit : {100, 0}) benchmark->Args({count, query, limit});
        }
    }
}

// The builds' CPU time is every thread's: pinned to one core (taskset -c N) on a quiet machine it is
// their time, and on a busy one it shows what the work costs without the other programs' share.
BENCHMARK(buildIndex)->Apply(indexSizes)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(buildIndexOverSharedItems)->Apply(indexSizes)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(buildIndexOverSavedItems)->Apply(indexSizes)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
// A catalog of a few items, as a new shop syncs first and as the search fuzz target builds per input.
BENCHMARK(buildIndexOverSharedItems)
    ->Arg(0)
    ->Arg(6)
    ->Arg(60)
    ->Arg(600)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(search)->Apply(catalogSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(scanSearch)->Apply(catalogSizes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnel
