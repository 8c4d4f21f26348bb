// A key typed into the panel's search field to the list drawn again, over a warm catalog of
// 20,000 items: the key event sent to the application's own `SearchPanel` (made by the
// `AppDelegate`, as a start makes it), through the key layer and the panel's key router to the
// search field, then the model's search, the rows and detail texts, and one frame of the panel drawn
// on the offscreen platform; the same with 5,000 lines on the quote, whose items the rows mark
// (goal: 8 ms, as with none). Also reports the resident memory of this benchmark's process with that
// catalog and the panel drawn off screen, when run alone ("offscreen_view_MB"): not the
// application's, which tarnel_start_bench reads from the real `tarnel` on an X server.
#include "QtBenchProcess.h"
#include "WarmCatalogHome.h"

#include "app/models/app/AppModel.h"
#include "app/models/items/ItemDirectory.h"
#include "app/panel/ItemPanel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QKeyEvent>

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>

namespace {

using tarnel::bench::WarmHome;

// The queries a person makes typing two searches one key at a time.
constexpr std::array<const char*, 14> typedQueries{"b",     "b3",     "b30",     "b30 ",   "b30 w",  "b30 ws", "b30",
                                                   "c",     "ca",     "cab",     "cabi",   "cabinet", "cabinet 2", "cabinet 21"};

// What the event loop does after a key besides drawing: the list's old delegates are deleted.
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The keys a person presses typing two searches one key at a time, each cleared again with
// Backspace, so that the script typed over and over leaves the field as it found it.
constexpr std::string_view typedText = "b30 ws\b\b\b\b\b\bcabinet 21\b\b\b\b\b\b\b\b\b\b";

// The field's text after the first `count` keys of the script, typed over and over.
std::string textAfter(std::size_t count)
{
    std::string text;
    for (std::size_t at = 0; at < count % typedText.size(); ++at) {
        const char key = typedText[at];
        if (key == '\b')
            text.pop_back();
        else
            text.push_back(key);
    }
    return text;
}

struct ShownPanel {
    // The resident memory at each step, for its breakdown: the program with Qt loaded, then the
    // warm catalog and its index, then the panel's QML and its first frame.
    double residentAtStart = tarnel::bench::residentMegabytes();
    WarmHome home;
    std::unique_ptr<tarnel::AppDelegate> delegate;
    double residentWithCatalog = 0;
    // The keys sent so far, from the script's start.
    std::size_t typed = 0;

    ShownPanel()
    {
        // The delegate's channels and stores live in this home, not the user's.
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            qputenv(name, QByteArray::fromStdString(home.folder.string()));
        delegate = std::make_unique<tarnel::AppDelegate>(tarnel::AppDelegate::Settings{*home.defaults, {}, true},
                                                         home.settings());
        WarmHome::waitUntilIndexed(model());
        residentWithCatalog = tarnel::bench::residentMegabytes();
        delegate->finishLaunching();
        delegate->showSearch();
        (void)tarnel::bench::waitForFrameOf(panel());
        // One frame to settle what the first show builds.
        (void)panel().grabWindow();
    }

    tarnel::AppModel& model() { return delegate->model(); }
    tarnel::SearchPanel& panel() { return *delegate->panel(); }
    tarnel::ItemPanel& items() { return *delegate->itemPanel(); }

    // The script's next key, pressed and released in the panel's window as the window system
    // delivers it: the key layer, the panel's router and then the focused search field see it.
    void typeNextKey()
    {
        const char key = typedText[typed++ % typedText.size()];
        const int code = key == '\b'  ? static_cast<int>(Qt::Key_Backspace)
                         : key == ' ' ? static_cast<int>(Qt::Key_Space)
                                      : static_cast<int>(QChar(key).toUpper().unicode());
        const QString text = QString(QChar(key));
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&panel(), &press);
        QCoreApplication::sendEvent(&panel(), &release);
    }

    // Whether the search holds what the keys typed: a key the field did not see fails the run.
    bool searchHoldsTheKeys() { return model().itemDirectory().query() == textAfter(typed); }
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
        const auto& catalog = model().allItems();
        const std::size_t step = std::max<std::size_t>(1, std::min<std::size_t>(4, catalog.size() / longest));
        lines = std::min(longest, catalog.size() / step);
        std::vector<tarnel::QuoteModel::ItemQuantity> added;
        for (std::size_t index = 0; index < lines; ++index) added.push_back({catalog[index * step], 2});
        // The home may hold a draft of an earlier panel's, and a draft takes lines only once it is
        // editable: the lines replace whatever it holds, once it is; they are priced on the thread
        // pool, so their answer is waited for, however busy the machine.
        const QDeadlineTimer patience(std::chrono::minutes(2));
        while (!model().quote().canEditDraft() && !patience.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        bool answered = false;
        model().quote().addLines(added, true, {}, [&answered](bool) { answered = true; });
        while (!answered && !patience.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        (void)panel().grabWindow();
    }
};

// The model's search and the texts the views read, without a key or a frame.
void keyToModelAndTexts(benchmark::State& state)
{
    ShownPanel& shown = panel();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    tarnel::bench::reportResidentMemory(state, "offscreen_view_MB_start", shown.residentAtStart);
    tarnel::bench::reportResidentMemory(state, "offscreen_view_MB_catalog", shown.residentWithCatalog);
    tarnel::bench::reportResidentMemory(state, "offscreen_view_MB_shown");
    std::size_t next = 0;
    for (auto _ : state) {
        shown.model().itemDirectory().setQuery(typedQueries[next++ % typedQueries.size()]);
        settle();
        benchmark::DoNotOptimize(shown.items().rows().count());
    }
    // The field is left as the typing benchmarks' keys expect it.
    shown.model().itemDirectory().setQuery(textAfter(shown.typed));
    settle();
    tarnel::bench::reportResidentMemory(state, "offscreen_view_MB");
    state.counters["items"] = static_cast<double>(shown.model().itemCount());
}
BENCHMARK(keyToModelAndTexts)->Unit(benchmark::kMillisecond);

// One key after another into the panel's window, each to the panel's frame drawn; false when the
// search did not take the keys.
bool typeToListDrawn(benchmark::State& state, ShownPanel& shown)
{
    const std::size_t first = shown.typed;
    for (auto _ : state) {
        shown.typeNextKey();
        const QImage frame = shown.panel().grabWindow();
        settle();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["keys"] = static_cast<double>(shown.typed - first);
    if (shown.searchHoldsTheKeys()) return true;
    state.SkipWithError(("the search reads \"" + shown.model().itemDirectory().query() + "\" where the keys typed \"" +
                         textAfter(shown.typed) + "\"")
                            .c_str());
    return false;
}

// The key, then the panel's frame: the key layer and the field, the search, bindings, the list's
// delegates, layout and the scene drawn (and read back, which a frame on screen does not need).
void keyToListDrawn(benchmark::State& state)
{
    ShownPanel& shown = panel();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    if (!typeToListDrawn(state, shown)) return;
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    state.counters["items"] = static_cast<double>(shown.model().itemCount());
    state.counters["rows"] = static_cast<double>(shown.items().rows().count());
    tarnel::bench::reportResidentMemory(state, "offscreen_view_MB");
}
BENCHMARK(keyToListDrawn)->Unit(benchmark::kMillisecond);

// A key to the list drawn, as `keyToListDrawn`, with the quote's 5,000 lines counted on the rows.
void keyToListDrawnWithALongQuote(benchmark::State& state)
{
    auto& shown = tarnel::bench::kept<LongQuotePanel>();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    if (shown.lines == 0 || shown.model().quote().lines().size() != shown.lines) {
        state.SkipWithError("the quote did not take its lines");
        return;
    }
    if (!typeToListDrawn(state, shown)) return;
    // Whatever key the timing stopped at, the keys go on to the script's first search, whose results
    // hold items of the quote.
    while (textAfter(shown.typed) != textAfter(1)) shown.typeNextKey();
    settle();
    const tarnel::ItemListModel& rows = shown.items().rows();
    int marked = 0;
    for (int row = 0; row < rows.rowCount(); ++row)
        marked += rows.data(rows.index(row), tarnel::ItemListModel::markedRole).toBool() ? 1 : 0;
    if (marked == 0) state.SkipWithError("no result was marked as on the quote");
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    state.counters["quote_lines"] = static_cast<double>(shown.model().quote().lines().size());
    state.counters["rows"] = static_cast<double>(shown.items().rows().count());
    state.counters["marked"] = marked;
}
BENCHMARK(keyToListDrawnWithALongQuote)->Unit(benchmark::kMillisecond);

// A frame of the panel with nothing changed: what drawing costs without a key.
void unchangedFrame(benchmark::State& state)
{
    ShownPanel& shown = panel();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    for (auto _ : state) {
        const QImage frame = shown.panel().grabWindow();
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
