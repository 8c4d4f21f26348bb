// A copied quote of 50, 200 and 1,000 lines imported into the composer ("Import and replace") to
// its first frame, on the demo: the panel's content drawn on the offscreen platform at the panel's
// size, reaching the models through `App` as the application's panel does, with the composer shown.
// Each import starts from an empty composer drawn. Goals: 200 lines in 200 ms, 1,000 in 1 s. Run
// alone (--benchmark_filter=composerImportDrawn/200/), it also reports the resident memory of the
// empty composer drawn and after the first import drawn, and what the imported quote holds
// ("MB_above_empty": the memory in use after the import less that before it, each read once the
// QML engine has collected its garbage and the heap has returned its free pages, so that memory an
// earlier import freed and kept is counted on neither side): goal 30 MB for 200 lines.
#include "BenchOnce.h"
#include "CopiedQuote.h"
#include "DemoPanelView.h"
#include "QtBenchProcess.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/platform/ProcessHeap.h"

#include <QCoreApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickView>

#include <benchmark/benchmark.h>

namespace {

// What the event loop does after an edit besides drawing: the quote settles its step, and the
// delegates that went are deleted.
void settleComposer()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct ShownComposer : tarnel::bench::DemoPanelView {
    ShownComposer()
    {
        model->quote().show();
        settleComposer();
        (void)view.grabWindow();
    }

    void emptyDrawn()
    {
        model->quote().clear();
        settleComposer();
        (void)view.grabWindow();
    }

    bool importedDrawn(const std::string& text, std::int64_t count)
    {
        model->composer().importQuoteText(text);
        settleComposer();
        const QImage frame = view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        return model->quote().lines().size() == static_cast<std::size_t>(count);
    }

    // The resident memory in MB of what is in use: the engine's garbage collected, the delegates
    // that went deleted and the heap's free pages returned.
    double megabytesInUse()
    {
        view.engine()->collectGarbage();
        settleComposer();
        tarnel::ProcessHeap::returnFreedHeap();
        return tarnel::bench::residentMegabytes();
    }
};

ShownComposer& shownComposer() { return tarnel::bench::kept<ShownComposer>(); }

void composerImportDrawn(benchmark::State& state)
{
    ShownComposer& shown = shownComposer();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    const std::int64_t count = state.range(0);
    const std::string text = tarnel::testing::copiedQuoteOf(shown.model->allItems(), static_cast<std::size_t>(count));
    shown.emptyDrawn();
    tarnel::bench::reportResidentMemory(state, "MB_empty_composer");
    const double empty = shown.megabytesInUse();
    if (!shown.importedDrawn(text, count)) {
        state.SkipWithError("the quote was not imported");
        return;
    }
    tarnel::bench::reportResidentMemory(state, "MB_imported");
    tarnel::bench::reportResidentMemory(state, "MB_above_empty", shown.megabytesInUse() - empty);
    for (auto _ : state) {
        state.PauseTiming();
        shown.emptyDrawn();
        state.ResumeTiming();
        if (!shown.importedDrawn(text, count)) state.SkipWithError("the quote was not imported");
    }
    tarnel::bench::failOnQmlWarnings(state);
    state.counters["lines"] = static_cast<double>(count);
}
BENCHMARK(composerImportDrawn)
    ->ArgsProduct({tarnel::bench::sizes({50, 200, 1000})})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(tarnel::bench::iterations(5));

}  // namespace
