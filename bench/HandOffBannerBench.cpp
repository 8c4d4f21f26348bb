// An assistant's quote handed over through the private channel to the panel drawn with its banner:
// the client's send on its own thread, the listener, the main thread's filing and the next frame.
// Each run is a fresh copy of the application, as the inbox lets one hand-off in every two seconds.
// Runs on the offscreen platform, or on X11 when a display is given.
#include "QtBenchProcess.h"
#include "app/models/handoff/QuoteHandOffModel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"
#include "core/handoff/QuoteHandOffClient.h"
#include "core/handoff/QuoteHandOffPlace.h"
#include "core/storage/JsonFileDefaultsStore.h"
#include "BenchOnce.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <thread>

namespace {

struct HandOffCopy {
    // The channel's socket lives in the data folder, and a socket's path has room for 107 bytes:
    // a short folder of its own per copy, whatever the temporary folder the run was given.
    QTemporaryDir home{QStringLiteral("/tmp/tarnel-handoff-XXXXXX")};
    std::unique_ptr<tarnel::JsonFileDefaultsStore> defaults;
    std::unique_ptr<tarnel::AppDelegate> delegate;

    HandOffCopy()
    {
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            qputenv(name, home.path().toUtf8());
        defaults = std::make_unique<tarnel::JsonFileDefaultsStore>(
            (home.path() + QStringLiteral("/defaults.json")).toStdString());
        delegate = std::make_unique<tarnel::AppDelegate>(tarnel::AppDelegate::Settings{*defaults, {}, true});
        delegate->model().useDemo();
        delegate->finishLaunching();
    }
};

bool waitForBannerFrame(QQuickWindow& window, int ms)
{
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    limit.start(ms);
    loop.exec();
    return limit.isActive();
}

void HandOffToBannerDrawn(benchmark::State& state)
{
    tarnel::QuoteHandOffRequest request;
    request.quoteText =
        "Quote\nCustomer: Ann Lee\nCurrency: USD\n\nItems:\n1. B24 \u2014 Base cabinet: 2 ea \u00d7 189.50 = "
        "379.00\n\nSubtotal: USD 379.00\nEstimated total: USD 379.00";
    request.lines = {{"B24", tarnel::Decimal(2)}};
    for (auto _ : state) {
        state.PauseTiming();
        auto copy = std::make_unique<HandOffCopy>();
        tarnel::SearchPanel* panel = copy->delegate->panel();
        const tarnel::QuoteHandOffPlace place = tarnel::QuoteHandOffPlace::current();
        QElapsedTimer opening;
        opening.start();
        while (!std::filesystem::exists(place.keyFile()) && opening.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!std::filesystem::exists(place.keyFile())) {
            state.ResumeTiming();
            state.SkipWithError("the hand-off channel did not open within ten seconds");
            break;
        }
        // The panel was drawn once and put away, as it is when the user works in another window.
        copy->delegate->showSearch();
        waitForBannerFrame(*panel, 2000);
        copy->delegate->hideSearch(false);
        QCoreApplication::processEvents();
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        std::thread sender([&request, place] { tarnel::QuoteHandOffClient::send(request, place, 5); });
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        // The first frame after the hand-off was filed shows the banner.
        QObject::connect(panel, &QQuickWindow::frameSwapped, &loop, [&loop, &copy] {
            if (copy->delegate->model().handOffs().hasPending()) loop.quit();
        });
        QObject::connect(&copy->delegate->model().handOffs(), &tarnel::QuoteHandOffModel::inboxChanged, panel,
                         &QQuickWindow::update);
        limit.start(5000);
        loop.exec();
        const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        const bool drawn = limit.isActive();
        sender.join();
        state.SetIterationTime(elapsed);
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
        if (!drawn) {
            state.SkipWithError("the banner was not drawn within five seconds");
            break;
        }
        if (tarnel::bench::failOnQmlWarnings(state)) break;
    }
}
BENCHMARK(HandOffToBannerDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(tarnel::bench::iterations(8));

}  // namespace
