// The grab for Leadloom on a real X server: from a synthetic press (XTEST) of the capture key,
// Alt+Meta+L, to the overlay of every screen on screen (the screens are read after this program's
// windows are put away, so the time includes that pause); and a selection of the whole screen,
// from the button's release to its picture cropped, fitted and in the batch. Part of the panel's
// benchmark executable (its `main` makes the X11 application); without a display it does nothing.
#include "app/models/leadcapture/LeadloomCaptureModel.h"
#include "app/platform/ScreenGrab.h"
#include "app/platform/ScreenSelectionWindow.h"
#include "app/platform/X11HotKey.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SecondaryWindow.h"
#include "core/storage/JsonFileDefaultsStore.h"
#include "core/storage/Preferences.h"
#include "BenchOnce.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

// Xlib's macros come after Qt's headers.
#include "XTestKeys.h"

#include <X11/keysym.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// How long a step may take before the run is called failed: the figure is the time each took, and
// a machine busy with other work may hold a step well past a second without anything being wrong.
constexpr int patienceMs = 10000;

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Runs the event loop until `done` holds or `limit` milliseconds pass; looked at every millisecond.
bool waitUntil(const std::function<bool()>& done, int limit)
{
    if (done()) return true;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > limit) loop.quit();
    });
    poll.start();
    loop.exec();
    return done();
}

void pressCaptureKey(Display* display) { tarnel::bench::pressKeys(display, {XK_Alt_L, XK_Super_L, XK_l}); }

bool overlaysShown(tarnel::ScreenGrab& grab)
{
    if (grab.overlays().empty()) return false;
    for (const tarnel::ScreenSelectionWindow* overlay : grab.overlays())
        if (!overlay->isExposed()) return false;
    return true;
}

void sendMouse(QWindow* window, QEvent::Type type, QPointF point, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, point, window->mapToGlobal(point), Qt::LeftButton, buttons, Qt::NoModifier);
    QGuiApplication::sendEvent(window, &event);
}

// A started application whose panel is put away, with the capture key registered.
struct CaptureStage {
    QTemporaryDir home;
    tarnel::JsonFileDefaultsStore defaults{(home.path() + QStringLiteral("/defaults.json")).toStdString()};
    std::unique_ptr<tarnel::AppDelegate> delegate;

    CaptureStage()
    {
        tarnel::Preferences preferences;
        preferences.tourCompleted = true;
        preferences.save(defaults);
        delegate = std::make_unique<tarnel::AppDelegate>(tarnel::AppDelegate::Settings{defaults, {}, false});
        delegate->finishLaunching();
    }
    ~CaptureStage()
    {
        delegate->hotKey().unregister();
        delegate->captureHotKey().unregister();
    }

    // Back to the start: no grab, an empty batch, no window of ours on screen.
    bool reset()
    {
        tarnel::ScreenGrab& grab = delegate->screenGrab();
        if (grab.isGrabbing()) {
            // A click without a drag cancels.
            sendMouse(grab.overlays().front(), QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton);
            sendMouse(grab.overlays().front(), QEvent::MouseButtonRelease, QPointF(10, 10), Qt::NoButton);
        }
        if (!waitUntil([&grab] { return !grab.isGrabbing() && grab.overlays().empty(); }, patienceMs)) return false;
        delegate->leadloomCapture().clear();
        if (auto* window = delegate->captureWindow()) window->hide();
        delegate->hideSearch(false);
        QCoreApplication::processEvents();
        return true;
    }
};

void CaptureKeyToOverlaysShown(benchmark::State& state)
{
    if (!onX11()) {
        state.SkipWithError("no X display: run under scripts/with-x11-session.sh");
        return;
    }
    CaptureStage stage;
    if (!stage.delegate->captureHotKey().isRegistered()) {
        state.SkipWithError("the capture key was not registered");
        return;
    }
    tarnel::ScreenGrab& grab = stage.delegate->screenGrab();
    Display* display = XOpenDisplay(nullptr);  // a client of its own, as the keyboard is
    for (auto _ : state) {
        if (!stage.reset()) {
            state.SkipWithError("the last grab did not end");
            break;
        }
        QElapsedTimer clock;
        clock.start();
        pressCaptureKey(display);
        if (!waitUntil([&grab] { return overlaysShown(grab); }, patienceMs)) {
            state.SkipWithError("the key did not bring the overlays within ten seconds");
            break;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
    XCloseDisplay(display);
    stage.reset();
}
BENCHMARK(CaptureKeyToOverlaysShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(tarnel::bench::iterations(20));

void FullScreenSelectionCroppedAndFitted(benchmark::State& state)
{
    if (!onX11()) {
        state.SkipWithError("no X display: run under scripts/with-x11-session.sh");
        return;
    }
    CaptureStage stage;
    tarnel::ScreenGrab& grab = stage.delegate->screenGrab();
    tarnel::LeadloomCaptureModel& capture = stage.delegate->leadloomCapture();
    QSize pixels;
    for (auto _ : state) {
        if (!stage.reset()) {
            state.SkipWithError("the last grab did not end");
            break;
        }
        stage.delegate->grabForLeadloom();
        if (!waitUntil([&grab] { return overlaysShown(grab); }, patienceMs)) {
            state.SkipWithError("the overlays were not shown within ten seconds");
            break;
        }
        tarnel::ScreenSelectionWindow* overlay = grab.overlays().front();
        const QPointF far(overlay->width() - 1, overlay->height() - 1);
        pixels = overlay->frozen().size();
        sendMouse(overlay, QEvent::MouseButtonPress, QPointF(0, 0), Qt::LeftButton);
        sendMouse(overlay, QEvent::MouseMove, far, Qt::LeftButton);
        QElapsedTimer clock;
        clock.start();
        sendMouse(overlay, QEvent::MouseButtonRelease, far, Qt::NoButton);
        if (!waitUntil([&capture] { return capture.count() == 1; }, 5000)) {
            state.SkipWithError("the selection did not reach the batch within five seconds");
            break;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
    stage.reset();
    state.SetLabel(QStringLiteral("%1 x %2 pixels").arg(pixels.width()).arg(pixels.height()).toStdString());
}
BENCHMARK(FullScreenSelectionCroppedAndFitted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(tarnel::bench::iterations(10));

}  // namespace
