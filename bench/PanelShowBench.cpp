// From the search hot key to the panel drawn: a synthetic key press (XTEST) of the hot key while
// the panel is hidden, timed until the panel's first frame swap; a start up to the panel's first
// frame, with and without the first-run tour over it, and a step of the tour drawn. Needs an X
// session with a window manager (scripts/with-x11-session.sh); without a display it does nothing.
#include "app/models/app/AppModel.h"
#include "app/models/app/TourModel.h"
#include "app/platform/SceneBackendChoice.h"
#include "app/platform/SearchPanel.h"
#include "app/platform/X11HotKey.h"
#include "app/shell/AppDelegate.h"
#include "core/shell/LaunchMode.h"
#include "core/storage/JsonFileDefaultsStore.h"
#include "core/storage/Preferences.h"
#include "BenchOnce.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTimer>

// Xlib's macros come after Qt's headers.
#include "XTestKeys.h"

#include <X11/keysym.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

QApplication* application = nullptr;

// Waits in the event loop until `signal` of `sender` fires or a second passes.
template <typename Sender, typename Signal>
bool waitFor(Sender* sender, Signal signal)
{
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(sender, signal, &loop, &QEventLoop::quit);
    limit.start(1000);
    loop.exec();
    return limit.isActive();
}

bool skippedWithoutDisplay(benchmark::State& state)
{
    if (application != nullptr) return false;
    state.SkipWithError("no X display: run under scripts/with-x11-session.sh");
    return true;
}

// The application as a user starts it, on a home of its own, the tour taken or not (and the panel
// asked for when `showPanel`), up to the panel's first frame. Its hot keys go with it, so that the
// next start can take them.
class StartedApp {
public:
    explicit StartedApp(bool tourTaken, bool showPanel = false)
        : defaults_((home_.path() + QStringLiteral("/defaults.json")).toStdString())
    {
        tarnel::Preferences preferences;
        preferences.tourCompleted = tourTaken;
        preferences.save(defaults_);
        QElapsedTimer clock;
        clock.start();
        delegate_ = std::make_unique<tarnel::AppDelegate>(tarnel::AppDelegate::Settings{defaults_, {}, false});
        delegate_->finishLaunching();
        if (showPanel) delegate_->showSearch();
        if (waitFor(panel(), &QQuickWindow::frameSwapped)) drawnAfter_ = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
    ~StartedApp()
    {
        delegate_->hotKey().unregister();
        delegate_->captureHotKey().unregister();
    }
    StartedApp(const StartedApp&) = delete;
    StartedApp& operator=(const StartedApp&) = delete;

    tarnel::AppDelegate& delegate() { return *delegate_; }
    tarnel::SearchPanel* panel() const { return delegate_->panel(); }
    // The milliseconds from the delegate's making to the panel's first frame; none when it was not
    // drawn within a second.
    std::optional<double> drawnAfter() const { return drawnAfter_; }

private:
    QTemporaryDir home_;
    tarnel::JsonFileDefaultsStore defaults_;
    std::unique_ptr<tarnel::AppDelegate> delegate_;
    std::optional<double> drawnAfter_;
};

void pressHotKey(Display* display) { tarnel::bench::pressKeys(display, {XK_Control_L, XK_Shift_L, XK_space}); }

void HotKeyToPanelDrawn(benchmark::State& state)
{
    if (skippedWithoutDisplay(state)) return;
    StartedApp app(true);
    tarnel::AppDelegate& delegate = app.delegate();
    tarnel::SearchPanel* panel = app.panel();
    Display* display = XOpenDisplay(nullptr);  // a client of its own, as the keyboard is

    for (auto _ : state) {
        delegate.hideSearch(false);
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        pressHotKey(display);
        if (!waitFor(panel, &QQuickWindow::frameSwapped)) {
            state.SkipWithError("the panel was not drawn within a second");
            break;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
    XCloseDisplay(display);
    const bool software = panel->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    state.SetLabel(software ? "Qt Quick software renderer" : "OpenGL");
}
BENCHMARK(HotKeyToPanelDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(tarnel::bench::iterations(50));

// The milliseconds from the delegate's making to the panel's first frame, at a first start (the tour
// over the panel) or a start of a user who took the tour; none when the panel was not drawn within
// a second or the tour did not start as the preferences say.
std::optional<double> startToPanelDrawn(bool firstStart)
{
    StartedApp app(!firstStart);
    if (app.delegate().model().tour().tourStep().has_value() != firstStart) return std::nullopt;
    return app.drawnAfter();
}

void StartToPanelDrawn(benchmark::State& state)
{
    if (skippedWithoutDisplay(state)) return;
    const bool firstStart = state.range(0) == 1;
    for (auto _ : state) {
        const std::optional<double> elapsed = startToPanelDrawn(firstStart);
        if (!elapsed) {
            state.SkipWithError("the panel was not drawn within a second, or the tour not as the preferences say");
            break;
        }
        state.SetIterationTime(*elapsed / 1e3);
    }
    state.SetLabel(firstStart ? "first start, with the tour" : "tour taken");
}
BENCHMARK(StartToPanelDrawn)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(tarnel::bench::iterations(15));

// What the tour adds to a start's first frame, as the median of paired starts (one with the tour,
// one without, in turn first): the pairs cancel the machine's slow drift that the separate
// starts above carry. The time is that of the starts with the tour.
void TourAddedToStart(benchmark::State& state)
{
    if (skippedWithoutDisplay(state)) return;
    // The process's first start loads what the later ones find ready.
    startToPanelDrawn(false);
    std::vector<double> added;
    bool tourFirst = false;
    for (auto _ : state) {
        tourFirst = !tourFirst;
        const std::optional<double> one = startToPanelDrawn(tourFirst);
        const std::optional<double> other = startToPanelDrawn(!tourFirst);
        if (!one || !other) {
            state.SkipWithError("a start did not draw its panel as its preferences say");
            break;
        }
        const double withTour = tourFirst ? *one : *other;
        added.push_back(withTour - (tourFirst ? *other : *one));
        state.SetIterationTime(withTour / 1e3);
    }
    if (added.empty()) return;
    std::sort(added.begin(), added.end());
    state.counters["added_ms"] = added[added.size() / 2];
}
BENCHMARK(TourAddedToStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(tarnel::bench::iterations(20));

// The tour laid over the shown panel ("Take the tour"), from its start to the panel's next frame:
// what the overlay adds to the panel's first frame at a first start, apart from the start's own
// noise.
void TourShownOverPanel(benchmark::State& state)
{
    if (skippedWithoutDisplay(state)) return;
    StartedApp app(true, true);
    tarnel::AppDelegate& delegate = app.delegate();
    tarnel::SearchPanel* panel = app.panel();
    for (auto _ : state) {
        delegate.model().tour().finishTour();
        // The overlay goes with a frame of its own, and its deferred deletion with it.
        waitFor(panel, &QQuickWindow::frameSwapped);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        delegate.model().tour().startTour();
        if (!waitFor(panel, &QQuickWindow::frameSwapped)) {
            state.SkipWithError("the tour was not drawn within a second");
            break;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(TourShownOverPanel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(tarnel::bench::iterations(30));

// A move of the tour, from the model's step to the panel's next frame.
void TourStepDrawn(benchmark::State& state)
{
    if (skippedWithoutDisplay(state)) return;
    StartedApp app(false);
    tarnel::AppDelegate& delegate = app.delegate();
    tarnel::SearchPanel* panel = app.panel();
    for (auto _ : state) {
        // Back and forth between the second and third step.
        const int offset = delegate.model().tour().tourStep().value_or(0) >= 2 ? -1 : 1;
        QElapsedTimer clock;
        clock.start();
        delegate.model().tour().moveTour(offset);
        if (!waitFor(panel, &QQuickWindow::frameSwapped)) {
            state.SkipWithError("the step was not drawn within a second");
            break;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        // The step's own 0.15 s change runs out before the next move.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}
BENCHMARK(TourStepDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(tarnel::bench::iterations(40));

}  // namespace

int main(int argc, char** argv)
{
    // The choice below asks OpenGL in a start of this program, as the application's asks in one of its own.
    if (tarnel::LaunchMode::asksOpenGLRenderer(std::vector<std::string>(argv, argv + argc)))
        return tarnel::SceneBackendChoice::printOpenGLRenderer(argc, argv);
    std::unique_ptr<QApplication> app;
    if (const char* display = std::getenv("DISPLAY"); display != nullptr && display[0] != '\0') {
        qputenv("QT_QPA_PLATFORM", "xcb");
        app = std::make_unique<QApplication>(argc, argv);
        application = app.get();
        // The backend the application chooses for this machine (the environment may choose).
        tarnel::SceneBackendChoice::chooseForThisMachine(tarnel::DefaultsStore::standard());
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
