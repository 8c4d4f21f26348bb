// A describe draft applied from the open sheet to a composer of 1,000 and 5,000 lines, to the frame
// that shows it (demo data, the panel's content drawn on the offscreen platform at the panel's
// size, the composer shown): on a long quote that is the frame saying "Applying the draft…", then
// the apply, then its frame. Undone again outside the timing; the undo to its frame is reported
// beside (`undo_ms`), and so is the press to the frame saying it works (`working_frame_ms`). The
// line draft removes every line of one item (a tenth of the lines) and adds one, so the composer's
// rows come and go. Goals: 100 ms at 1,000 lines and 500 ms at 5,000. The pricing draft, the
// describe sheet's own example cut to one line, adds a line and sets the discount and the delivery
// fee besides: within 1.5 times the line draft, 100 ms at 1,000 lines and 1 s at 5,000, its undo
// likewise.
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

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

// Runs the event loop until `done`, at most two minutes; whether it came.
template <class Done>
bool turnUntil(Done done)
{
    const QDeadlineTimer patience(std::chrono::minutes(2));
    while (!done() && !patience.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// `words` drafted over the long quote, applied and undone at every iteration.
void timeDraftApplied(benchmark::State& state, const QString& words)
{
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    tarnel::bench::DemoPanelView shown;
    tarnel::AppModel& model = *shown.model;
    model.quote().show();
    QCoreApplication::sendPostedEvents();
    const auto count = static_cast<std::size_t>(tarnel::bench::items(state.range(0)));
    // Every demo item but the pantry the draft adds: a SKU on several lines is left out of a draft.
    std::vector<tarnel::InventoryItem> others;
    for (const tarnel::InventoryItem& item : model.allItems())
        if (item.sku != "P24_WS") others.push_back(item);
    model.composer().importQuoteText(tarnel::testing::copiedQuoteOf(others, count));
    (void)shown.view.grabWindow();
    if (model.quote().lines().size() != count) {
        state.SkipWithError("the quote was not imported");
        return;
    }
    tarnel::DraftSession& session = model.draft().session();
    session.open();
    (void)shown.view.grabWindow();
    if (!tarnel::CoverStack::top(shown.view)) {
        state.SkipWithError("the describe sheet did not open");
        return;
    }
    std::size_t after = 0;
    std::chrono::steady_clock::duration undone{};
    std::chrono::steady_clock::duration toWorkingFrame{};
    // The press's time, and the wait for the working frame seen to begin; its end is the frame.
    std::chrono::steady_clock::time_point pressed;
    bool awaited = false;
    QObject::connect(&session, &tarnel::DraftSession::changed, &session, [&] {
        if (session.awaitsWorkingFrame()) {
            awaited = true;
        } else if (awaited) {
            awaited = false;
            toWorkingFrame += std::chrono::steady_clock::now() - pressed;
        }
    });
    for (auto _ : state) {
        state.PauseTiming();
        session.reset();
        session.open();
        session.submit(words);
        if (!turnUntil([&] { return !session.isDrafting() && session.hasProposal(); })) {
            const std::string why = "the demo drafted nothing: " + session.reply().value_or("no reply");
            state.SkipWithError(why.c_str());
            break;
        }
        (void)shown.view.grabWindow();
        state.ResumeTiming();
        pressed = std::chrono::steady_clock::now();
        session.applyDraft();
        if (!turnUntil([&] { return session.property("working").toString().isEmpty() && !session.hasProposal(); })) {
            state.SkipWithError("the draft was not applied");
            break;
        }
        QImage frame = shown.view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        after = model.quote().lines().size();
        const auto undoStart = std::chrono::steady_clock::now();
        session.undo();
        if (!turnUntil([&] {
                return session.property("working").toString().isEmpty() && model.quote().lines().size() == count &&
                       !model.quote().draft().discount;
            })) {
            state.SkipWithError("the draft was not undone");
            break;
        }
        (void)shown.view.grabWindow();
        undone += std::chrono::steady_clock::now() - undoStart;
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(count);
    state.counters["lines_after"] = static_cast<double>(after);
    // The undo to its frame, and the press to the working frame, each iteration's on average.
    const auto perIteration = [&state](std::chrono::steady_clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() /
               static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    };
    state.counters["undo_ms"] = perIteration(undone);
    state.counters["working_frame_ms"] = perIteration(toWorkingFrame);
    tarnel::bench::failOnQmlWarnings(state);
}

void describeDraftAppliedToTheComposer(benchmark::State& state)
{
    timeDraftApplied(state, QStringLiteral("remove the drawers and add a pantry"));
}
BENCHMARK(describeDraftAppliedToTheComposer)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(tarnel::bench::iterations(3));

void describePricingDraftAppliedToTheComposer(benchmark::State& state)
{
    timeDraftApplied(state,
                     QStringLiteral("sink under the window, assembled, ten percent off, 150 delivery, for Dana Whitlock"));
}
BENCHMARK(describePricingDraftAppliedToTheComposer)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(tarnel::bench::iterations(3));

}  // namespace
