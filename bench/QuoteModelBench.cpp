// One edit of a 200-line quote in the quote model (record, settle, totals), and its undo and redo.
#include "app/models/quote/QuoteModel.h"

#include "BenchTurns.h"

#include <benchmark/benchmark.h>

namespace {

struct BenchQuote {
    BenchTurns turns;
    tarnel::ManualClock clock;
    tarnel::QuoteModel model;

    BenchQuote()
        : model(tarnel::QuoteModel::Storage{}, tarnel::QuoteServerService{}, clock,
                [this](std::function<void()> work) { turns.queued.push_back(std::move(work)); })
    {
        std::vector<tarnel::QuoteModel::ItemQuantity> lines;
        for (int index = 0; index < 200; ++index) {
            tarnel::InventoryItem item;
            item.id = std::to_string(index + 1);
            item.sku = "B" + item.id;
            item.name = "Base cabinet " + item.id;
            item.rate = *tarnel::Decimal::parse("189.50") + tarnel::Decimal(index);
            lines.push_back({item, tarnel::Decimal(index % 4 + 1)});
        }
        model.addLines(lines, false);
        turns.run();
    }
};

void quoteModelEdit(benchmark::State& state)
{
    BenchQuote quote;
    int quantity = 1;
    for (auto _ : state) {
        // Two seconds apart: every edit is a step of its own, as a user's would be.
        quote.clock.advance(std::chrono::seconds(2));
        quote.model.setQuantity(quantity++ % 7 + 1, "100");
        quote.turns.run();
        benchmark::DoNotOptimize(quote.model.formattedTotal());
    }
}
BENCHMARK(quoteModelEdit)->Unit(benchmark::kMicrosecond);

// The first edit after a creation also compares what the quote prints, to take the filled-in
// quote number off again.
void quoteModelEditAfterCreation(benchmark::State& state)
{
    BenchQuote quote;
    int quantity = 1;
    for (auto _ : state) {
        quote.clock.advance(std::chrono::seconds(2));
        quote.model.setCreatedEstimate(tarnel::CreatedEstimate{"900", "EST-00042", "draft", std::nullopt});
        quote.model.setQuantity(quantity++ % 7 + 1, "100");
        quote.turns.run();
        benchmark::DoNotOptimize(quote.model.formattedTotal());
    }
    if (quote.model.filledInNumber()) state.SkipWithError("the edit kept the filled-in number");
}
BENCHMARK(quoteModelEditAfterCreation)->Unit(benchmark::kMicrosecond);

void quoteModelUndoRedo(benchmark::State& state)
{
    BenchQuote quote;
    quote.clock.advance(std::chrono::seconds(2));
    quote.model.setQuantity(9, "100");
    quote.turns.run();
    for (auto _ : state) {
        quote.model.undo();
        quote.model.redo();
        quote.turns.run();
    }
    if (quote.model.lineQuantity("100") != tarnel::Decimal(9))
        state.SkipWithError("undo and redo did not come back to the edit");
}
BENCHMARK(quoteModelUndoRedo)->Unit(benchmark::kMicrosecond);

}  // namespace
