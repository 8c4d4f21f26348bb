// A checked 40-line proposal applied to a 60-line quote through the quote model's gates, with an
// undo line before every edit, and the draft undone again.
#include "app/models/draft/DraftApply.h"
#include "app/models/quote/QuoteModel.h"

#include "BenchTurns.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tarnel;

InventoryItem draftBenchItem(int index)
{
    // Index 0 gives id 1, SKU B1_WS and a rate of 189.50; index 3 gives id 4, B4_WS and 192.50.
    InventoryItem item;
    item.id = std::to_string(index + 1);
    item.sku = "B" + item.id + "_WS";
    item.name = "Base cabinet " + item.id;
    item.status = "active";
    item.rate = *Decimal::parse("189.50") + Decimal(index);
    return item;
}

// 60 lines on the quote; the proposal changes 15 of them with a price, removes 10 and adds 15.
struct DraftBenchQuote {
    // The turns and the clock stand before the model because it is constructed with both, and
    // members are destroyed in reverse order.
    BenchTurns turns;
    ManualClock clock;
    QuoteModel model;
    SharedInventoryItems catalog;
    Proposal proposal;

    // The callback given to the model captures this object's address, so the object must stay
    // where it was built. Work the model hands over is queued here until a benchmark runs the
    // turns.
    DraftBenchQuote()
        : model(QuoteModel::Storage{}, QuoteServerService{}, clock,
                [this](std::function<void()> work) { turns.queued.push_back(std::move(work)); })
    {
        std::vector<InventoryItem> items;
        for (int index = 0; index < 200; ++index) items.push_back(draftBenchItem(index));
        catalog = std::make_shared<const std::vector<InventoryItem>>(items);
        std::vector<QuoteModel::ItemQuantity> lines;
        for (int index = 0; index < 60; ++index) lines.push_back({items[index], Decimal(index % 4 + 1)});
        model.addLines(lines, false);
        // The queued work of adding the lines runs here, before a benchmark captures the quote.
        turns.run();
        for (int index = 0; index < 40; ++index) {
            LineChange change;
            // The first 25 changes take items 0, 2, up to 48, all among the 60 on the quote. The
            // other 15 take items 125 to 139, which are not on it.
            const InventoryItem& item = items[index < 25 ? index * 2 : 100 + index];
            change.sku = item.sku;
            change.name = item.name;
            change.item = item;
            change.included = true;
            if (index < 15) {
                change.lineID = item.id;
                change.after = 9;
                change.price = Decimal(150);
            } else if (index < 25) {
                // A line id with no new quantity is a removal; a quantity with no line id, as
                // below, is an added line.
                change.lineID = item.id;
            } else {
                change.after = 2;
            }
            proposal.changes.push_back(change);
        }
    }
};

void draftApply40Lines(benchmark::State& state)
{
    DraftBenchQuote quote;
    DraftApply apply(quote.model);
    const std::size_t before = quote.model.lines().size();
    for (auto _ : state) {
        // Captured before the apply, since the undo needs the same record to bring the quote back.
        auto record = AppliedDraft::capture(quote.model);
        auto applying = apply.applyLines(
            quote.proposal, [&quote] { return quote.catalog; }, record, [] { return true; });
        quote.turns.run();
        // The apply must finish with the queued turns alone; no event loop is run for it here.
        if (!applying.isReady()) state.SkipWithError("the apply waited");
        // The undo is untimed here, but it has to happen in each pass so that the next one starts
        // from 60 lines again.
        state.PauseTiming();
        auto undoing = apply.undo(record, [] { return true; });
        // The undo's last settle is a turn of the event loop away.
        while (!undoing.isReady()) QCoreApplication::processEvents();
        quote.turns.run();
        if (quote.model.lines().size() != before) state.SkipWithError("the undo left the quote changed");
        state.ResumeTiming();
    }
}
BENCHMARK(draftApply40Lines)->Unit(benchmark::kMillisecond);

void draftUndo40Lines(benchmark::State& state)
{
    DraftBenchQuote quote;
    DraftApply apply(quote.model);
    for (auto _ : state) {
        // Capturing and applying are set-up here, so the clock runs only for the undo and its
        // queued turns.
        state.PauseTiming();
        auto record = AppliedDraft::capture(quote.model);
        auto applying = apply.applyLines(
            quote.proposal, [&quote] { return quote.catalog; }, record, [] { return true; });
        quote.turns.run();
        state.ResumeTiming();
        // Timed up to the settle, which waits for a turn of the event loop.
        auto undoing = apply.undo(record, [] { return true; });
        quote.turns.run();
        // The wait for the event loop is left out of the time, yet it must end before the next
        // pass captures the quote.
        state.PauseTiming();
        while (!undoing.isReady()) QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(draftUndo40Lines)->Unit(benchmark::kMillisecond);

}  // namespace
