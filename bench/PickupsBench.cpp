// The pickup schedule: a 2,000-pickup answer read, sectioned and drawn by the pickup sheet to its
// first frame, and one pickup replaced in that schedule. Goals: 100 ms and 0.1 ms.
#include "QtBenchProcess.h"
#include "SheetHostView.h"
#include "app/models/Blocking.h"
#include "app/models/pickups/PickupModel.h"
#include "core/common/Clock.h"
#include "core/common/Json.h"
#include "core/pickups/PlanwrightPickupEndpoints.h"

#include <QApplication>
#include <QQuickView>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {

using namespace tarnel;

// The answer as the server sends it: a third overdue, a third today, a third upcoming, in every state.
const std::string& scheduleAnswer()
{
    // Built once and then shared. The first call may come from a pool thread, which is sound
    // because the language lets one thread initialize a local static while others wait.
    static const std::string answer = [] {
        // Five states against three sections share no factor, so every run of 15 pickups holds all
        // 15 pairs of the two.
        static const char* states[] = {"scheduled", "held", "picked_up", "needs_attention", "fulfilled"};
        static const char* sections[] = {"overdue", "today", "upcoming"};
        std::string text = R"({"organizationId":"100","today":"2025-06-15","fulfillHour":18,"pickups":[)";
        for (int index = 0; index < 2000; ++index) {
            if (index > 0) text += ",";
            // Days run from 10 to 24, always two digits, so the date needs no padding.
            const std::string day = "2025-06-" + std::to_string(10 + index % 15);
            text += R"({"salesorderId":")" + std::to_string(500000 + index) + R"(","salesorderNumber":"SO-)" +
                    std::to_string(index) + R"(","customerName":"Customer )" + std::to_string(index) +
                    R"(","shipmentDate":")" + day + R"(","total":1250.5,"section":")" + sections[index % 3] +
                    R"(","state":")" + states[index % 5] +
                    R"(","holdReason":"Balance due","heldBy":"Sam","pickedUpBy":"Ana","fulfillAt":1750024800000,)"
                    R"("error":"Zoho refused the package.","revision":)" + std::to_string(index % 7) + "}";
        }
        return text + "]}";
    }();
    return answer;
}

// Parses the whole text again at each call, so a load carries the full cost of reading the answer.
// The "100" is the organizationId written in that answer.
PickupScheduleList readSchedule()
{
    return PlanwrightPickupEndpoints::scheduleAnswer(*parseJson(scheduleAnswer()), "100");
}

PickupService answeringService()
{
    PickupService made;
    made.isDemo = [] { return false; };
    made.isPreview = [] { return false; };
    made.salesOrdersMessage = [] { return std::optional<std::string>(); };
    // The client is null, which holds only because no function here uses it; one that did would
    // need a real client.
    made.access = [] { return std::optional<ServerAccess>(ServerAccess{nullptr, "100", "key"}); };
    made.salesOrderKey = [] { return std::string("key"); };
    made.signedOut = [](const std::shared_ptr<PlanwrightClient>&, const std::string&) {};
    made.notAllowed = [](const std::shared_ptr<PlanwrightClient>&) {};
    made.watch = [](QObject*, std::function<void()>) {};
    // The answer is read on a pool thread, so the model is still loading when show() returns and
    // the benchmark has to run the event loop until it is done.
    made.schedule = [](const ServerAccess&) { return startOnThreadPool([] { return readSchedule(); }); };
    // Gives the pickup back as it came. It is moved into the inner function because that runs on
    // another thread, after this call may have ended.
    made.act = [](const ServerAccess&, PickupAction, Pickup pickup, std::optional<std::string>) {
        return startOnThreadPool([pickup = std::move(pickup)] { return pickup; });
    };
    return made;
}

// The order of members matters: the view is destroyed first, while the model its QML is bound to
// still lives, and the folder with the QML file goes last.
struct SheetOnScreen {
    QTemporaryDir folder;
    PickupModel model{answeringService(), Clock::system()};
    QQuickView view;

    SheetOnScreen()
    {
        // The slot's `open` follows the model's `shown`, so the benchmark opens and shuts the
        // sheet through the model alone. The name "pickups" must match the root's required
        // property.
        bench::showSheetHost(view, folder.filePath(QStringLiteral("SheetHost.qml")), R"(
import QtQuick
import Tarnel
Rectangle {
    id: root
    required property PickupModel pickups
    color: Theme.colors.background
    SheetSlot {
        open: root.pickups.shown
        sourceComponent: PickupScheduleSheet { pickups: root.pickups }
    }
}
)", QStringLiteral("pickups"),
                             &model);
    }
};

void ScheduleOf2000ReadSectionedAndDrawn(benchmark::State& state)
{
    auto& shown = tarnel::bench::kept<SheetOnScreen>();
    // A warning from building the view ends the benchmark before anything is timed; the same call
    // after the loop catches warnings given while drawing.
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    for (auto _ : state) {
        shown.model.show();
        while (shown.model.loading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const QImage frame = shown.view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        // Closing, the frame without the sheet and the deletion of its objects are all left out of
        // the time, so each pass builds the sheet anew.
        shown.model.close();
        (void)shown.view.grabWindow();
        // Objects given to deleteLater are not freed by processEvents when no event loop is
        // running, so without this line closed sheets would pile up from pass to pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    // Read after the last close(), so this check relies on the model keeping its schedule when the
    // sheet is shut.
    if (!shown.model.schedule() || shown.model.schedule()->pickups.size() != 2000)
        state.SkipWithError("the sheet did not read 2,000 pickups");
    tarnel::bench::failOnQmlWarnings(state);
}
BENCHMARK(ScheduleOf2000ReadSectionedAndDrawn)->Unit(benchmark::kMillisecond);

void OnePickupReplacedIn2000(benchmark::State& state)
{
    PickupScheduleList list = readSchedule();
    Pickup changed = list.pickups[1500];
    changed.state = PickupState::pickedUp;
    for (auto _ : state) {
        // Raised in each pass, so the pickup put in is always newer than the one it replaces.
        ++changed.revision;
        // The list is moved in and the result moved back, so this line itself makes no copy of the
        // 2,000 pickups.
        list = std::move(list).replacing(changed);
        benchmark::DoNotOptimize(list.pickups.data());
    }
}
BENCHMARK(OnePickupReplacedIn2000)->Unit(benchmark::kMicrosecond);

}  // namespace
