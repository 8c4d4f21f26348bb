// The sales-order views: the pipeline sheet over 5,000 paid quotes to its first frame, and the run
// view redrawn after a newer answer for its quote. Goals: 100 ms and one 16 ms frame.
#include "QtBenchProcess.h"
#include "SheetHostView.h"
#include "app/models/Blocking.h"
#include "app/models/salesorders/SalesOrderModel.h"
#include "core/common/Clock.h"
#include "core/common/Decimal.h"

#include <QApplication>
#include <QQuickView>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

using namespace tarnel;

// Entry 7, for example, gets the id 700007, the number QT-100007, the state ready (7 % 5 = 2), 1
// error and 1 warning. The cycles of 5, 3 and 2 meet again after 30 entries, so the sheet sees
// thirty different mixes.
SalesOrderPipeline bigPipeline()
{
    static const SalesOrderState states[] = {SalesOrderState::unchecked, SalesOrderState::blocked,
                                             SalesOrderState::ready, SalesOrderState::submitted,
                                             SalesOrderState::unknown};
    SalesOrderPipeline pipeline{"100", {}, false};
    // Read once before the loop, so the entries' times differ by exactly 60 per index and run from
    // the newest to the oldest.
    const Date now = Clock::system().now();
    for (int index = 0; index < 5000; ++index) {
        SalesOrderEntry entry;
        entry.estimateID = std::to_string(700000 + index);
        entry.estimateNumber = "QT-" + std::to_string(100000 + index);
        entry.customerName = "Customer " + std::to_string(index);
        // The 5 must stay the length of the states array; a larger number would read past its end.
        entry.state = states[index % 5];
        entry.errors = index % 3;
        entry.warnings = index % 2;
        entry.updatedAt = now.advanced(-60.0 * index);
        pipeline.entries.push_back(std::move(entry));
    }
    return pipeline;
}

// The round goes into the fingerprint and the stock summary: round 3 gives "f-3" and "Round 3".
// Apart from the time of the check the rest stays the same, so a redraw has little text to change.
SalesOrderView checkedView(int round)
{
    SalesOrderView view;
    view.organizationID = "100";
    // The same id as in the QML of RunViewOnScreen; with another one the run view would not be
    // asking for this quote.
    view.estimateID = "11";
    view.estimateNumber = "QT-000011";
    view.customerName = "Ada Wren";
    view.state = SalesOrderState::blocked;
    view.fingerprint = "f-" + std::to_string(round);
    // Designated initializers have to follow the order in which the fields are declared. value()
    // relies on the text being a number, which this constant is.
    view.quote = SalesOrderQuote{.total = Decimal::parse("1250").value(), .currency = "USD", .shipping = std::nullopt, .lines = 1, .date = ""};
    view.checkedAt = Clock::system().now();
    view.checks.push_back(SalesOrderCheck::make("tax", SalesOrderCheck::Level::error, "Tax", "No tax chosen."));
    view.checks.push_back(SalesOrderCheck::make("stockBase", SalesOrderCheck::Level::warning, "Stock",
                                                "Round " + std::to_string(round)));
    view.checks.push_back(SalesOrderCheck::make("retainer", SalesOrderCheck::Level::pass, "Retainer", "Paid."));
    // Comes after the last check is added, so that it counts one error, one warning and one pass.
    view.recount();
    return view;
}

SalesOrderService answeringService()
{
    SalesOrderService made;
    made.signInKey = [] { return std::string("key"); };
    made.isDemo = [] { return false; };
    made.isPreview = [] { return false; };
    made.message = [] { return std::optional<std::string>(); };
    // The client is null. That works because the pipeline and salesOrder functions below ignore
    // the access they are handed; one that used its client would need a real one here.
    made.access = [] { return std::optional<ServerAccess>(ServerAccess{nullptr, "100", "key"}); };
    made.signedOut = [](const std::shared_ptr<PlanwrightClient>&, const std::string&) {};
    made.notAllowed = [](const std::shared_ptr<PlanwrightClient>&) {};
    made.watch = [](QObject*, std::function<void()>) {};
    made.amount = [](std::string_view text) { return Decimal::parse(text); };
    made.addresses = [] { return AddressSuggesterService{}; };
    // The pipeline is built at the first request, on the calling thread, and kept. Being static,
    // it needs no capture and outlives the work on the pool, which returns a copy of it for each
    // request.
    made.pipeline = [](const ServerAccess&) {
        static const SalesOrderPipeline pipeline = bigPipeline();
        return startOnThreadPool([] { return pipeline; });
    };
    // Gives the view of round 0 whatever the action is.
    made.salesOrder = [](const ServerAccess&, SalesOrderAction) {
        return startOnThreadPool([] { return checkedView(0); });
    };
    return made;
}

// The slot follows pipelineShown, so the model's showPipeline and closePipeline open and close the
// sheet without the benchmark touching the QML.
struct PipelineOnScreen {
    QTemporaryDir folder;
    SalesOrderModel model{answeringService(), Clock::system()};
    QQuickView view;

    PipelineOnScreen()
    {
        bench::showSheetHost(view, folder.filePath(QStringLiteral("SheetHost.qml")), R"(
import QtQuick
import Tarnel
Rectangle {
    id: root
    required property SalesOrderModel orders
    color: Theme.colors.background
    SheetSlot {
        open: root.orders.pipelineShown
        sourceComponent: SalesOrderPipelineSheet { orders: root.orders; isDemo: false }
    }
}
)", QStringLiteral("orders"),
                             &model);
    }
};

void PipelineOf5000ToFirstFrame(benchmark::State& state)
{
    auto& shown = tarnel::bench::kept<PipelineOnScreen>();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    for (auto _ : state) {
        // The answer comes from the thread pool, so events are run until the model is no longer
        // loading. WaitForMoreEvents sleeps between events instead of spinning, and the whole wait
        // belongs to the figure.
        shown.model.showPipeline();
        while (shown.model.loadingPipeline()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const QImage frame = shown.view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        // Closing is left out of the time. The extra frame lets the window draw itself without the
        // sheet, so the next round starts from a closed one.
        state.PauseTiming();
        shown.model.closePipeline();
        (void)shown.view.grabWindow();
        // The loop does not return to an event loop that would carry out deferred deletes, so they
        // are sent by hand. Otherwise objects left to deleteLater could pile up or be freed within
        // a timed part.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    // Guards the figure: a sheet that listed nothing would look fast. The count is read after
    // closePipeline, so it relies on the rows staying in the model once the sheet is closed.
    if (shown.model.rowsModel()->count() != 5000) state.SkipWithError("the sheet did not list 5,000 quotes");
    tarnel::bench::failOnQmlWarnings(state);
}
BENCHMARK(PipelineOf5000ToFirstFrame)->Unit(benchmark::kMillisecond);

// Has no slot, unlike PipelineOnScreen: the run view is there from the start and stays, so its
// benchmark measures a change and not an opening.
struct RunViewOnScreen {
    QTemporaryDir folder;
    SalesOrderModel model{answeringService(), Clock::system()};
    QQuickView view;

    RunViewOnScreen()
    {
        // Kept before the QML is loaded, so the run view has a quote to show in its first frame.
        model.keep(checkedView(0), 1);
        bench::showSheetHost(view, folder.filePath(QStringLiteral("RunHost.qml")), R"(
import QtQuick
import Tarnel
Rectangle {
    id: root
    required property SalesOrderModel orders
    color: Theme.colors.background
    SalesOrderRunView { x: 20; y: 20; width: 560; orders: root.orders; estimateID: "11" }
}
)", QStringLiteral("orders"),
                             &model);
    }
};

// Hands the answer straight to keep, so no wait for the thread pool is in the figure, while making
// the view with checkedView is.
void RunViewRedrawnAfterANewerAnswer(benchmark::State& state)
{
    auto& shown = tarnel::bench::kept<RunViewOnScreen>();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    int round = 0;
    for (auto _ : state) {
        ++round;
        shown.model.keep(checkedView(round), round + 1);
        const QImage frame = shown.view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
    tarnel::bench::failOnQmlWarnings(state);
}
BENCHMARK(RunViewRedrawnAfterANewerAnswer)->Unit(benchmark::kMillisecond);

}  // namespace
