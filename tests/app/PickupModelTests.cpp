// The pickup model through the session's service against the loopback Planwright playing
// "/api/tarnel/pickups", its demo schedule on a held clock, and its gates and texts.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "SessionTestSupport.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/ChatGPTPanelCommands.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/pickups/PickupModel.h"
#include "app/models/session/PickupService.h"
#include "core/pickups/PickupRules.h"
#include "support/HeldClock.h"

#include <QSignalSpy>

#include <algorithm>
#include <memory>
#endif

#include <QTest>

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

constexpr const char* pickupsPath = "/api/tarnel/pickups";
// 2024-03-01 15:00 UTC.
const Date march1 = Date::fromUnixSeconds(1'709'305'200);

// Builds one pickup as the server sends it. The extra text is raw JSON and must bring its own
// leading comma, as in ,"revision":3, because it goes in just before the closing brace. Nothing is
// escaped, so values must not hold quotes.
std::string pickupJson(const std::string& id, const std::string& number, const std::string& state,
                       const std::string& extra = "")
{
    return R"({"salesorderId":")" + id + R"(","salesorderNumber":")" + number + R"(","state":")" + state +
           R"(","section":"today","shipmentDate":"2025-06-01")" + extra + "}";
}

// Takes the pickups as objects joined by commas, without brackets; an empty text gives an empty
// schedule. The default organization is the one the test session is signed in for.
std::string scheduleJson(const std::string& pickups, const std::string& organization = "200")
{
    return R"({"organizationId":")" + organization + R"(","today":"2025-06-01","fulfillHour":18,"pickups":[)" +
           pickups + "]}";
}

// Checks the method too, because actions are posted to the same path and would otherwise count as
// reads.
std::size_t reads(const LoopbackServer& server)
{
    std::size_t count = 0;
    for (const ReceivedRequest& request : server.requests())
        if (request.method == "GET" && request.path == pickupsPath) ++count;
    return count;
}

// Returns a reference into the model's schedule, good only until that schedule changes; copy it to
// keep an earlier state. Without a schedule or a match it gives an empty pickup, so a test fails
// on the comparison instead of on a bad reference.
const Pickup& pickupOf(const PickupModel& model, const std::string& id)
{
    static const Pickup none;
    if (!model.schedule()) return none;
    for (const Pickup& pickup : model.schedule()->pickups)
        if (pickup.salesOrderID == id) return pickup;
    return none;
}

// The model on the session signed in for organization 200.
struct LivePickups {
    // The order of the members matters: the session comes from the fixture and the model uses both
    // session and clock, so each is built after what it needs and the model goes before them.
    HeldClock clock{march1};
    SessionFixture fixture;
    PlanwrightPaymentModel& session = editingSession(fixture);
    PickupModel model{pickupService(session), clock};
    std::vector<std::string> toasts;

    LivePickups()
    {
        QObject::connect(&model, &PickupModel::status, [this](const std::string& text) { toasts.push_back(text); });
    }
    LoopbackServer& server() { return fixture.server; }
    // Goes round twice, since what is delivered in the first round can start or post more work.
    void settle()
    {
        SessionFixture::settle();
        deliverPosted();
        SessionFixture::settle();
        deliverPosted();
    }
    // The schedule of 1 (SO-1, scheduled) and 2 (SO-2, picked up), read.
    void loaded()
    {
        // Only pickup 1 carries a revision. Tests that need other answers register them after this
        // call, for the next read.
        server().on("GET", pickupsPath,
                    Answer::json(200, scheduleJson(pickupJson("1", "SO-1", "scheduled", R"(,"revision":3)") + "," +
                                                   pickupJson("2", "SO-2", "picked_up"))));
        model.show();
        settle();
    }
    // Looks the pickup up at the moment of the call, so the action starts from the state the model
    // has now. The result is dropped; tests that need it call the model itself.
    void perform(PickupAction action, const std::string& id, std::optional<std::string> reason = std::nullopt)
    {
        model.perform(action, pickupOf(model, id), std::move(reason));
    }
};

// A service with no session behind it: the gates as given, every request refused on the spot.
struct GateService {
    bool demo = false;
    bool preview = false;
    std::optional<std::string> salesOrders;
    std::string key = "1|1";

    // The gates are read through this object at each call, so it must stay in place and outlive
    // the model that gets the service.
    PickupService service()
    {
        PickupService made;
        made.isDemo = [this] { return demo; };
        made.isPreview = [this] { return preview; };
        made.salesOrdersMessage = [this] { return salesOrders; };
        // No access is what stops a read or an action before it starts. The two tasks below are a
        // second barrier: were they reached, they would fail inside the task, as a real request
        // does, and not in the call.
        made.access = [] { return std::optional<ServerAccess>(); };
        made.salesOrderKey = [this] { return key; };
        made.signedOut = [](const std::shared_ptr<PlanwrightClient>&, const std::string&) {};
        made.notAllowed = [](const std::shared_ptr<PlanwrightClient>&) {};
        // Ignores the callback, so a model on this service is not told of changes to the gates;
        // set them before building it.
        made.watch = [](QObject*, std::function<void()>) {};
        made.schedule = [](const ServerAccess&) {
            return startOnThreadPool([]() -> PickupScheduleList { throw TarnelError("Not here."); });
        };
        made.act = [](const ServerAccess&, PickupAction, Pickup, std::optional<std::string>) {
            return startOnThreadPool([]() -> Pickup { throw TarnelError("Not here."); });
        };
        return made;
    }
};

}  // namespace
#endif

// The class stands outside the Q_MOC_RUN guards so that moc sees its slots, while the bodies below
// use types that moc skips. Each slot builds its own fixture and does not depend on another having
// run.
class PickupModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theMessageFollowsTheSalesOrderGates();
    void theDemoScheduleChangesLocally();
    void texts();
    void twoQuickLoadsStartOneRead();
    void aPickupMarkedDuringAReadRepeatsThatRead();
    void actionsReplaceThePickupAndReportOrExplain();
    void aConflictShowsTheServersSentenceAndReadsAgain();
    void anotherSignInEmptiesTheModelAndDropsLateAnswers();
    void theApplicationModelOwnsTheModelAndToastsItsStatus();
};

void PickupModelTests::theMessageFollowsTheSalesOrderGates()
{
    HeldClock clock{march1};
    // Each row gives the gates, the sales order message and the pickup message expected from them.
    // Demo wins over a message, preview and signed-out sentences are reworded for pickups, and
    // other sentences pass through unchanged. The second row has no message and still no access.
    const struct {
        bool demo;
        bool preview;
        std::optional<std::string> salesOrders;
        std::optional<std::string> message;
    } cases[] = {
        {true, false, "Sales orders are not available with demo data.", std::nullopt},
        {false, false, std::nullopt, std::nullopt},
        {false, true, "PR previews don't make sales orders.", "PR previews don't show pickups."},
        {false, false, "Sign in to the Planwright in Settings → Brimmoral account to make sales orders.",
         "Sign in to the Planwright in Settings → Brimmoral account to see pickups."},
        {false, false, "Choose an organization.", "Choose an organization."},
    };
    for (const auto& test : cases) {
        GateService gates;
        gates.demo = test.demo;
        gates.preview = test.preview;
        gates.salesOrders = test.salesOrders;
        PickupModel model(gates.service(), clock);
        QCOMPARE(model.message(), test.message);
        // With demo data a read and an action do work, so the refusals below do not apply.
        if (test.demo) continue;
        // Without access a read and an action say the same, and nothing runs.
        model.load();
        // In the row without a message this expects no notice: the read stops silently.
        QCOMPARE(model.notice(), test.message);
        QVERIFY(!model.loading());
        // Made by hand because no schedule was read. Its id is the key under which a refusal is
        // noted.
        Pickup pickup;
        pickup.salesOrderID = "9";
        pickup.state = PickupState::scheduled;
        QVERIFY(!model.perform(PickupAction::pickedUp, pickup, std::nullopt));
        // A refusal is noted under the pickup only when there is a sentence to show, so the row
        // without a message leaves no entry.
        QCOMPARE(model.notices().contains("9"), test.message.has_value());
        QVERIFY(model.busy().empty());
    }
}

void PickupModelTests::theDemoScheduleChangesLocally()
{
    HeldClock clock{march1};
    GateService gates;
    gates.demo = true;
    PickupModel model(gates.service(), clock);
    std::vector<std::string> toasts;
    connect(&model, &PickupModel::status, [&toasts](const std::string& text) { toasts.push_back(text); });
    model.show();
    QVERIFY(model.shown());
    // Demo data is there as soon as the model is shown, with no read to wait for.
    QVERIFY(!model.loading());
    QCOMPARE(model.schedule()->pickups.size(), std::size_t{4});
    // A copy, not a reference, because the next action changes the schedule. The held day is 1
    // March 2024, so a shipment date of 28 February is past and the pickup is overdue.
    const Pickup overdue = pickupOf(model, "900003");
    QCOMPARE(overdue.shipmentDate, std::string("2024-02-28"));
    QCOMPARE(overdue.section, PickupSection::overdue);

    model.perform(PickupAction::pickedUp, overdue, std::nullopt);
    // Once picked up, an order is listed under today even though its shipment date has passed; the
    // undo below puts it back under overdue.
    QCOMPARE(pickupOf(model, "900003").section, PickupSection::today);
    QCOMPARE(toasts.back(), std::string("SO-DEMO-097 is picked up; it is fulfilled in Zoho at the end of the day."));
    // Looked up again, since the copy above still has the state and revision from before the first
    // action.
    model.perform(PickupAction::undo, pickupOf(model, "900003"), std::nullopt);
    QCOMPARE(pickupOf(model, "900003").section, PickupSection::overdue);
    QCOMPARE(pickupOf(model, "900003").revision, std::int64_t{2});
    QCOMPARE(toasts.back(), std::string("SO-DEMO-097 is back on the schedule."));

    // A refused action leaves its sentence under the pickup; the demo schedule stays over a close.
    model.perform(PickupAction::hold, pickupOf(model, "900001"), std::string("\t"));
    QCOMPARE(model.notices().at("900001"),
             std::string("Say why this pickup is on hold, in one line of up to 500 characters."));
    model.perform(PickupAction::hold, pickupOf(model, "900001"), std::string(" Balance due "));
    // The action that succeeds also takes away the sentence left by the refused one.
    QVERIFY(!model.notices().contains("900001"));
    QCOMPARE(pickupOf(model, "900001").heldBy, std::string("You (demo)"));
    // A name with parentheses of its own is not put inside another pair.
    const QList<PickupRow> rows = model.rows();
    const auto held = std::find_if(rows.begin(), rows.end(), [](const PickupRow& row) { return row.id == "900001"; });
    QVERIFY(held != rows.end());
    // The reason was given with a space at each end and is shown without them.
    QCOMPARE(held->holdLine, QString("Hold: Balance due \u00b7 You (demo)"));
    // One hold was placed here, so the other one belongs to the demo schedule from the start.
    QCOMPARE(model.holdsLine(), QString("On hold: 2"));
    model.close();
    model.show();
    QCOMPARE(pickupOf(model, "900001").state, PickupState::held);
    QVERIFY(model.busy().empty());

    // Hold is on at 500 trimmed characters, off at 501 or with a tab.
    QVERIFY(model.acceptsReason(QString(" ") + QString(500, 'a') + " "));
    QVERIFY(!model.acceptsReason(QString(501, 'a')));
    QVERIFY(!model.acceptsReason("Balance\tdue"));
    QVERIFY(!model.acceptsReason("   "));
}

void PickupModelTests::texts()
{
    // The cases sit at the turns of the 12-hour clock: 0 and 12 both show as 12, and hours after
    // noon lose 12, so 18 gives 6 PM.
    const struct {
        int hour;
        const char* text;
    } hours[] = {{0, "12 AM"}, {11, "11 AM"}, {12, "12 PM"}, {18, "6 PM"}, {23, "11 PM"}};
    for (const auto& test : hours) QCOMPARE(PickupModel::hourText(test.hour), std::string(test.text));
    QCOMPARE(PickupModel::fulfilmentSentence(18),
             std::string("Marked picked up today, an order is packaged, shipped and marked delivered in Zoho at 6 PM "
                         "store time, which is when Zoho takes it out of stock."));

    // Without a sales order number the sentence speaks of "The order" instead of starting with a
    // blank.
    Pickup pickup;
    QCOMPARE(PickupModel::statusText(PickupAction::release, pickup), std::string("The order is released for pickup."));
    pickup.salesOrderNumber = "SO-4";
    QCOMPARE(PickupModel::statusText(PickupAction::fulfill, pickup), std::string("SO-4 is fulfilled in Zoho."));
    QCOMPARE(PickupModel::statusText(PickupAction::hold, pickup), std::string("SO-4 is on hold."));

    // With neither a name nor a time, the line leaves the name out and falls back to the end of
    // the day.
    pickup.state = PickupState::pickedUp;
    QCOMPARE(PickupModel::pickupLine(pickup, "en_US"),
             std::string("Picked up \u00b7 fulfilled in Zoho at the end of the day"));
    pickup.pickedUpBy = "Ana";
    pickup.fulfillAt = Date::fromUnixSeconds(1'748'818'800);  // 2025-06-01 23:00 UTC, 6 PM in Chicago
    // The zone is passed in, so the result does not depend on the machine: Chicago is five hours
    // behind UTC in June, which turns 23:00 into 6:00 PM.
    const std::string line = PickupModel::pickupLine(pickup, "en_US", "America/Chicago");
    QVERIFY2(line.starts_with("Picked up \u00b7 Ana \u00b7 fulfilled in Zoho 6:00"), line.c_str());
    // Start and end are checked apart because the space before PM differs between versions of the
    // locale data, plain in some and a narrow no-break space in others.
    QVERIFY2(line.ends_with("PM"), line.c_str());
}

void PickupModelTests::twoQuickLoadsStartOneRead()
{
    LivePickups live;
    Answer held = Answer::json(200, scheduleJson(pickupJson("1", "SO-1", "scheduled")));
    // The gate is put on the answer before the answer is registered with the server.
    const auto gate = live.fixture.hold(held);
    live.server().on("GET", pickupsPath, held);
    live.model.load();
    // Comes while the first read is certain to be open, since its answer is held. It must join
    // that read and not send a request of its own.
    live.model.load();
    QVERIFY(live.model.loading());
    QVERIFY(reached(gate));
    gate->open();
    live.settle();
    // Counted after settling, so a second read that was merely delayed would be seen.
    QCOMPARE(reads(live.server()), std::size_t{1});
    QCOMPARE(live.model.reads(), 1);
    QVERIFY(!live.model.loading());
    QCOMPARE(live.model.schedule()->pickups.size(), std::size_t{1});
    QCOMPARE(live.server().requests().back().query, std::string("organizationId=200"));
}

void PickupModelTests::aPickupMarkedDuringAReadRepeatsThatRead()
{
    LivePickups live;
    live.loaded();
    Answer held = Answer::json(200, scheduleJson(pickupJson("1", "SO-1", "scheduled")));
    const auto gate = live.fixture.hold(held);
    // The answers are given in turn: the held one still says scheduled, the one after it has the
    // state that follows the action.
    live.server().on("GET", pickupsPath, {held, Answer::json(200, scheduleJson(pickupJson("1", "SO-1", "picked_up",
                                                                                          R"(,"revision":4)")))});
    live.server().on("POST", pickupsPath,
                     Answer::json(200, R"({"pickup":)" + pickupJson("1", "SO-1", "picked_up", R"(,"revision":4)") + "}"));
    live.model.load();
    // The action must start after the read has reached the server; only then is the held answer
    // older than the action.
    QVERIFY(reached(gate));
    live.perform(PickupAction::pickedUp, "1");
    // Read with no wait in between, so the busy text has to be set within the call itself.
    QCOMPARE(live.model.busy().at("1"), std::string("Marking picked up\u2026"));
    QVERIFY(QTest::qWaitFor([&live] { return live.model.busy().empty(); }, 10000));
    // The answer to the action is applied while the read is still held. The held answer would set
    // the pickup back to scheduled if it were used.
    QCOMPARE(pickupOf(live.model, "1").state, PickupState::pickedUp);
    // The read that began before the action is dropped and made again.
    gate->open();
    // Three reads: the one in loaded(), the held one and its repeat.
    QVERIFY(QTest::qWaitFor([&live] { return reads(live.server()) == 3; }, 10000));
    live.settle();
    QVERIFY(!live.model.loading());
    QCOMPARE(pickupOf(live.model, "1").revision, std::int64_t{4});
    QCOMPARE(live.toasts.back(), std::string("SO-1 is picked up; it is fulfilled in Zoho at the end of the day."));
}

void PickupModelTests::actionsReplaceThePickupAndReportOrExplain()
{
    LivePickups live;
    live.loaded();
    // A second action on a busy pickup does nothing; on another pickup it runs.
    Answer held = Answer::json(200, R"({"pickup":)" + pickupJson("2", "SO-2", "needs_attention", R"(,"revision":1)") + "}");
    const auto gate = live.fixture.hold(held);
    live.server().on("POST", pickupsPath, {held, Answer::json(200, R"({"pickup":)" +
                                                                       pickupJson("2", "SO-2", "needs_attention",
                                                                                  R"(,"revision":2,"error":"Zoho refused the package.")") +
                                                                       "}")});
    QVERIFY(live.model.perform(PickupAction::fulfill, pickupOf(live.model, "2"), std::nullopt));
    // No events run between the two calls, so the first one must mark the pickup busy before it
    // returns.
    QVERIFY(!live.model.perform(PickupAction::fulfill, pickupOf(live.model, "2"), std::nullopt));
    QVERIFY(reached(gate));
    gate->open();
    QVERIFY(QTest::qWaitFor([&live] { return live.model.busy().empty(); }, 10000));
    QCOMPARE(pickupOf(live.model, "2").state, PickupState::needsAttention);
    // The server sent no error text with this state, so the model puts its own sentence under the
    // pickup. The answer arrived, but the order was not fulfilled, hence no toast.
    QCOMPARE(live.model.notices().at("2"), std::string(PickupModel::needsAttention));
    QVERIFY(live.toasts.empty());
    // With the server's own error no sentence is added; the card shows the error.
    live.perform(PickupAction::fulfill, "2");
    QVERIFY(QTest::qWaitFor([&live] { return live.model.busy().empty(); }, 10000));
    // The sentence from the first try has to go as well, or it would stand next to the server's
    // error.
    QVERIFY(!live.model.notices().contains("2"));
    QCOMPARE(pickupOf(live.model, "2").error, std::string("Zoho refused the package."));
    QVERIFY(live.toasts.empty());

    // A hold without a reason is not sent and says why under the pickup.
    const std::size_t posts = live.server().requests().size();
    live.perform(PickupAction::hold, "1", std::string("  "));
    QVERIFY(QTest::qWaitFor([&live] { return live.model.busy().empty(); }, 10000));
    QCOMPARE(live.model.notices().at("1"),
             std::string("Say why this pickup is on hold, in one line of up to 500 characters."));
    QCOMPARE(live.server().requests().size(), posts);

    // An answer about another sales order is refused.
    live.server().on("POST", pickupsPath, Answer::json(200, R"({"pickup":)" + pickupJson("7", "SO-7", "held") + "}"));
    live.perform(PickupAction::hold, "1", std::string("Balance due"));
    QVERIFY(QTest::qWaitFor([&live] { return live.model.busy().empty(); }, 10000));
    QCOMPARE(live.model.notices().at("1"),
             std::string("The Planwright did not return the pickup. Refresh the pickups."));
    QCOMPARE(pickupOf(live.model, "1").state, PickupState::scheduled);
}

void PickupModelTests::aConflictShowsTheServersSentenceAndReadsAgain()
{
    LivePickups live;
    live.loaded();
    QCOMPARE(reads(live.server()), std::size_t{1});
    // Registered after the first read, so held and revision 5 can only reach the model through a
    // second one.
    live.server().on("GET", pickupsPath,
                     Answer::json(200, scheduleJson(pickupJson("1", "SO-1", "held", R"(,"revision":5)"))));
    live.server().on("POST", pickupsPath,
                     Answer::json(409, R"({"error":"Someone changed this pickup. Refresh the pickups."})"));
    live.perform(PickupAction::pickedUp, "1");
    QVERIFY(QTest::qWaitFor([&live] { return live.model.busy().empty(); }, 10000));
    QCOMPARE(live.model.notices().at("1"), std::string("Someone changed this pickup. Refresh the pickups."));
    // The test does not call load here; the conflict itself has to bring about the second read.
    QVERIFY(QTest::qWaitFor([&live] { return reads(live.server()) == 2 && !live.model.loading(); }, 10000));
    live.settle();
    QCOMPARE(pickupOf(live.model, "1").state, PickupState::held);
    // The new schedule replaces the old one as a whole: SO-2 is not in it and must be gone, not
    // merged in.
    QCOMPARE(live.model.schedule()->pickups.size(), std::size_t{1});
}

void PickupModelTests::anotherSignInEmptiesTheModelAndDropsLateAnswers()
{
    LivePickups live;
    live.loaded();
    QVERIFY(live.model.schedule());
    Answer held = Answer::json(200, scheduleJson(pickupJson("1", "SO-1", "scheduled")));
    const auto gate = live.fixture.hold(held);
    live.server().on("GET", pickupsPath, held);
    live.model.load();
    // Makes sure the read for organization 200 is on its way before the sign-in changes.
    QVERIFY(reached(gate));

    live.fixture.configure("300", "West Shop");
    QVERIFY(QTest::qWaitFor([&live] { return !live.model.schedule(); }, 10000));
    QVERIFY(!live.model.loading());
    // Changing the organization empties the data but leaves the pickups open.
    QVERIFY(live.model.shown());
    // Only now does the answer asked for under organization 200 come in. The model has to drop it,
    // or the pickups of one organization would show under another.
    gate->open();
    live.settle();
    QVERIFY(!live.model.schedule());
    QVERIFY(live.model.notices().empty());
    QVERIFY(live.model.rows().isEmpty());
}

void PickupModelTests::theApplicationModelOwnsTheModelAndToastsItsStatus()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start(true);
    PickupModel& pickups = model.sales().pickups();
    // The property must give the very object that C++ uses; a second model would have a state and
    // signals of its own.
    QCOMPARE(model.sales().property("pickups").value<PickupModel*>(), &pickups);
    QCOMPARE(pickups.message(), std::nullopt);
    pickups.show();
    // Showing the pickups opens their sheet in the panel, and closing them below leaves no sheet
    // open.
    QCOMPARE(model.chatgptPanel().openSheet(), std::optional<std::string>("Pickups"));
    // The first row is a section heading with the number of its pickups, not a pickup.
    QCOMPARE(pickups.rows().front().text, QString("Overdue (1)"));
    pickups.perform(PickupAction::release, pickupOf(pickups, "900002"), std::nullopt);
    // Here the status signal is turned into a toast by the application model; the test connects
    // nothing itself.
    QCOMPARE(model.toast().text(), std::optional<std::string>("SO-DEMO-102 is released for pickup."));
    pickups.close();
    QCOMPARE(model.chatgptPanel().openSheet(), std::nullopt);
}

TARNEL_TEST_SUITE(PickupModelTests);

}  // namespace tarnel::testing

#include "PickupModelTests.moc"
