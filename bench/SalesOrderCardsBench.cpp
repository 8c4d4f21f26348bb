// The sales-order issue carousel: an answer that changes a 50-card carousel redrawn to the next
// frame, and one keystroke in the street of an open card's address form. Goal: one 16 ms frame each.
#include "QtBenchProcess.h"
#include "SheetHostView.h"
#include "app/models/salesorders/SalesOrderModel.h"
#include "core/common/Clock.h"
#include "core/common/Json.h"
#include "core/salesorders/SalesOrderView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using namespace tarnel;

// Answers on the spot with fixed values and reaches no server: access gives nothing, and the views
// come in through the model's keep.
SalesOrderService keptService()
{
    SalesOrderService made;
    made.signInKey = [] { return std::string("key"); };
    made.isDemo = [] { return false; };
    made.isPreview = [] { return false; };
    made.message = [] { return std::optional<std::string>(); };
    made.access = [] { return std::optional<ServerAccess>(); };
    made.signedOut = [](const std::shared_ptr<PlanwrightClient>&, const std::string&) {};
    made.notAllowed = [](const std::shared_ptr<PlanwrightClient>&) {};
    // The callback is dropped, so nothing that changes later is reported to the model this way.
    made.watch = [](QObject*, std::function<void()>) {};
    made.amount = [](std::string_view) { return std::optional<Decimal>(); };
    // No suggestions: a keystroke costs the form and the frame alone.
    made.addresses = [] {
        AddressSuggesterService none;
        none.available = [] { return false; };
        return none;
    };
    return made;
}

// Fifty issues, the first an address error; `turn` changes every summary and acknowledges one warning.
SalesOrderView fiftyIssues(int turn)
{
    Json checks = Json::array();
    for (int index = 0; index < 50; ++index) {
        // Checks 0 to 19 are errors and 20 to 49 warnings. Json::array makes the single line of
        // detail a list for certain, since bare braces around one element can be taken as the
        // element itself.
        Json check = {{"id", "check" + std::to_string(index)},
                      {"level", index < 20 ? "error" : "warning"},
                      {"title", "Check " + std::to_string(index)},
                      {"summary", "Found on turn " + std::to_string(turn) + "."},
                      {"detail", Json::array({"One line of detail."})},
                      {"overridable", true}};
        // StreetKeystrokeInAnOpenCard opens this check by its id, check0, and looks in its card
        // for the street field.
        if (index == 0) check["fix"] = "billing";
        checks.push_back(check);
    }
    const Json address = {{"attention", ""}, {"address", "1 Main St"}, {"street2", ""}, {"city", "Springfield"},
                          {"state", "IL"},   {"zip", "62701"},          {"country", "US"}};
    // The estimate id must match the one in the QML of CarouselOnScreen, or the carousel would ask
    // for another quote. The acknowledged check is 20 + turn % 30, which stays among the warnings:
    // turn 0 gives check20, turn 29 check49, and turn 30 check20 again.
    Json answer = {{"estimateId", "11"},
                   {"organizationId", "200"},
                   {"state", "blocked"},
                   {"canOverride", true},
                   {"acknowledged", Json::array({"check" + std::to_string(20 + turn % 30)})},
                   {"customer", {{"name", "Ada"}, {"email", ""}, {"phone", ""}, {"billing", address}, {"shipping", address}, {"version", "v1"}}},
                   {"result", {{"checks", checks}, {"fingerprint", "f"}}}};
    return SalesOrderView::read(answer);
}

// The order of the members matters: they are destroyed from the last to the first, so the view and
// its QML objects go before the model they are bound to, and the folder with the QML file goes
// last.
struct CarouselOnScreen {
    QTemporaryDir folder;
    SalesOrderModel model{keptService(), Clock::system()};
    QQuickView view;
    // Kept beside the model and not in the benchmark function, so the stamps go on rising for as
    // long as this model lives, even when the function is called more than once.
    std::int64_t stamp = 1;

    CarouselOnScreen()
    {
        model.sync();
        // The first answer is in the model before the QML is loaded, so the carousel finds its
        // fifty checks when it is created.
        model.keep(fiftyIssues(0), stamp);
        bench::showSheetHost(view, folder.filePath(QStringLiteral("CarouselHost.qml")), R"(
import QtQuick
import Tarnel
Rectangle {
    id: root
    required property SalesOrderModel orders
    color: Theme.colors.background
    SalesOrderChecks { id: quoteChecks; orders: root.orders; estimateID: "11" }
    SalesOrderCarousel { objectName: "carousel"; width: 800; checks: quoteChecks }
}
)", QStringLiteral("orders"),
                             &model);
    }
    // Searches the tree of QObject children and gives null when no item has the name. Items that
    // are children on screen but not as objects are not found this way.
    QQuickItem* named(const char* name) const
    {
        return view.rootObject()->findChild<QQuickItem*>(QLatin1String(name));
    }
};

void AnswerRedrawsFiftyCards(benchmark::State& state)
{
    auto& shown = tarnel::bench::kept<CarouselOnScreen>();
    // Asked once before the loop, for warnings from loading the scene, and again after it, for
    // those from the redraws.
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    int turn = 0;
    for (auto _ : state) {
        // The turn is raised first, so the first timed answer is turn 1 and differs from the turn
        // 0 shown at the start. Building and reading the answer is part of the measured time.
        shown.model.keep(fiftyIssues(++turn), ++shown.stamp);
        // grabWindow renders the scene and returns once the picture is there, so the round ends
        // with a finished frame and not with a mere request for one.
        const QImage frame = shown.view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
    tarnel::bench::failOnQmlWarnings(state);
}
BENCHMARK(AnswerRedrawsFiftyCards)->Unit(benchmark::kMillisecond);

void StreetKeystrokeInAnOpenCard(benchmark::State& state)
{
    auto& shown = tarnel::bench::kept<CarouselOnScreen>();
    QQuickItem* carousel = shown.named("carousel");
    // Opening the card and drawing one frame come before the search, so that the form's items
    // exist when the tree is walked, and neither is timed.
    carousel->setProperty("openID", QStringLiteral("check0"));
    (void)shown.view.grabWindow();
    // The strip's cards hang in the item tree, not under the carousel's objects.
    QQuickItem* street = nullptr;
    // The walk keeps its own stack: it takes the last item, tests it, then adds its children,
    // until the field is found or nothing is left.
    std::vector<QQuickItem*> left{carousel};
    while (!left.empty() && street == nullptr) {
        QQuickItem* item = left.back();
        left.pop_back();
        // isVisible is false too when a parent is hidden, so a street field inside a hidden form
        // is passed over.
        if (item->objectName() == QLatin1String("streetInput") && item->isVisible()) street = item;
        for (QQuickItem* child : item->childItems()) left.push_back(child);
    }
    if (street == nullptr) {
        state.SkipWithError("the open card shows no street field");
        return;
    }
    street->forceActiveFocus();
    int typed = 0;
    for (auto _ : state) {
        // The text alternates, "a" on the first stroke and "b" on the second, while the key code
        // stays the same. Nothing clears the field between the rounds.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier,
                        (++typed % 2) != 0 ? QStringLiteral("a") : QStringLiteral("b"));
        // sendEvent returns after the field has handled the key, so the frame below already shows
        // it, and the event may live on the stack.
        QCoreApplication::sendEvent(street, &press);
        const QImage frame = shown.view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
    tarnel::bench::failOnQmlWarnings(state);
}
BENCHMARK(StreetKeystrokeInAnOpenCard)->Unit(benchmark::kMillisecond);

}  // namespace
