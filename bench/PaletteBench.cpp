// The command palette: one keystroke's refresh (the whole table built and ranked: 59 rows, 55 help
// topics, 93 themes, a usage history of 60), and Ctrl+K in the panel to the palette's first frame.
// Runs on the offscreen platform, or on X11 when a display is given (scripts/with-x11-session.sh).
#include "BenchOnce.h"
#include "QtBenchProcess.h"
#include "app/models/palette/PaletteModel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"
#include "core/help/HelpLibrary.h"
#include "core/palette/CommandPalette.h"
#include "core/storage/JsonFileDefaultsStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace tarnel;

// The help topics are the library's own, so their number follows it, while the 93 themes are made
// up here.
PaletteContext fullContext()
{
    PaletteContext c;
    c.canSearch = c.hasSelection = c.composerOpen = c.canEditDraft = c.hasLines = c.canCreateOrOpen = true;
    c.hasDraftChanges = c.canUndo = c.canRedo = c.hasQuoteLink = c.hasPlanwrightLink = c.canImportQuote = true;
    c.canShowCheckouts = c.canCheckUpdates = true;
    c.mode = SearchMode::quotes;
    for (const HelpTopic& topic : HelpLibrary::topics()) c.helpTopics.push_back({topic.id, topic.title, topic.keywords});
    for (int i = 0; i < 93; ++i)
        c.themes.push_back({"theme-" + std::to_string(i), "Theme number " + std::to_string(i), {"a warm wood tone"}});
    return c;
}

void PaletteKeystroke(benchmark::State& state)
{
    const PaletteContext context = fullContext();
    const Date now = Date::fromUnixSeconds(1'800'000'000);
    PaletteUsage usage;
    // Each command is recorded once at the same fixed moment, so the ranking's input does not
    // change with the clock from run to run.
    for (const std::string& id : CommandPalette::commandIDs()) usage.record(id, now);
    const char* const typed[] = {"", "q", "qu", "quo", "quot", "quote", "quote c", "quote co", "theme w", "help"};
    std::size_t at = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        const std::vector<PaletteCommand> table = CommandPalette::commands(context);
        // The 10 is the length of typed and must change with it: passes go round the queries, the
        // eleventh starting again at the empty one.
        const auto sections = CommandPalette::rank(typed[at++ % 10], table, usage, now, std::nullopt);
        rows = table.size();
        benchmark::DoNotOptimize(sections);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(PaletteKeystroke)->Unit(benchmark::kMicrosecond)->Iterations(tarnel::bench::iterations(2000));

void PaletteOpenFirstFrame(benchmark::State& state)
{
    // Declaration order matters: the delegate is destroyed first, then the store it was given, and
    // last the folder that holds the store's file.
    QTemporaryDir home;
    JsonFileDefaultsStore defaults{(home.path() + QStringLiteral("/defaults.json")).toStdString()};
    AppDelegate delegate{{defaults, {}, true}};
    delegate.finishLaunching();
    delegate.model().useDemo();
    delegate.showSearch();
    SearchPanel& panel = *delegate.panel();
    // Waiting out the panel's own first frame keeps its cost from the first timed pass.
    tarnel::bench::waitForFrameOf(panel);
    for (auto _ : state) {
        // Events left over from the pass before are handled before the clock starts.
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier);
        QCoreApplication::sendEvent(&panel, &press);
        panel.update();
        // sendEvent returns once the key is handled, so isOpen can be asked at once; a palette
        // that did not open ends the run without a wait for a frame.
        if (!delegate.palette().isOpen() || !tarnel::bench::waitForFrameOf(panel)) {
            state.SkipWithError("the palette was not drawn within two seconds");
            break;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        // The time is already set, so closing is not counted; the frame awaited here lets the next
        // Ctrl+K start from a panel drawn without the palette.
        delegate.palette().close();
        tarnel::bench::waitForFrameOf(panel);
        if (tarnel::bench::failOnQmlWarnings(state)) break;
    }
}
BENCHMARK(PaletteOpenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(tarnel::bench::iterations(30));

}  // namespace
