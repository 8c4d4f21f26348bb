// The composer's lines over a 200-line quote on a warm 20,000-item catalog with stock figures: a
// quantity typed into one line to the list drawn again (the model's edit and totals, every line's
// stock status, the rows' texts and the header) — goal one 16 ms frame — and one draw of the list
// alone, as its 30-second timeline asks for it.
#include "QtBenchProcess.h"
#include "WarmCatalogHome.h"
#include "app/models/quote/QuoteLineList.h"
#include "app/models/app/QuoteStockModel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

using tarnel::bench::WarmHome;

// Tracked stock on every item, some out of stock and some short of a quantity of a few.
void trackedStock(tarnel::InventoryItem& item)
{
    item.tracksInventory = true;
    item.stock.physicalAvailable = tarnel::Decimal(static_cast<int>(item.id.back() - '0') - 2);
}

struct QuoteOnScreen {
    WarmHome home{trackedStock};
    std::unique_ptr<tarnel::AppModel> model = home.start();
    tarnel::QuoteLineList lines;

    QuoteOnScreen()
    {
        const auto& items = model->allItems();
        for (std::size_t index = 0; index < 200; ++index) model->quote().add(items[index * 97 % items.size()]);
        QCoreApplication::processEvents();
        lines.setAppModel(model.get());
        lines.setQuote(&model->quote());
    }
};

QuoteOnScreen& quoteOnScreen() { return tarnel::bench::kept<QuoteOnScreen>(); }

void quantityTypedToLinesDrawn(benchmark::State& state)
{
    QuoteOnScreen& shown = quoteOnScreen();
    const QString lineID = shown.lines.row(100).lineID;
    int quantity = 1;
    for (auto _ : state) {
        // Two seconds apart: every edit is an undo step of its own, as a user's would be.
        shown.home.clock.advance(std::chrono::seconds(2));
        shown.lines.commitQuantity(lineID, QString::number(quantity++ % 7 + 2));
        // The quote settles the edit on the event loop's next turn.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(shown.model->quote().formattedTotal());
    }
    if (shown.lines.count() != 200 || !shown.lines.hasHeader()) state.SkipWithError("the list was not drawn");
    int changes = 0;
    const auto counting =
        QObject::connect(&shown.model->quote(), &tarnel::QuoteModel::quoteChanged, [&changes] { ++changes; });
    shown.lines.commitQuantity(lineID, QStringLiteral("11"));
    QCoreApplication::processEvents();
    QObject::disconnect(counting);
    state.counters["changes"] = changes;
}
BENCHMARK(quantityTypedToLinesDrawn)->Unit(benchmark::kMillisecond);

void linesDrawnAtATick(benchmark::State& state)
{
    QuoteOnScreen& shown = quoteOnScreen();
    for (auto _ : state) {
        shown.home.clock.advance(std::chrono::seconds(30));
        shown.lines.refresh();
        benchmark::DoNotOptimize(shown.lines.headerText());
    }
}
BENCHMARK(linesDrawnAtATick)->Unit(benchmark::kMillisecond);

// The stock status map alone, as the application model forms it for one draw: goal under 1 ms.
void statusMapOf200Lines(benchmark::State& state)
{
    QuoteOnScreen& shown = quoteOnScreen();
    for (auto _ : state)
        benchmark::DoNotOptimize(shown.model->quoteLinesStock().quoteStockStatuses(shown.home.clock.now()));
}
BENCHMARK(statusMapOf200Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
