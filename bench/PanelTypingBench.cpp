// A key typed into the panel's search field to the list drawn again, over a warm catalog of
// 20,000 items: the model's search, the rows and detail texts, and one frame of the real panel
// content drawn on the offscreen platform, reaching the models through `App` as the application's
// panel does; the same with 5,000 lines on the quote, whose items the rows mark (goal: 8 ms, as
// with none). Also reports the resident memory of this benchmark's process with that catalog and the
// panel's content drawn off screen, when run alone ("offscreen_view_MB"): not the application's, which
// tarnel_start_bench reads from the real `tarnel` on an X server.
#include "QtBenchProcess.h"
#include "SheetHostView.h"
#include "WarmCatalogHome.h"

#include "app/models/app/AppModel.h"
#include "app/panel/ItemPanel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QQuickView>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using tarnel::bench::WarmHome;

// The queries a person makes typing two searches one key at a time.
constexpr std::array<const char*, 14> typedQueries{"b",     "b3",     "b30",     "b30 ",   "b30 w",  "b30 ws", "b30",
                                                   "c",     "ca",     "cab",     "cabi",   "cabinet", "cabinet 2", "cabinet 21"};

// What the event loop does after a key besides drawing: the list's old delegates are deleted.
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

struct ShownPanel {
    // The resident memory at each step, for its breakdown: the program with Qt loaded, then the
    // warm catalog and its index, then the panel's QML and its first frame.
    double residentAtStart = tarnel::bench::residentMegabytes();
    WarmHome home;
    std::unique_ptr<tarnel::AppModel> model = home.start();
    tarnel::ItemPanel items{model->itemDirectory()};
    double residentWithCatalog = tarnel::bench::residentMegabytes();
    QQuickView view;

    ShownPanel()
    {
        tarnel::bench::showPanelContent(view, *model, items);
        // One frame to settle what the first show builds.
        (void)view.grabWindow();
    }
};

ShownPanel& panel() { return tarnel::bench::kept<ShownPanel>(); }

// A panel of its own over a quote of 5,000 lines, one of every fourth item of the catalog, so that
// the results of every typed query mark some. A smaller catalog (a quick run's) gives a line to
// each of its items: an item added twice is one line.
struct LongQuotePanel : ShownPanel {
    static constexpr std::size_t longest = 5000;
    std::size_t lines = 0;

    LongQuotePanel()
    {
        const auto& catalog = model->allItems();
        const std::size_t step = std::max<std::size_t>(1, std::min<std::size_t>(4, catalog.size() / longest));
        lines = std::min(longest, catalog.size() / step);
        std::vector<tarnel::QuoteModel::ItemQuantity> added;
        for (std::size_t index = 0; index < lines; ++index) added.push_back({catalog[index * step], 2});
        // The home may hold a draft of an earlier panel's, and a draft takes lines only once it is
        // editable: the lines replace whatever it holds, once it is; they are priced on the thread
        // pool, so their answer is waited for, however busy the machine.
        const QDeadlineTimer patience(std::chrono::minutes(2));
        while (!model->quote().canEditDraft() && !patience.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        bool answered = false;
        model->quote().addLines(added, true, {}, [&answered](bool) { answered = true; });
        while (!answered && !patience.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        (void)view.grabWindow();
    }
};

// The model's search and the texts the views read, without drawing.
void keyToModelAndTexts(benchmark::State& state)
{
    ShownPanel& shown = panel();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    tarnel::bench::reportResidentMemory(state, "offscreen_view_MB_start", shown.residentAtStart);
    tarnel::bench::reportResidentMemory(state, "offscreen_view_MB_catalog", shown.residentWithCatalog);
    tarnel::bench::reportResidentMemory(state, "offscreen_view_MB_shown");
    std::size_t next = 0;
    for (auto _ : state) {
        shown.model->itemDirectory().setQuery(typedQueries[next++ % typedQueries.size()]);
        settle();
        benchmark::DoNotOptimize(shown.items.rows().count());
    }
    tarnel::bench::reportResidentMemory(state, "offscreen_view_MB");
    state.counters["items"] = static_cast<double>(shown.model->itemCount());
}
BENCHMARK(keyToModelAndTexts)->Unit(benchmark::kMillisecond);

// One typed query after another, each to the panel's frame drawn.
void typeToListDrawn(benchmark::State& state, ShownPanel& shown)
{
    std::size_t next = 0;
    for (auto _ : state) {
        shown.model->itemDirectory().setQuery(typedQueries[next++ % typedQueries.size()]);
        const QImage frame = shown.view.grabWindow();
        settle();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

// The same key, then the panel's frame: bindings, the list's delegates, layout and the scene drawn
// (and read back, which a frame on screen does not need).
void keyToListDrawn(benchmark::State& state)
{
    ShownPanel& shown = panel();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    typeToListDrawn(state, shown);
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    state.counters["items"] = static_cast<double>(shown.model->itemCount());
    state.counters["rows"] = static_cast<double>(shown.items.rows().count());
    tarnel::bench::reportResidentMemory(state, "offscreen_view_MB");
}
BENCHMARK(keyToListDrawn)->Unit(benchmark::kMillisecond);

// A key to the list drawn, as `keyToListDrawn`, with the quote's 5,000 lines counted on the rows.
void keyToListDrawnWithALongQuote(benchmark::State& state)
{
    auto& shown = tarnel::bench::kept<LongQuotePanel>();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    if (shown.lines == 0 || shown.model->quote().lines().size() != shown.lines) {
        state.SkipWithError("the quote did not take its lines");
        return;
    }
    typeToListDrawn(state, shown);
    // Whatever query the timing stopped at, the first one's results hold items of the quote.
    shown.model->itemDirectory().setQuery(typedQueries.front());
    const tarnel::ItemListModel& rows = shown.items.rows();
    int marked = 0;
    for (int row = 0; row < rows.rowCount(); ++row)
        marked += rows.data(rows.index(row), tarnel::ItemListModel::markedRole).toBool() ? 1 : 0;
    if (marked == 0) state.SkipWithError("no result was marked as on the quote");
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    state.counters["quote_lines"] = static_cast<double>(shown.model->quote().lines().size());
    state.counters["rows"] = static_cast<double>(shown.items.rows().count());
    state.counters["marked"] = marked;
}
BENCHMARK(keyToListDrawnWithALongQuote)->Unit(benchmark::kMillisecond);

// A frame of the panel with nothing changed: what drawing costs without a key.
void unchangedFrame(benchmark::State& state)
{
    ShownPanel& shown = panel();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    for (auto _ : state) {
        const QImage frame = shown.view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(unchangedFrame)->Unit(benchmark::kMillisecond);

// The model's search alone, without the panel's texts.
void keyToModel(benchmark::State& state)
{
    // A model of its own over the same warm home: no view reads it.
    struct LoneModel {
        std::unique_ptr<tarnel::AppModel> model = panel().home.start();
    };
    tarnel::AppModel& model = *tarnel::bench::kept<LoneModel>().model;
    std::size_t next = 0;
    for (auto _ : state) {
        model.itemDirectory().setQuery(typedQueries[next++ % typedQueries.size()]);
        benchmark::DoNotOptimize(model.itemDirectory().results().size());
    }
    tarnel::bench::reportResidentMemory(state, "offscreen_view_MB");
}
BENCHMARK(keyToModel)->Unit(benchmark::kMillisecond);

}  // namespace
