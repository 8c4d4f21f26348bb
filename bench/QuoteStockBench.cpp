// The stock status map of a 200-line quote, computed once per draw of the composer's lines:
// goal under 1 ms. Half the lines are assembled cabinets sold from their unassembled counterparts.
#include "core/quotestock/QuoteStockHeader.h"
#include "core/quotestock/QuoteStockStatusMap.h"

#include <benchmark/benchmark.h>

namespace {

using tarnel::Date;
using tarnel::Decimal;
using tarnel::InventoryItem;

const Date now = Date::fromReferenceSeconds(800000000);

InventoryItem stockItem(std::string id, std::string sku, int available, double age)
{
    InventoryItem item;
    item.id = std::move(id);
    item.sku = std::move(sku);
    item.name = "Cabinet " + item.sku;
    item.tracksInventory = true;
    item.stock.physicalAvailable = Decimal(available);
    item.fetchedAt = now.advanced(-age);
    return item;
}

// A catalog of 6,000 items (3,000 cabinets in both versions) and a quote on 200 of them.
struct Quote {
    tarnel::QuoteStockCatalog catalog;
    std::vector<tarnel::QuoteDraftLine> lines;
    tarnel::InventoryItemDetails details;

    Quote()
    {
        std::vector<InventoryItem> items;
        for (int index = 0; index < 3000; ++index) {
            const std::string core = "B" + std::to_string(index);
            items.push_back(stockItem("u" + std::to_string(index), core + "_WS", index % 7, index % 1200));
            items.push_back(stockItem("a" + std::to_string(index), core + "_WSx", index % 3, index % 900));
        }
        catalog = tarnel::QuoteStockCatalog(items);
        for (int index = 0; index < 200; ++index) {
            tarnel::QuoteDraftLine line;
            line.sourceItemID = (index % 2 == 0 ? "a" : "u") + std::to_string(index * 13);
            line.name = "Cabinet";
            line.quantity = Decimal(index % 4 + 1);
            lines.push_back(std::move(line));
        }
        // Recently read details, as the stock pass leaves them.
        for (int index = 0; index < 20; ++index) {
            const std::string id = "u" + std::to_string(index * 26 + 13);
            details[id] = stockItem(id, "B" + std::to_string(index * 26 + 13) + "_WS", 4, 10);
        }
    }
};

void quoteStockStatusMapOf200Lines(benchmark::State& state)
{
    const Quote quote;
    for (auto _ : state) {
        const auto statuses = tarnel::quoteStockStatusMap(
            {quote.catalog, quote.lines, quote.details, tarnel::StockBasis::physical, "", true, false, now});
        benchmark::DoNotOptimize(statuses.data());
    }
}
BENCHMARK(quoteStockStatusMapOf200Lines)->Unit(benchmark::kMicrosecond);

// The same statuses asked line by line, each call looking the whole quote up again.
void quoteStockStatusesLineByLineOf200Lines(benchmark::State& state)
{
    const Quote quote;
    for (auto _ : state) {
        for (const tarnel::QuoteDraftLine& line : quote.lines) {
            benchmark::DoNotOptimize(tarnel::QuoteLineStockStatus(
                tarnel::quoteLineStock(quote.catalog, line, quote.lines, quote.details, tarnel::StockBasis::physical),
                quote.catalog.asOf(line, quote.lines, quote.details, tarnel::StockBasis::physical),
                tarnel::QuoteLineStockStatus::mayHaveItem(line), true, false, now));
        }
    }
}
BENCHMARK(quoteStockStatusesLineByLineOf200Lines)->Unit(benchmark::kMillisecond);

// Every badge's texts of a quote whose figures all turned stale: label, note and tooltip.
void quoteStockBadgeTextsOf200StaleLines(benchmark::State& state)
{
    const Quote quote;
    const auto statuses = tarnel::quoteStockStatusMap(
        {quote.catalog, quote.lines, quote.details, tarnel::StockBasis::physical, "", true, false, now.advanced(4000)});
    for (auto _ : state) {
        for (const auto& status : statuses) {
            benchmark::DoNotOptimize(status.label("ea"));
            benchmark::DoNotOptimize(status.staleNote(now, "America/Chicago"));
            benchmark::DoNotOptimize(status.help(tarnel::StockBasis::physical, now, "America/Chicago"));
        }
    }
}
BENCHMARK(quoteStockBadgeTextsOf200StaleLines)->Unit(benchmark::kMillisecond);

void quoteStockHeaderOf200Lines(benchmark::State& state)
{
    const Quote quote;
    const auto statuses = tarnel::quoteStockStatusMap(
        {quote.catalog, quote.lines, quote.details, tarnel::StockBasis::physical, "", true, false, now});
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarnel::QuoteStockHeader::make(statuses, true, false, false, false, now, "UTC"));
    }
}
BENCHMARK(quoteStockHeaderOf200Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
