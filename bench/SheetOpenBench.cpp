// A sheet opened over the whole panel (demo data, a 3-line quote in the composer) to its first
// frame with the focus in it: the describe sheet, the record editor on a demo quote and the item
// editor on a demo item. Goals: one 16 ms frame for a sheet, 50 ms for either editor.
#include "DemoPanelView.h"
#include "QtBenchProcess.h"
#include "app/models/app/AppDraftHost.h"

#include "app/models/app/PanelEditing.h"
#include "app/models/catalogedit/ItemEditModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/draft/DraftSession.h"
#include "app/models/records/RecordEditModel.h"
#include "app/platform/CoverStack.h"

#include <QCoreApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>

#include <benchmark/benchmark.h>

namespace {

struct PanelOnScreen : tarnel::bench::DemoPanelView {
    PanelOnScreen()
        : DemoPanelView([](tarnel::AppModel& demo) {
              const auto& all = demo.allItems();
              for (std::size_t index = 0; index < 3; ++index) demo.quote().add(all[index]);
          })
    {
        (void)view.grabWindow();
    }

    // The frame drawn once the sheet is open; an error when the focus is not in it.
    bool drawnWithFocus(benchmark::State& state)
    {
        const QImage frame = view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        if (tarnel::CoverStack::top(view) && tarnel::CoverStack::holdsFocus(view)) return true;
        state.SkipWithError("the sheet did not take the focus");
        return false;
    }
};

// Another benchmark's window may have been shown since: a sheet takes the keys only in the active
// window, as on screen.
PanelOnScreen& panelOnScreen()
{
    PanelOnScreen& shown = tarnel::bench::kept<PanelOnScreen>();
    shown.view.requestActivate();
    QCoreApplication::processEvents();
    return shown;
}

void describeSheetOpenedToItsFirstFrame(benchmark::State& state)
{
    PanelOnScreen& shown = panelOnScreen();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    shown.model->quote().show();
    (void)shown.view.grabWindow();
    for (auto _ : state) {
        shown.model->draft().session().open();
        if (!shown.drawnWithFocus(state)) break;
        state.PauseTiming();
        shown.model->draft().session().close();
        (void)shown.view.grabWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    tarnel::bench::failOnQmlWarnings(state);
}
BENCHMARK(describeSheetOpenedToItsFirstFrame)->Unit(benchmark::kMillisecond);

void recordEditorOpenedToItsFirstFrame(benchmark::State& state)
{
    PanelOnScreen& shown = panelOnScreen();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    shown.model->quote().hide();
    shown.model->switchMode(tarnel::SearchMode::quotes);
    tarnel::DocumentModel& quotes = shown.model->documents(tarnel::DocumentKind::quotes);
    quotes.selectID(QString::fromStdString(quotes.records().front().id));
    (void)shown.view.grabWindow();
    for (auto _ : state) {
        shown.model->editing().editSelectedRecord();
        while (!shown.model->editing().recordEdit().hasOriginal()) QCoreApplication::processEvents();
        if (!shown.drawnWithFocus(state)) break;
        state.PauseTiming();
        shown.model->editing().recordEdit().close();
        (void)shown.view.grabWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    tarnel::bench::failOnQmlWarnings(state);
}
BENCHMARK(recordEditorOpenedToItsFirstFrame)->Unit(benchmark::kMillisecond);

// Goal: 50 ms.
void itemEditorOpenedToItsFirstFrame(benchmark::State& state)
{
    PanelOnScreen& shown = panelOnScreen();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    shown.model->quote().hide();
    shown.model->switchMode(tarnel::SearchMode::items);
    shown.model->selectResult(0);
    (void)shown.view.grabWindow();
    for (auto _ : state) {
        shown.model->editing().editSelectedItem();
        if (!shown.model->editing().itemEdit().original()) {
            state.SkipWithError("the demo item did not open");
            break;
        }
        if (!shown.drawnWithFocus(state)) break;
        state.PauseTiming();
        shown.model->editing().itemEdit().close();
        (void)shown.view.grabWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    tarnel::bench::failOnQmlWarnings(state);
}
BENCHMARK(itemEditorOpenedToItsFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
