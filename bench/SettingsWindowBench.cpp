// Opening the settings window to its first frame: the first time (the window and its page made)
// and again once it was closed (only shown). Runs on the offscreen platform, or on X11 when a
// display is given (scripts/with-x11-session.sh).
#include "QtBenchProcess.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SecondaryWindow.h"
#include "core/storage/JsonFileDefaultsStore.h"
#include "BenchOnce.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Waits in the event loop until the window shows a frame or two seconds pass.
bool waitForFrameOf(QQuickWindow& window)
{
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    limit.start(2000);
    loop.exec();
    return limit.isActive();
}

struct TestCopy {
    QTemporaryDir home;
    tarnel::JsonFileDefaultsStore defaults{(home.path() + QStringLiteral("/defaults.json")).toStdString()};
    tarnel::AppDelegate delegate{{defaults, {}, true}};
    TestCopy() { delegate.finishLaunching(); }
};

void SettingsWindowFirstOpen(benchmark::State& state)
{
    for (auto _ : state) {
        auto copy = std::make_unique<TestCopy>();
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        copy->delegate.openSettings();
        // On X11 the first frame may be drawn before the window is handed back: the frame asked for
        // here comes at the latest one frame after it, so the time is an upper bound.
        copy->delegate.settingsWindow()->update();
        if (!waitForFrameOf(*copy->delegate.settingsWindow())) {
            state.SkipWithError("the settings window was not drawn within two seconds");
            break;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (tarnel::bench::failOnQmlWarnings(state)) break;
    }
}
BENCHMARK(SettingsWindowFirstOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(tarnel::bench::iterations(10));

void SettingsWindowOpenAgain(benchmark::State& state)
{
    TestCopy copy;
    copy.delegate.openSettings();
    tarnel::SecondaryWindow& window = *copy.delegate.settingsWindow();
    waitForFrameOf(window);
    for (auto _ : state) {
        window.close();
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        copy.delegate.openSettings();
        if (!waitForFrameOf(window)) {
            state.SkipWithError("the settings window was not drawn within two seconds");
            break;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (tarnel::bench::failOnQmlWarnings(state)) break;
    }
}
BENCHMARK(SettingsWindowOpenAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(tarnel::bench::iterations(30));

}  // namespace

int main(int argc, char** argv)
{
    tarnel::bench::chooseOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return tarnel::bench::runBenchmarks(argc, argv);
}
