// A quantity typed into a line of the composer and committed with Return, to its frame, over an
// imported quote of 1,000 and 5,000 lines (demo data, the panel's content drawn on the offscreen
// platform at the panel's size, the composer shown, the line in sight near the end). The timing
// runs from the Return press through the quote's settling of the edit on the event loop's next
// turn to the frame drawn; the digit is typed before it. Every iteration is an undo step of its
// own, as the clock moves two seconds between them. Goals: 16 ms at 1,000 lines, 50 ms at 5,000.
#include "BenchOnce.h"
#include "ComposerNearItsEnd.h"
#include "QtBenchProcess.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickView>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void sendKey(QQuickView& view, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&view, &press);
    QCoreApplication::sendEvent(&view, &release);
}

void composerQuantityCommitted(benchmark::State& state)
{
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    tarnel::bench::DemoPanelView shown;
    QQuickView& view = shown.view;
    tarnel::AppModel& model = *shown.model;
    const auto count = static_cast<std::size_t>(tarnel::bench::items(state.range(0)));
    const tarnel::bench::ComposerNearItsEnd composer(shown, count);
    if (!composer.imported()) {
        state.SkipWithError("the quote was not imported into the composer");
        return;
    }
    QQuickItem* field = composer.field;
    if (!field) {
        state.SkipWithError("no quantity field in sight");
        return;
    }
    field->forceActiveFocus(Qt::MouseFocusReason);
    const std::string lineID = field->property("editedLine").toString().toStdString();
    (void)view.grabWindow();
    int typed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shown.home.clock.advance(std::chrono::seconds(2));
        const int digit = 2 + typed++ % 7;
        QMetaObject::invokeMethod(field, "selectAll");
        sendKey(view, Qt::Key_0 + digit, QString::number(digit));
        state.ResumeTiming();
        sendKey(view, Qt::Key_Return, QStringLiteral("\r"));
        QCoreApplication::processEvents();
        QImage frame = view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        if (model.quote().lineQuantity(lineID) != tarnel::Decimal(digit)) {
            state.SkipWithError("the typed quantity was not committed");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(count);
    tarnel::bench::failOnQmlWarnings(state);
}
BENCHMARK(composerQuantityCommitted)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(tarnel::bench::iterations(10));

}  // namespace
