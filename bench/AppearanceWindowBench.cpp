// The appearance window with 93 themes (53 built in, 40 of the user's own): opened the first time
// to its first frame, opened again once closed, and a chosen theme drawn in the window. Runs on the
// offscreen platform, or on X11 when a display is given (scripts/with-x11-session.sh).
#include "QtBenchProcess.h"
#include "app/models/appearance/ThemeStore.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SecondaryWindow.h"
#include "core/storage/JsonFileDefaultsStore.h"
#include "core/theme/AppearanceStore.h"
#include "BenchOnce.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Runs a nested event loop until the window swaps a frame or 2000 ms pass, and returns true for a
// frame. Only a swap delivered while the loop runs counts, so the caller must have caused a
// repaint just before the call; with none pending it waits out the limit.
bool waitForFrameOf(QQuickWindow& window)
{
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    limit.start(2000);
    loop.exec();
    // A single-shot timer goes inactive once it fires. A frame after 40 ms leaves it running and
    // gives true; after a timeout it is stopped and gives false.
    return limit.isActive();
}

// A test copy whose defaults hold 40 custom themes before the application starts.
struct FullCopy {
    // Declared first because the path of the defaults is built from it. Members go in reverse
    // order, so the delegate is destroyed before the defaults, and the folder is removed last.
    QTemporaryDir home;
    tarnel::JsonFileDefaultsStore defaults{(home.path() + QStringLiteral("/defaults.json")).toStdString()};
    std::unique_ptr<tarnel::AppDelegate> delegate;
    FullCopy()
    {
        {
            // The inner block ends this store before the delegate is made from the same defaults.
            tarnel::AppearanceStore store(defaults);
            const std::vector<tarnel::Theme>& presets = tarnel::Theme::presets();
            store.update([&](tarnel::AppearanceSettings& settings) {
                for (std::size_t i = 0; i < tarnel::AppearanceSettings::maxThemes; ++i) {
                    tarnel::Theme theme = presets[i % presets.size()];
                    // AppearanceThemeChosen builds these same ids, so the prefix and the numbering
                    // from 0 must match there.
                    theme.id = "custom:bench-" + std::to_string(i);
                    theme.name = "Bench " + std::to_string(i);
                    settings.themes.push_back(theme);
                }
            });
        }
        delegate = std::make_unique<tarnel::AppDelegate>(tarnel::AppDelegate::Settings{defaults, {}, true});
        delegate->finishLaunching();
    }
};

void AppearanceWindowFirstOpen(benchmark::State& state)
{
    for (auto _ : state) {
        // A new application for each iteration, since only the first opening in a copy is wanted.
        // It is built and destroyed outside the clock.
        auto copy = std::make_unique<FullCopy>();
        // Handles what launching has already queued, so that work is not counted as part of the
        // opening.
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        copy->delegate->openAppearance();
        copy->delegate->appearanceWindow()->update();
        if (!waitForFrameOf(*copy->delegate->appearanceWindow())) {
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            state.SkipWithError("the appearance window was not drawn within two seconds");
            break;
        }
        // Manual time is given in seconds: 25,000,000 ns becomes 0.025, reported as 25 ms.
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (tarnel::bench::failOnQmlWarnings(state)) break;
    }
}
BENCHMARK(AppearanceWindowFirstOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(tarnel::bench::iterations(5));

void AppearanceWindowOpenAgain(benchmark::State& state)
{
    FullCopy copy;
    copy.delegate->openAppearance();
    // The reference is kept across every close and reopening below, so the window object has to
    // outlive its closing.
    tarnel::SecondaryWindow& shown = *copy.delegate->appearanceWindow();
    waitForFrameOf(shown);
    for (auto _ : state) {
        shown.close();
        // Lets events queued by the close finish before the clock starts.
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        copy.delegate->openAppearance();
        if (!waitForFrameOf(shown)) {
            state.SkipWithError("the window was not drawn within two seconds");
            break;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (tarnel::bench::failOnQmlWarnings(state)) break;
    }
}
BENCHMARK(AppearanceWindowOpenAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(tarnel::bench::iterations(20));

// A theme chosen in the open window to the window's next frame: every card's marks and every
// view's colours follow.
void AppearanceThemeChosen(benchmark::State& state)
{
    FullCopy copy;
    copy.delegate->openAppearance();
    tarnel::SecondaryWindow& shown = *copy.delegate->appearanceWindow();
    waitForFrameOf(shown);
    tarnel::ThemeStore& themes = copy.delegate->themes();
    int next = 0;
    for (auto _ : state) {
        // Consecutive iterations choose different themes: twenty of them go from custom:bench-0 to
        // custom:bench-19. The 40 must not exceed the number of themes FullCopy stores.
        const std::string id = "custom:bench-" + std::to_string(next++ % 40);
        QElapsedTimer clock;
        clock.start();
        themes.use(QString::fromStdString(id));
        if (!waitForFrameOf(shown)) {
            state.SkipWithError("the window was not drawn again within two seconds");
            break;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (tarnel::bench::failOnQmlWarnings(state)) break;
    }
}
BENCHMARK(AppearanceThemeChosen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(tarnel::bench::iterations(20));

}  // namespace
