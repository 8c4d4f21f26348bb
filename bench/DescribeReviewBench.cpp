// The describe sheet opened and closed again, each to its frame, over a composer of 1,000 and 5,000
// lines with a draft pending (demo data, the panel's content drawn on the offscreen platform at the
// panel's size, the composer shown). The sheet's bindings each read the draft's review. Goals: the
// pair in 50 ms at 1,000 lines and 250 ms at 5,000.
#include "BenchOnce.h"
#include "CopiedQuote.h"
#include "DemoPanelView.h"
#include "QtBenchProcess.h"

#include "app/models/app/AppDraftHost.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/draft/DraftSession.h"
#include "app/platform/CoverStack.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QQuickView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

void settleView()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void describeOpenedAndClosedWithADraftPending(benchmark::State& state)
{
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    tarnel::bench::DemoPanelView shown;
    tarnel::AppModel& model = *shown.model;
    model.quote().show();
    settleView();
    const auto count = static_cast<std::size_t>(tarnel::bench::items(state.range(0)));
    // Every demo item but the pantry the draft adds: a SKU on several lines is left out of a draft.
    std::vector<tarnel::InventoryItem> others;
    for (const tarnel::InventoryItem& item : model.allItems())
        if (item.sku != "P24_WS") others.push_back(item);
    model.composer().importQuoteText(tarnel::testing::copiedQuoteOf(others, count));
    settleView();
    if (model.quote().lines().size() != count) {
        state.SkipWithError("the quote was not imported");
        return;
    }
    tarnel::DraftSession& session = model.draft().session();
    session.submit(QStringLiteral("add a pantry"));
    const QDeadlineTimer patience(std::chrono::minutes(2));
    while ((session.isDrafting() || !session.hasProposal()) && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!session.hasProposal()) {
        const std::string why = "the demo drafted nothing: " + session.reply().value_or("no reply");
        state.SkipWithError(why.c_str());
        return;
    }
    (void)shown.view.grabWindow();
    for (auto _ : state) {
        session.open();
        QImage frame = shown.view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        if (!tarnel::CoverStack::top(shown.view)) {
            state.SkipWithError("the describe sheet did not open");
            break;
        }
        session.close();
        frame = shown.view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        settleView();
    }
    state.counters["lines"] = static_cast<double>(model.quote().lines().size());
    tarnel::bench::failOnQmlWarnings(state);
}
BENCHMARK(describeOpenedAndClosedWithADraftPending)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
