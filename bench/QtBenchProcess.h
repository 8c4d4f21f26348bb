#pragma once

// What every benchmark program of the application's models and views shares: the platform it runs
// on, QML warnings that fail it as they fail the view tests, fixtures torn down before the
// application object, and the process's resident memory, which is a benchmark's own only when it
// runs alone.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

class QQuickWindow;

namespace tarnel::bench {

// Waits in the event loop until the window shows a frame; false when none came within `limitMs`.
bool waitForFrameOf(QQuickWindow& window, int limitMs = 2000);

// Qt's offscreen platform unless a platform is chosen or an X display is given. Call before the
// application object is made.
void chooseOffscreenWithoutDisplay();

// Whether the engine warned since the program started (a failed binding, a missing property):
// the view under measurement is then not the application's, and the benchmark stops with an error.
bool failOnQmlWarnings(benchmark::State& state);

// Runs the benchmarks the command line picks, then tears the kept fixtures down while the
// application object still lives. Exits 1 when the QML engine warned, else 0.
int runBenchmarks(int argc, char** argv);

// `release` runs when the benchmarks have run, latest first.
void keepUntilExit(std::function<void()> release);

// One fixture shared by the benchmarks of a file, made on first use, destroyed by `runBenchmarks`
// (a window that outlived the application object would abort the exit).
template <typename T>
T& kept()
{
    static T* made = nullptr;
    if (made == nullptr) {
        auto owned = std::make_unique<T>();
        made = owned.get();
        keepUntilExit([owned = std::shared_ptr<T>(std::move(owned))]() mutable {
            owned.reset();
            made = nullptr;
        });
    }
    return *made;
}

// The process's resident memory in MB now.
double residentMegabytes();

// The process's resident memory in MB now as the counter `name` when this is the only benchmark the
// command line picked (the memory is then the benchmark's own); otherwise a label saying so.
void reportResidentMemory(benchmark::State& state, const char* name = "resident_MB");
// The same for `megabytes` taken earlier, or a difference of two such figures, reported as it is
// (below zero when the memory fell).
void reportResidentMemory(benchmark::State& state, const char* name, double megabytes);

}  // namespace tarnel::bench
