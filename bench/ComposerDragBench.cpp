// The composer's scroll bar dragged end to end after a line edit, over an imported quote of 1,000
// and 5,000 lines (demo data, the panel's content drawn on the offscreen platform at the panel's
// size, the composer shown): the list is given the keys, the sight put near the last lines, a
// quantity typed there, then the thumb is pressed and moved 24 points a step to the bar's top and
// back to its end, each step to its frame. Reported for each size: the slowest step
// ("step_ms_most") and the steps' mean ("step_ms_mean"), beside "still_frame_ms", a frame drawn
// with nothing moved; and the memory in use after the drag less that before it ("MB_after_drag"),
// each read once the QML engine has collected its garbage and the heap has returned its free
// pages (a difference within the case, so it holds with both sizes run in one process). Goals:
// every step within one 16 ms frame, and the memory within 20 MB of before, at either size.
#include "BenchOnce.h"
#include "ComposerNearItsEnd.h"
#include "DemoPanelView.h"
#include "QtBenchProcess.h"

#include "app/platform/ProcessHeap.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void sendDragMouse(QQuickView& view, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, at, view.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

double draggedMegabytesInUse(QQuickView& view)
{
    view.engine()->collectGarbage();
    tarnel::bench::ComposerNearItsEnd::settle();
    tarnel::ProcessHeap::returnFreedHeap();
    return tarnel::bench::residentMegabytes();
}

void composerDraggedAfterAnEdit(benchmark::State& state)
{
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    tarnel::bench::DemoPanelView shown;
    QQuickView& view = shown.view;
    const auto count = static_cast<std::size_t>(tarnel::bench::items(state.range(0)));
    // The list takes the keys, the sight goes near the end and a line's quantity is typed there.
    const tarnel::bench::ComposerNearItsEnd composer(shown, count);
    if (!composer.imported()) {
        state.SkipWithError("the quote was not imported into the composer");
        return;
    }
    QQuickItem* bar = composer.bar;
    QQuickItem* scroller = composer.scroller;
    const qreal most = composer.mostContentY;
    QQuickItem* field = composer.field;
    if (!field) {
        state.SkipWithError("no quantity field in sight");
        return;
    }
    field->forceActiveFocus(Qt::MouseFocusReason);
    field->setProperty("text", QStringLiteral("7"));
    QMetaObject::invokeMethod(field, "editingFinished");
    (void)view.grabWindow();
    const double before = draggedMegabytesInUse(view);

    QQuickItem* thumb = bar->property("contentItem").value<QQuickItem*>();
    const qreal barTop = bar->mapToScene(QPointF(0, 0)).y();
    const qreal barBottom = barTop + bar->height();
    const QPointF grip = thumb->mapToScene(QPointF(thumb->width() / 2, thumb->height() / 2));
    // A frame with nothing moved: the part of a step that is drawing the panel.
    QElapsedTimer still;
    still.start();
    for (int frame = 0; frame < 10; ++frame) {
        QImage drawn = view.grabWindow();
        benchmark::DoNotOptimize(drawn.constBits());
    }
    const double stillMs = static_cast<double>(still.nsecsElapsed()) / 1e7;
    double mostMs = 0;
    double totalMs = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        QPointF at = grip;
        sendDragMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton);
        const auto step = [&](qreal y) {
            at.setY(y);
            QElapsedTimer timer;
            timer.start();
            sendDragMouse(view, QEvent::MouseMove, at, Qt::LeftButton);
            QImage frame = view.grabWindow();
            benchmark::DoNotOptimize(frame.constBits());
            const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            mostMs = std::max(mostMs, ms);
            totalMs += ms;

            ++steps;
        };
        for (qreal y = grip.y() - 24; y > barTop - 24; y -= 24) step(y);
        for (qreal y = barTop; y < barBottom; y += 24) step(y);
        step(barBottom + grip.y());
        sendDragMouse(view, QEvent::MouseButtonRelease, at, Qt::NoButton);
        tarnel::bench::ComposerNearItsEnd::settle();
    }
    if (scroller->property("contentY").toReal() < most - scroller->height() / 2) state.SkipWithError("the drag did not reach the end");
    state.SetItemsProcessed(steps);
    state.counters["step_ms_most"] = mostMs;
    state.counters["step_ms_mean"] = steps > 0 ? totalMs / static_cast<double>(steps) : 0;
    state.counters["still_frame_ms"] = stillMs;
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["lines"] = static_cast<double>(count);
    state.counters["MB_after_drag"] = draggedMegabytesInUse(view) - before;
    tarnel::bench::failOnQmlWarnings(state);
}
BENCHMARK(composerDraggedAfterAnEdit)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(tarnel::bench::iterations(3));

}  // namespace
