// Opening the settings window to its first frame: the first time (the window and its page made)
// and again once it was closed (only shown); the help window again once it was closed. Runs on the
// offscreen platform, or on X11 when a display is given (scripts/with-x11-session.sh).
#include "QtBenchProcess.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SecondaryWindow.h"
#include "core/storage/JsonFileDefaultsStore.h"
#include "BenchOnce.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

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
        if (!tarnel::bench::waitForFrameOf(*copy->delegate.settingsWindow())) {
            state.SkipWithError("the settings window was not drawn within two seconds");
            break;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (tarnel::bench::failOnQmlWarnings(state)) break;
    }
}
BENCHMARK(SettingsWindowFirstOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(tarnel::bench::iterations(10));

// Closes the window and opens it again to its first frame, once per iteration.
void openAgain(benchmark::State& state, void (tarnel::AppDelegate::*open)(),
               tarnel::SecondaryWindow* (tarnel::AppDelegate::*window)() const)
{
    TestCopy copy;
    (copy.delegate.*open)();
    tarnel::SecondaryWindow& shown = *(copy.delegate.*window)();
    tarnel::bench::waitForFrameOf(shown);
    for (auto _ : state) {
        shown.close();
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        (copy.delegate.*open)();
        if (!tarnel::bench::waitForFrameOf(shown)) {
            state.SkipWithError("the window was not drawn within two seconds");
            break;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (tarnel::bench::failOnQmlWarnings(state)) break;
    }
}

void SettingsWindowOpenAgain(benchmark::State& state)
{
    openAgain(state, &tarnel::AppDelegate::openSettings, &tarnel::AppDelegate::settingsWindow);
}
BENCHMARK(SettingsWindowOpenAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(tarnel::bench::iterations(30));

void HelpWindowOpenAgain(benchmark::State& state)
{
    openAgain(state, &tarnel::AppDelegate::openHelp, &tarnel::AppDelegate::helpWindow);
}
BENCHMARK(HelpWindowOpenAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(tarnel::bench::iterations(30));

}  // namespace
