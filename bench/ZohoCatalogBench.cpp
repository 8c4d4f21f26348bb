// A full catalog sync: every page of Zoho's item list decoded into items, then the search index
// the panel searches, built from them. The pages are held in memory, so only our own work is timed.
#include "BenchOnce.h"
#include "PagedRelay.h"
#include "core/catalog/SearchIndex.h"
#include "core/common/Clock.h"
#include "core/common/Json.h"
#include "core/zoho/ZohoClient.h"
#include "core/zoho/ZohoListPage.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tarnel {
namespace {

// One cabinet of a generated catalog, as Zoho lists it.
Json catalogRow(int index)
{
    static constexpr std::array<const char*, 6> families{"B", "W", "DB", "SB", "V", "PB"};
    static constexpr std::array<const char*, 4> descriptions{
        "Shaker white door, soft-close hinges", "Façade café crème, finition laquée", "Espresso maple, full overlay",
        "Crème brûlée glaze over birch"};
    const std::string family = families[static_cast<std::size_t>(index) % families.size()];
    // The width repeats every 12 rows, so the index at the end is what keeps each SKU unique.
    // Index 7 gives family W and width 9 + 3 * 7 = 30, hence "W30-7".
    const std::string sku = family + std::to_string(9 + 3 * (index % 12)) + "-" + std::to_string(index);
    // The stock figures run on cycles of different length, so that they seldom agree: row 20 has 3
    // on hand, 7 available and 9 actually available. Every fiftieth row, starting with row 0, is
    // inactive.
    Json row = {{"item_id", std::to_string(460000000000000 + index)},
                {"name", family + " cabinet " + sku},
                {"sku", sku},
                {"description", descriptions[static_cast<std::size_t>(index) % descriptions.size()]},
                {"unit", "pcs"},
                {"status", index % 50 == 0 ? "inactive" : "active"},
                {"track_inventory", true},
                {"stock_on_hand", index % 17},
                {"available_stock", index % 13},
                {"actual_available_stock", index % 11}};
    // The rate is parsed from decimal text, not computed in floating point, so the cents stay
    // exact: index 7 gives 107.50, and the rates run from 100.50 to 499.50 before they repeat.
    row["rate"] = jsonNumber(Decimal::parse(std::to_string(100 + index % 400) + ".50").value());
    return row;
}

void decodeAndIndexCatalog(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    // Made once outside the loop and shared with the client of each pass, so setting up the relay
    // is not timed.
    const auto pages = std::make_shared<PagedRelay>(count, "items", catalogRow);
    for (auto _ : state) {
        ManualClock clock;  // the spacing between pages is waited for in no time
        // A new client and clock for each pass, so that nothing a client keeps from one pass can
        // shorten the next.
        ZohoClient client(pages, clock);
        SearchIndex index(client.catalog("20071234", false));
        benchmark::DoNotOptimize(index.size());
    }
    // Counts items instead of passes, so the report also gives items per second, which can be
    // compared between catalogs of different size.
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(decodeAndIndexCatalog)->Arg(bench::items(20'000))->Unit(benchmark::kMillisecond);

// The two halves apart, to see where the time goes.
void decodeCatalog(benchmark::State& state)
{
    // Set up as in the combined benchmark but stopping at the decoded items, so the difference
    // between the two times is roughly the cost of the index.
    const auto pages = std::make_shared<PagedRelay>(static_cast<int>(state.range(0)), "items", catalogRow);
    for (auto _ : state) {
        ManualClock clock;
        ZohoClient client(pages, clock);
        benchmark::DoNotOptimize(client.catalog("20071234", false).size());
    }
}

void indexCatalog(benchmark::State& state)
{
    ManualClock clock;
    ZohoClient client(std::make_shared<PagedRelay>(static_cast<int>(state.range(0)), "items", catalogRow), clock);
    // Decoded once before the loop, so the passes time the index alone.
    const std::vector<InventoryItem> items = client.catalog("20071234", false);
    for (auto _ : state) {
        // The index takes its items by move, so each pass needs a copy of its own, made while the
        // clock is stopped. Moving from the decoded list itself would leave nothing for the second
        // pass. The index is destroyed at the end of the pass with the clock running, so that cost
        // is included.
        state.PauseTiming();
        std::vector<InventoryItem> copy = items;
        state.ResumeTiming();
        SearchIndex index(std::move(copy));
        benchmark::DoNotOptimize(index.size());
    }
}

// The same pages decoded the former way, each parsed into a document first, beside the direct read.
void decodeCatalogPagesFull(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    PagedRelay pages(count, "items", catalogRow);
    for (auto _ : state) {
        std::vector<InventoryItem> items;
        // Pages are numbered from 1, so the last one is pageCount() itself. The relay is asked
        // directly, without a client, which leaves the client's own work out of the time.
        for (std::size_t page = 1; page <= pages.pageCount(); ++page) {
            ZohoRelayRequest request;
            request.query = {{"page", std::to_string(page)}};
            // The whole page becomes a document in memory before its first row is turned into an
            // item; this is the step the direct read does without.
            const Json answer = parseJson(pages.zoho(request, {}).body).value();
            for (const Json& row : answer.at("items")) {
                items.push_back(InventoryItem::fromZoho(row, ItemKind::regular, Date{}, false));
            }
        }
        benchmark::DoNotOptimize(items.size());
    }
}
BENCHMARK(decodeCatalogPagesFull)->Arg(bench::items(20'000))->Unit(benchmark::kMillisecond);

void decodeCatalogPagesDirect(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    PagedRelay pages(count, "items", catalogRow);
    // The layout holds only a pointer to the item's key list, so that list must outlive every read
    // made with it.
    const ZohoListPage::Layout layout{.listKeys = {"items", {}}, .rowKeys = &InventoryItem::zohoKeys()};
    // One parser serves all pages and passes, so whatever buffers it holds can be used again
    // instead of being set up for each page.
    JsonReader::Parser parser;
    for (auto _ : state) {
        std::vector<InventoryItem> items;
        for (std::size_t page = 1; page <= pages.pageCount(); ++page) {
            ZohoRelayRequest request;
            request.query = {{"page", std::to_string(page)}};
            auto read =
                ZohoListPage::read<InventoryItem>(parser, pages.zoho(request, {}), layout, [](const JsonMembers& row) {
                    return InventoryItem::fromZohoMembers(row, ItemKind::regular, Date{}, false);
                });
            if (!read) state.SkipWithError("a page was left to the full reader");
            // Rows are moved out of the page's result, which is dropped right after, so gathering
            // the items copies none of their texts.
            for (InventoryItem& item : read->rows) items.push_back(std::move(item));
        }
        benchmark::DoNotOptimize(items.size());
    }
}
BENCHMARK(decodeCatalogPagesDirect)->Arg(bench::items(20'000))->Unit(benchmark::kMillisecond);

BENCHMARK(decodeCatalog)->Arg(bench::items(20'000))->Unit(benchmark::kMillisecond);
BENCHMARK(indexCatalog)->Arg(bench::items(20'000))->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnel
