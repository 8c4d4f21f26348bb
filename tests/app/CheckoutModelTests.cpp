// In-person checkout: the model in demo mode over a real file, the model through the session's
// service against the loopback Planwright playing the four checkout endpoints on a held clock, and
// the section and the sheet drawn offscreen.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "DemoSellers.h"
#include "SessionTestSupport.h"
#include "ViewHarness.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/checkout/CheckoutListRows.h"
#include "app/models/checkout/CheckoutModel.h"
#include "app/models/checkout/CheckoutSectionView.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/session/CheckoutService.h"
#include "core/documents/DocumentRecord.h"
#include "support/CommandOutput.h"
#include "support/HeldClock.h"

#include <QDir>
#include <QQuickItem>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>
#endif

#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

// One path serves both kinds of request: a POST starts a checkout, while a GET reads, and the
// query items decide which of three reads it is.
constexpr const char* checkoutsPath = "/api/tarnel/checkouts";
constexpr const char* actionsPath = "/api/tarnel/checkouts/actions";

// The default id is E1 because checkoutJson writes "quoteId":"E1" into each checkout; that shared
// id is what lets a test ask the model for checkout("E1") after a read. The status "sent" can be
// started, and the refusal test overwrites it with "Invoiced".
DocumentRecord quote(const std::string& id = "E1", const std::string& number = "QT-1")
{
    DocumentRecord record;
    record.id = id;
    record.kind = DocumentKind::quotes;
    record.number = number;
    record.customer = "Ada";
    record.status = "sent";
    record.currency = "USD";
    record.total = Decimal(120);
    return record;
}

// Builds one checkout object by joining strings, with no escaping, so an argument must not contain
// a quote mark or a backslash. The state is the server's own word, such as "awaiting_payment". The
// quote, number, charge and register invoice are fixed, so two checkouts from here differ by id,
// state, times and canCancel.
std::string checkoutJson(const std::string& id, const std::string& state, const std::string& updatedAt,
                         bool canCancel = true, const std::string& createdAt = "2025-03-10T15:00:00Z")
{
    return R"({"id":")" + id + R"(","quoteId":"E1","number":"QT-1","charge":"120.00","state":")" + state +
           R"(","registerInvoice":"TN-1","createdAt":")" + createdAt + R"(","updatedAt":")" + updatedAt +
           R"(","canCheck":true,"canCancel":)" + (canCancel ? "true" : "false") + "}";
}

// The loopback Planwright's four endpoints, each scripted per test, with every request counted.
struct CheckoutServer {
    // The handlers capture this, and they are registered in the body, after the members below have
    // their initial values, so a request that comes in at once finds a complete script.
    explicit CheckoutServer(LoopbackServer& on) : server(on)
    {
        // The order of the checks picks the read: an operationKey asks about one start, a before
        // asks for an older page, and with neither it is the first page. Each kind is counted
        // apart, so a test can tell a status read from a re-read of the list.
        server.answerWith("GET", checkoutsPath, [this](const ReceivedRequest& request) {
            std::lock_guard lock(mutex);
            std::string key;
            std::string before;
            for (const auto& [name, value] : request.queryItems()) {
                if (name == "operationKey") key = value;
                if (name == "before") before = value;
            }
            if (!key.empty()) {
                ++statusReads;
                // The key is echoed back beside the state, so the answer names the start it is
                // about.
                return Answer::json(200, R"({"start":{"operationKey":")" + key + R"(","state":")" + startState + "\"}}");
            }
            if (!before.empty()) {
                // The older page holds one fixed checkout, c0, and no "next", so it ends the list.
                // The cursor is kept as text for the test to compare.
                befores.push_back(before);
                return Answer::json(200, R"({"live":true,"checkouts":[)" + checkoutJson("c0", "completed",
                                                                                           "2025-03-01T10:00:00Z") +
                                             "]}");
            }
            ++reads;
            // The 20 is the cursor for the following page: asking for older checkouts after this
            // answer should come back as before=20.
            return Answer::json(200, R"({"live":true,"next":20,"checkouts":[)" + shown + "]}");
        });
        server.answerWith("POST", checkoutsPath, [this](const ReceivedRequest& request) {
            // The answer is picked under the lock but waited for outside it. A held start that
            // kept the mutex would block the GET and action handlers, which take the same one.
            Answer answer;
            {
                std::lock_guard lock(mutex);
                // The key is noted before the answer is chosen or held, so a start whose answer
                // never arrives in time still counts as sent.
                keys.push_back(request.json().value("operationKey", ""));
                // With no script left a start gets a 504, the lost answer. Tests that need a
                // definite reply must queue one for each start they send.
                answer = starts.empty() ? Answer::json(504, R"({"error":"Gateway time-out"})") : starts.front();
                if (!starts.empty()) starts.erase(starts.begin());
            }
            if (answer.holdUntil) answer.holdUntil->pass();
            // The gate has been passed by now, so the answer goes back without it.
            answer.holdUntil = nullptr;
            return answer;
        });
        server.answerWith("POST", actionsPath, [this](const ReceivedRequest&) {
            std::lock_guard lock(mutex);
            ++actions;
            return actionAnswer;
        });
    }
    // The script answers on the server's thread with what this holds: no answer after it goes.
    ~CheckoutServer() { server.stop(); }
    // The handlers point at this one object, so a copy would have counters that no request ever
    // reaches.
    CheckoutServer(const CheckoutServer&) = delete;
    CheckoutServer& operator=(const CheckoutServer&) = delete;

    // Borrowed, not owned: the server must outlive this object, whose destructor stops it.
    LoopbackServer& server;
    // Guards the script and the counters below while handlers run on the server's thread.
    std::mutex mutex;
    // Checkout objects joined by commas, placed as they stand between the list's brackets. Empty
    // means a live server with no checkouts.
    std::string shown;
    // What a status read says about any key. "preparing" leaves a lost start unresolved; a test
    // sets "none" to end that.
    std::string startState = "preparing";
    // Answers for the coming starts, used from the front and removed one per POST.
    std::vector<Answer> starts;
    // Cancelling times out unless a test says otherwise.
    Answer actionAnswer = Answer::json(504, "{}");
    // One entry per start received, in order. The size shows how many were sent, and equal
    // neighbours show that a key was used again.
    std::vector<std::string> keys;
    std::vector<std::string> befores;
    int reads = 0;
    int statusReads = 0;
    int actions = 0;
};

struct LiveCheckouts {
    // First in, last out: a wait the model leaves behind ends on it after the model is gone.
    HeldClock clock;
    SessionFixture fixture;
    PlanwrightPaymentModel& session = editingSession(fixture);
    // Declared after the fixture whose server it borrows, so it stops that server and goes before
    // the fixture does.
    CheckoutServer server{fixture.server};
    DemoSellers sellers;
    // Declared last, so it is destroyed first, while the clock, the session behind its service and
    // the sellers it was given still exist.
    CheckoutModel model{checkoutService(session), CheckoutModel::defaultDemoFile(fixture.storage.path()),
                        CheckoutModel::Timing::on(clock), sellers.sellers};

    // The two need each other: the model is built with the sellers, and they can watch it only
    // once it exists.
    LiveCheckouts() { sellers.watch(model); }

    void settle()
    {
        SessionFixture::settle();
        deliverPosted();
    }
    // The clock jumps once by the whole span, then there are two rounds of settling: a wait that
    // ends can send a read, and the answer to that read has to be delivered as well before a test
    // looks.
    void advance(int seconds)
    {
        clock.advance(std::chrono::seconds(seconds));
        settle();
        settle();
    }
};

}  // namespace
#endif

// Qt Test runs each private slot as a test of its own. Each one builds its own clock, store and
// model, so no checkout carries over from one slot to the next.
class CheckoutModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aDemoCheckoutRunsOnDiskFromReadyToSaleComplete();
    void twoQuickPressesSendOneStartAndALostStartIsResolvedWhileShown();
    void aStartTheRuleRefusesSendsNothingAndSaysWhy();
    void busyKeepsTheKeyAndQuotePaidRetiresIt();
    void aTimedOutCancelMakesTheCardUncertainAtOnce();
    void showOlderCheckoutsAsksForTheNextPage();
    void theDemoSectionCardConfirmationAndSheetAreDrawnInLightAndDark();
    void tabOntoTheStartShowsTheSentenceNamingItsAmount();
    void theSectionRereadsWhileSomethingCanChangeAndShowsEachWait();
    void withoutAccessTheSectionShowsOnlyWhyWithSettings();
    void theCardShowsTheSameCheckoutOnDemoDataAsSignedIn();
};

// Two checkouts of one quote, the older first: which one its card shows, by one rule on demo data
// and signed in. Signed in, the newest was shown whatever its state: a newer cancelled one hid an
// older checkout still ready on Register and offered a second checkout of the quote.
void CheckoutModelTests::theCardShowsTheSameCheckoutOnDemoDataAsSignedIn()
{
    // The two states are the server's words, and shown is the id expected on the card, "older" or
    // "newer".
    struct Case {
        const char* older;
        const char* newer;
        const char* shown;
    };
    // The rows spell out the rule: the newest checkout is shown, unless it is cancelled and the
    // older one is not. So "completed" then "cancelled" shows the older, "awaiting_payment" then
    // "completed" the newer, and with both cancelled the newer stays.
    const Case cases[] = {{"awaiting_payment", "cancelled", "older"},
                          {"completed", "cancelled", "older"},
                          {"awaiting_payment", "completed", "newer"},
                          {"completed", "awaiting_payment", "newer"},
                          {"cancelled", "cancelled", "newer"}};
    for (const Case& each : cases) {
        const QByteArray name = QByteArray(each.older) + " then " + each.newer;
        // Created and updated times are the same within each checkout, 15:00 against 15:05, so the
        // two kinds of time agree on which is the older.
        const std::string older = checkoutJson("older", each.older, "2025-03-10T15:00:00Z", true, "2025-03-10T15:00:00Z");
        const std::string newer = checkoutJson("newer", each.newer, "2025-03-10T15:05:00Z", true, "2025-03-10T15:05:00Z");
        {
            // The signed-in half has its own scope, so its model and server are gone before the
            // demo half of the same case begins.
            LiveCheckouts live;
            live.server.shown = newer + "," + older;
            live.model.load("E1");
            live.settle();
            // The name says which row failed, and the check comes first because the next line
            // reads through the result.
            QVERIFY2(live.model.checkout("E1"), name.constData());
            QCOMPARE(live.model.checkout("E1")->id, std::string(each.shown));
        }
        HeldClock clock;
        QTemporaryDir folder;
        const auto file = CheckoutModel::defaultDemoFile(folder.path().toStdString() + "/store");
        DemoCheckouts demo;
        // The same JSON in the same order as the server sent it, so a difference between the
        // halves can come only from how each picks its checkout.
        for (const std::string& json : {newer, older}) {
            RegisterCheckout checkout = RegisterCheckout::fromJson(nlohmann::json::parse(json));
            // The JSON above carries no title, so the demo record gets the one that belongs to its
            // state.
            checkout.stateTitle = RegisterCheckout::title(checkout.state);
            demo.checkouts.push_back(checkout);
        }
        // Written before the model exists, so the load below finds both checkouts on disk.
        demo.save(file);
        DemoSellers sellers;
        CheckoutModel model(demoCheckoutService(), file, CheckoutModel::Timing::on(clock), sellers.sellers);
        sellers.watch(model);
        model.load("E1");
        QVERIFY2(model.checkout("E1"), name.constData());
        QCOMPARE(model.checkout("E1")->id, std::string(each.shown));
    }
}

void CheckoutModelTests::aDemoCheckoutRunsOnDiskFromReadyToSaleComplete()
{
    // jq reads the finished file near the end of this test.
    TARNEL_NEEDS(missingProgram("jq", "jq"));
    HeldClock clock;
    QTemporaryDir folder;
    const auto file = CheckoutModel::defaultDemoFile(folder.path().toStdString() + "/store");
    DemoSellers sellers;
    CheckoutModel model(demoCheckoutService(), file, CheckoutModel::Timing::on(clock), sellers.sellers);
    sellers.watch(model);
    // Connected before the first step, so the count near the end covers the whole run: starting,
    // both checks and the refused cancel together give one status.
    QSignalSpy statuses(&model, &CheckoutModel::status);
    model.load("E1");
    QVERIFY(!model.checkout("E1"));

    // Demo steps are finished when the call returns, so nothing is settled between them. Each
    // check moves the checkout on by one state: ready, then payment received, then complete.
    model.start(quote());
    auto shown = model.checkout("E1");
    QVERIFY(shown);
    QCOMPARE(shown->stateTitle, std::string("Ready on Square Register"));
    QCOMPARE(shown->registerSteps().size(), std::size_t{3});
    model.check(*shown);
    // Asked for again after each step, because the checks below are about the state the model
    // holds now.
    shown = model.checkout("E1");
    QCOMPARE(shown->stateTitle, std::string("Payment received · recording in Zoho"));
    QVERIFY(!shown->canCancel);
    model.cancel(*shown);  // no longer permitted: nothing happens
    QCOMPARE(model.checkout("E1")->state, RegisterCheckout::State::recording);
    model.check(*shown);
    shown = model.checkout("E1");
    QCOMPARE(shown->stateTitle, std::string("Sale complete"));
    const auto progress = shown->progress();
    QCOMPARE(progress.size(), std::size_t{4});
    QVERIFY(std::all_of(progress.begin(), progress.end(), [](const auto& line) { return line.done; }));
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(statuses.at(0).at(0).value<std::string>(), std::string("Demo sale for quote QT-1 recorded"));

    // The file is the demo's, readable by another model and by jq.
    const std::string state = commandOutput("jq -r '.checkouts[0].state' '" + file.string() + "'");
    QCOMPARE(QString::fromStdString(state).trimmed(), QString("completed"));
    DemoSellers againSellers;
    // A second model with nothing in memory finds the sale complete, which shows that the state
    // came from the file and not from the first model.
    CheckoutModel again(demoCheckoutService(), file, CheckoutModel::Timing::on(clock), againSellers.sellers);
    againSellers.watch(again);
    again.load("E1");
    QVERIFY(again.checkout("E1"));
    QCOMPARE(again.checkout("E1")->state, RegisterCheckout::State::completed);
}

void CheckoutModelTests::twoQuickPressesSendOneStartAndALostStartIsResolvedWhileShown()
{
    LiveCheckouts live;
    live.model.load("E1");
    live.settle();
    // Whether checkout is live is known once a read has answered; here the first read said true
    // with an empty list.
    QCOMPARE(live.model.live(), std::optional<bool>(true));
    QVERIFY(!live.model.checkout("E1"));

    // The gate keeps the first start unanswered at the server, so the second press falls while the
    // first is still under way.
    auto gate = std::make_shared<Gate>();
    Answer late = Answer::json(504, R"({"error":"Gateway time-out"})");
    late.holdUntil = gate;
    live.server.starts = {late};
    live.model.start(quote());
    live.model.start(quote());
    // A start is marked busy under "new:" and the quote's id, as the quote has no checkout of its
    // own yet.
    QVERIFY(live.model.isBusy("new:E1"));
    // The request has to be at the server before the gate opens, or the count below would prove
    // nothing about the second press.
    QVERIFY(reached(gate));
    gate->open();
    live.settle();
    QCOMPARE(live.server.keys.size(), std::size_t{1});
    // The answer was lost: the key stays, the status is asked at once and the card turns uncertain.
    QCOMPARE(live.server.statusReads, 1);
    QCOMPARE(live.model.startWait("E1"), std::optional(CheckoutModel::StartWait::preparing));
    QVERIFY(live.model.notice("E1"));
    // The waits double from 3 seconds: 3, 6, then 12, so these reads fall 3, 9 and 21 seconds
    // after the first one.
    live.advance(3);
    QCOMPARE(live.server.statusReads, 2);
    live.advance(6);
    QCOMPARE(live.server.statusReads, 3);
    // Shown again (the section re-reads): the next wait of 12 seconds ends in a read.
    live.model.load("E1");
    live.settle();
    QCOMPARE(live.server.statusReads, 3);
    live.advance(12);
    QCOMPARE(live.server.statusReads, 4);
    // Not shown for more than 15 seconds: no read, until the quote is loaded again.
    live.advance(24);
    // When this wait ends, 12 + 24 = 36 seconds have passed since the last load, well over the 15
    // that still count as shown.
    QCOMPARE(live.server.statusReads, 4);
    live.model.load("E1");
    live.settle();
    QCOMPARE(live.server.statusReads, 5);
    // Ten minutes on: the resolution stalls, and Check again asks at once.
    live.advance(48);
    live.clock.advance(std::chrono::seconds(600));
    live.model.load("E1");
    live.settle();
    QCOMPARE(live.model.startWait("E1"), std::optional(CheckoutModel::StartWait::stalled));
    // The loads and the long wait may have read on their own, so what is checked is the one read
    // that Check again adds.
    const int before = live.server.statusReads;
    live.model.checkAgain("E1");
    live.settle();
    QCOMPARE(live.server.statusReads, before + 1);

    // The server has the checkout: it shows, and the next start makes a new key.
    live.server.startState = "none";
    live.server.shown = checkoutJson("c1", "awaiting_payment", "2025-03-10T15:00:00Z");
    live.advance(3);
    live.model.load("E1");
    live.settle();
    QVERIFY(live.model.checkout("E1"));
    QVERIFY(!live.model.startWait("E1"));
    QVERIFY(!live.model.isUncertain("E1"));
}

// The start refuses what the card refuses, for any caller: an invoiced quote, and a quote whose own
// checkout is open, send nothing and say why.
void CheckoutModelTests::aStartTheRuleRefusesSendsNothingAndSaysWhy()
{
    LiveCheckouts live;
    live.model.load("E1");
    live.settle();
    // Refused from the record itself, with no request: the key list stays empty.
    DocumentRecord invoiced = quote();
    invoiced.status = "Invoiced";
    live.model.start(invoiced);
    live.settle();
    QCOMPARE(live.server.keys.size(), std::size_t{0});
    QCOMPARE(live.model.notice("E1"), std::optional<std::string>("QT-1 is already invoiced, so it isn't checked out "
                                                                 "as a quote. Take its payment on the invoice."));

    // The second refusal rests on what the model has read, so the open checkout must be loaded
    // before the start. The quote passed then is a plain "sent" one, which leaves the open
    // checkout as the reason.
    live.server.shown = checkoutJson("c1", "awaiting_payment", "2025-03-10T15:00:00Z");
    live.model.load("E1");
    live.settle();
    QVERIFY(live.model.checkout("E1"));
    live.model.start(quote());
    live.settle();
    QCOMPARE(live.server.keys.size(), std::size_t{0});
    // A missing notice becomes an empty string and fails the check. Just the opening is compared,
    // as the sentence goes on in brackets.
    QVERIFY(live.model.notice("E1").value_or("").starts_with("QT-1 already has its own checkout on Square Register ("));
}

void CheckoutModelTests::busyKeepsTheKeyAndQuotePaidRetiresIt()
{
    LiveCheckouts live;
    live.model.load("E1");
    live.settle();
    // Three starts, three definite answers. After "busy" the next start repeats the key; after
    // "quote_paid" the following one has a new key. So the keys run A, A, B.
    live.server.starts = {Answer::json(409, R"({"error":"Busy","code":"busy"})"),
                          Answer::json(409, R"({"error":"Nothing is left to collect on QT-1.","code":"quote_paid"})"),
                          Answer::json(409, R"({"error":"Nothing is left to collect on QT-1.","code":"quote_paid"})")};
    live.model.start(quote());
    live.settle();
    // For "busy" the model shows its own sentence in place of the server's short "Busy"; for
    // "quote_paid" below, the server's sentence is shown as it came.
    QCOMPARE(live.model.notice("E1"), std::optional<std::string>(
                                          "Another Checkout of this quote is being prepared right now. Wait a moment, "
                                          "then choose Checkout again."));
    live.model.start(quote());
    live.settle();
    QCOMPARE(QString::fromStdString(live.model.notice("E1").value_or("")),
             QString("Nothing is left to collect on QT-1."));
    live.model.start(quote());
    live.settle();
    QCOMPARE(live.server.keys.size(), std::size_t{3});
    QCOMPARE(live.server.keys[0], live.server.keys[1]);
    QVERIFY(live.server.keys[2] != live.server.keys[1]);
    // A 409 is an answer, unlike a 504, so the outcome is known and the card is not left in doubt.
    QVERIFY(!live.model.isUncertain("E1"));
}

void CheckoutModelTests::aTimedOutCancelMakesTheCardUncertainAtOnce()
{
    LiveCheckouts live;
    live.server.shown = checkoutJson("c1", "awaiting_payment", "2025-03-10T15:00:00Z");
    live.model.load("E1");
    live.settle();
    const auto shown = live.model.checkout("E1");
    QVERIFY(shown);
    QVERIFY(!live.model.registerStale("E1"));
    // The second press comes before anything is settled, while the first is still unanswered, and
    // so one action reaches the server.
    live.model.cancel(*shown);
    live.model.cancel(*shown);
    live.settle();
    QCOMPARE(live.server.actions, 1);
    QVERIFY(live.model.isUncertain("E1"));
    // An unanswered cancel may have gone through, so the steps on Register stop counting as
    // current without any delay.
    QVERIFY(live.model.registerStale("E1"));
    QVERIFY(live.model.notice("E1"));

    // A later read settles it; a failed read hides the steps only 30 seconds after that.
    live.model.load("E1");
    live.settle();
    QVERIFY(!live.model.isUncertain("E1"));
    // Replaces the whole script for this path, so the status reads and older pages would fail from
    // here on too.
    live.server.server.answerWith("GET", checkoutsPath,
                                  [](const ReceivedRequest&) { return Answer::json(500, R"({"error":"Down"})"); });
    live.model.load("E1");
    live.settle();
    QVERIFY(live.model.isUncertain("E1"));
    QVERIFY(!live.model.registerStale("E1"));
    // The limit itself still passes: at 30 seconds since the good read the steps are shown, and at
    // 31 they are not.
    live.clock.advance(std::chrono::seconds(30));
    QVERIFY(!live.model.registerStale("E1"));
    live.clock.advance(std::chrono::seconds(1));
    QVERIFY(live.model.registerStale("E1"));
}

void CheckoutModelTests::showOlderCheckoutsAsksForTheNextPage()
{
    LiveCheckouts live;
    live.server.shown = checkoutJson("c1", "completed", "2025-03-10T15:00:00Z");
    live.model.showList();
    live.model.loadList();  // queued behind the first read
    // Two rounds: the first lets the opening read finish, the second the one queued behind it.
    live.settle();
    live.settle();
    QCOMPARE(live.server.reads, 2);
    QVERIFY(live.model.list());
    // The same checkout came in both reads and is listed once, since a fresh first page replaces
    // the list.
    QCOMPARE(live.model.list()->checkouts.size(), std::size_t{1});
    live.model.loadMore();
    live.settle();
    QCOMPARE(live.server.befores, std::vector<std::string>{"20"});
    // The older page is added to what is there, c1 and then c0, and the rows follow the list.
    QCOMPARE(live.model.list()->checkouts.size(), std::size_t{2});
    QCOMPARE(live.model.listRows()->rowCount(), 2);
}

// Tab onto a quote's "Checkout on Square Register", in the panel at its own size, brings the sentence
// under it that names what it collects into sight with it.
void CheckoutModelTests::tabOntoTheStartShowsTheSentenceNamingItsAmount()
{
    // Lower than the 900 of the gallery test, so that being in sight is a real question here.
    DemoPanelView panel(ThemeScheme::light, QSize(940, 590));
    QVERIFY(viewShown(panel.view));
    QQuickItem* start = panel.quoteCheckoutStart();
    QVERIFY(start);
    QQuickItem* sentence = findNamedItem(panel.view.contentItem(), QLatin1String("startExplanation"));
    QQuickItem* scroll = findNamedItem(panel.view.contentItem(), QLatin1String("documentDetailScroll"));
    QVERIFY(sentence && scroll);
    QVERIFY(sentence->property("text").toString().contains(QStringLiteral("$597.00")));
    // Stops as soon as the button has the focus. The bound of 60 turns a button that Tab can't
    // reach into a failed check instead of an endless loop.
    for (int tabs = 0; tabs < 60 && !start->hasActiveFocus(); ++tabs) QTest::keyClick(&panel.view, Qt::Key_Tab);
    QVERIFY(start->hasActiveFocus());
    // The places measured below must be those after the focus has moved the scroll, so frames are
    // awaited first.
    QVERIFY(waitForFrame(panel.view));
    QVERIFY(waitForFrame(panel.view));
    // The scroll area and both items are measured in scene coordinates, so their rectangles can be
    // compared whatever the scroll position.
    const QRectF sight = scroll->mapRectToScene(QRectF(0, 0, scroll->width(), scroll->height()));
    for (const QQuickItem* shown : {start, sentence}) {
        const QRectF placed = shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height()));
        // The whole rectangle must lie inside, so a sentence cut off at the edge fails, and the
        // message gives the places that did not fit.
        QVERIFY2(sight.contains(placed), qPrintable(QStringLiteral("%1 at %2–%3 of %4–%5")
                                                        .arg(shown->objectName())
                                                        .arg(placed.top())
                                                        .arg(placed.bottom())
                                                        .arg(sight.top())
                                                        .arg(sight.bottom())));
    }
}

void CheckoutModelTests::theDemoSectionCardConfirmationAndSheetAreDrawnInLightAndDark()
{
    // Saving an image does not create its folder.
    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/checkout"));
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        // A new panel for each scheme, so the second pass begins again at "start" and not at the
        // first pass's completed sale.
        DemoPanelView panel(scheme, QSize(940, 900));
        QVERIFY(viewShown(panel.view));
        AppModel& model = panel.model;
        QQuickItem* root = panel.view.contentItem();
        const auto named = [root](const char* name) { return findNamedItem(root, QLatin1String(name)); };
        const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        // `readable`: the texts of the part read at 4.5:1 on their ground (not under a sheet's dimming).
        const auto render = [&](const char* name, const char* part, bool readable = true) {
            QQuickItem* section = named(part);
            QQuickItem* scroll = named("documentDetailScroll");
            // Measured within the scrolled content, so the result does not depend on where the
            // view stands now. The part then lands 20 pixels below the top; one at 12 would give
            // -8, which is held at 0.
            const QPointF inBody =
                section->mapToItem(scroll->property("contentItem").value<QQuickItem*>(), QPointF());
            scroll->setProperty("contentY", std::max(0.0, inBody.y() - 20));
            QVERIFY(waitForFrame(panel.view));
            const QImage image = panel.view.grabWindow();
            // Saved before the contrast is judged, so a failure leaves its picture to look at.
            QVERIFY(image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/checkout/") + name + suffix +
                               QStringLiteral(".png")));
            const QStringList faint = readable ? faintTexts(section, image) : QStringList();
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(", ")));
        };

        model.switchMode(SearchMode::quotes);
        QTRY_VERIFY(model.activeDocument()->selected());
        // Copied, as the id and number are needed long after this, for the kept checkout and for
        // the toast.
        const std::string quoteID = model.activeDocument()->selected()->id;
        const std::string number = model.activeDocument()->selected()->number;
        QTRY_VERIFY(named("checkoutSection") && named("checkoutSection")->isVisible());
        auto* view = named("checkoutSection")->property("view").value<CheckoutSectionView*>();
        QVERIFY(view);
        QCOMPARE(view->situation(), QString("start"));
        QCOMPARE(named("startCheckoutButton")->property("text").toString(), QString("Checkout on Square Register"));
        render("start", "checkoutSection");

        clickInDocumentDetail(panel.view, *named("startCheckoutButton"));
        QTRY_COMPARE(view->situation(), QString("card"));
        QCOMPARE(view->badgeTitle(), QString("Ready on Square Register"));
        QCOMPARE(view->steps().size(), 3);
        QCOMPARE(view->stepsHint(), QString("In the demo, Check payment pretends the customer paid by card."));
        render("ready", "checkoutSection");

        clickInDocumentDetail(panel.view, *named("cancelCheckoutButton"));
        QTRY_VERIFY(named("cancelCheckoutConfirmation")->isVisible());
        // The confirmation dims what lies behind it, so the contrast check is left out for this
        // picture.
        render("cancel-confirmation", "checkoutSection", false);
        // Escape answers the question with no: the checkout must still be awaiting payment
        // afterwards.
        QTest::keyClick(&panel.view, Qt::Key_Escape);
        QTRY_VERIFY(!named("cancelCheckoutConfirmation")->isVisible());
        QCOMPARE(model.sales().checkouts().checkout(quoteID)->state, RegisterCheckout::State::awaitingPayment);
        // Kept, the question gives the keys to the control that asked it, clicked or not.
        QTRY_VERIFY(named("cancelCheckoutButton")->hasActiveFocus());
        QVERIFY(waitForFrame(panel.view));

        // The first check takes the demo payment and leaves it to be recorded. From then on
        // cancelling is gone, and the same button, under its new title, finishes the sale on the
        // second click.
        clickInDocumentDetail(panel.view, *named("checkPaymentButton"));
        QTRY_COMPARE(view->checkTitle(), QString("Refresh & resume"));
        QVERIFY(!named("cancelCheckoutButton")->isVisible());
        // The keys the hidden "Cancel checkout…" had go on to the card's other control.
        QTRY_COMPARE(panel.view.activeFocusItem(), named("checkPaymentButton"));
        // The card has just changed its layout, so a frame is drawn before the next click aims at
        // the button.
        QVERIFY(waitForFrame(panel.view));
        clickInDocumentDetail(panel.view, *named("checkPaymentButton"));
        QTRY_COMPARE(view->badgeTitle(), QString("Sale complete"));
        QCOMPARE(view->progressDone(), (QList<bool>{true, true, true, true}));
        QCOMPARE(model.toast().text(), std::optional<std::string>("Demo sale for quote " + number + " recorded"));
        QVERIFY(!view->showsCancel());
        render("complete", "checkoutSection");

        clickInDocumentDetail(panel.view, *named("allCheckoutsButton"));
        QTRY_VERIFY(named("checkoutListSheet")->isVisible());
        QTRY_COMPARE(model.sales().checkouts().listRows()->rowCount(), 1);
        QVERIFY(waitForFrame(panel.view));
        QVERIFY(panel.view.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/checkout/sheet") + suffix +
                                             QStringLiteral(".png")));
        QTest::keyClick(&panel.view, Qt::Key_Escape);
        QTRY_VERIFY(!model.sales().checkouts().listShown());
    }
}

void CheckoutModelTests::theSectionRereadsWhileSomethingCanChangeAndShowsEachWait()
{
    LiveCheckouts live;
    DocumentModel documents(DocumentKind::quotes, live.fixture.storage.path() / "documents", live.clock);
    // The root passes on the section's view as a property of its own, so the test can read the
    // same object that the drawn section uses.
    static const QByteArray qml = R"(
import QtQuick
import Tarnel
Rectangle {
    id: root
    required property CheckoutModel checkouts
    required property DocumentModel documents
    readonly property CheckoutSectionView view: section.view
    width: 600
    height: 520
    color: Theme.colors.surface
    CheckoutSection {
        id: section
        objectName: "checkoutSection"
        x: 20
        y: 10
        width: 560
        checkouts: root.checkouts
        documents: root.documents
    }
}
)";
    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/checkout"));
    // Declared after both models, so the scene that points at them is taken down before they are.
    ViewHarness harness(qml, {{"checkouts", QVariant::fromValue(&live.model)},
                              {"documents", QVariant::fromValue(&documents)}});
    QVERIFY(harness.ready());
    auto* view = harness.view().rootObject()->property("view").value<CheckoutSectionView*>();
    QVERIFY(view);
    const auto render = [&](const char* name) {
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            harness.show(scheme);
            harness.draw(QStringLiteral("checkout"),
                         QString::fromLatin1(name) +
                             (scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QStringLiteral("-light")));
        }
    };

    // On screen: read at once; liveness unknown until the answer.
    documents.select(quote());
    // Checked before anything is settled, while the first read has no answer yet.
    QCOMPARE(view->situation(), QString("checkingLive"));
    render("checking-live");
    live.settle();
    QCOMPARE(live.server.reads, 1);
    QCOMPARE(view->situation(), QString("start"));
    // The server's name is a proper name in every sentence.
    QVERIFY2(view->startExplanation().contains(QStringLiteral("Square Register, and the Planwright then accepts")),
             qPrintable(view->startExplanation()));
    // A section on screen reads again after 5 seconds.
    live.advance(5);
    QCOMPARE(live.server.reads, 2);

    // A failed read without a card: Checkout waits.
    live.server.server.answerWith("GET", checkoutsPath,
                                  [](const ReceivedRequest&) { return Answer::json(500, R"({"error":"Down"})"); });
    live.advance(5);
    QCOMPARE(view->situation(), QString("uncertain"));
    QVERIFY(!view->notice().isEmpty());
    render("uncertain");

    // A completed sale is shown and not read again.
    int reads = 0;
    live.server.server.answerWith("GET", checkoutsPath, [&reads](const ReceivedRequest&) {
        ++reads;
        return Answer::json(200, R"({"live":true,"checkouts":[)" +
                                     checkoutJson("c9", "completed", "2025-03-10T16:00:00Z", false) + "]}");
    });
    // The uncertain section goes on reading, so a good answer brings the card back with nobody
    // pressing anything.
    live.advance(5);
    QCOMPARE(view->situation(), QString("card"));
    QCOMPARE(view->badgeTitle(), QString("Sale complete"));
    // Taken after the completed sale has arrived; two more spans of 5 seconds must leave it
    // unchanged.
    const int seen = reads;
    live.advance(5);
    live.advance(5);
    QCOMPARE(reads, seen);
    render("complete-live");

    // Checkout switched off at the server.
    DocumentRecord other = quote("E2", "QT-2");
    live.server.server.answerWith("GET", checkoutsPath,
                                  [](const ReceivedRequest&) { return Answer::json(200, R"({"live":false,"checkouts":[]})"); });
    documents.select(other);
    live.settle();
    QCOMPARE(view->situation(), QString("notLive"));
    QCOMPARE(view->situationText(), QString("In-person checkout isn't live on the Planwright yet."));
    render("not-live");

    // A start whose answer was lost, about which the server knows nothing: the quote is held.
    live.server.server.answerWith("GET", checkoutsPath, [](const ReceivedRequest& request) {
        // An empty object has no "start" in it, which is how a server that knows nothing of the
        // key answers here.
        for (const auto& [name, value] : request.queryItems())
            if (name == "operationKey") return Answer::json(200, "{}");
        return Answer::json(200, R"({"live":true,"checkouts":[]})");
    });
    // The last read said checkout was not live, so it is read again before a start can be offered.
    live.model.load("E2");
    live.settle();
    QCOMPARE(view->situation(), QString("start"));
    // No start answer is queued, so this one gets the 504. The first round of settling brings
    // that, and the second the status read that follows it.
    view->start();
    live.settle();
    live.settle();
    QCOMPARE(view->situation(), QString("waiting"));
    QVERIFY(view->situationText().startsWith("The last Checkout from here got no answer and may still be under way"));
    // The server knows nothing of this start, and the section offers no Check again for it.
    QVERIFY(!view->showsCheckAgain());
    render("waiting-held");
}

void CheckoutModelTests::withoutAccessTheSectionShowsOnlyWhyWithSettings()
{
    HeldClock clock;
    QTemporaryDir folder;
    // Begins as the demo service and replaces three of its functions: it is no longer a demo, it
    // has a sign-in key, and it gives a reason why it can't be used.
    CheckoutService service = demoCheckoutService();
    service.isDemo = [] { return false; };
    service.signInKey = [] { return std::string("A|B"); };
    service.message = [] { return std::optional<std::string>("Sign in to Brimmoral in Settings first."); };
    DemoSellers sellers;
    CheckoutModel model(service, CheckoutModel::defaultDemoFile(folder.path().toStdString()),
                        CheckoutModel::Timing::on(clock), sellers.sellers);
    sellers.watch(model);
    DocumentModel documents(DocumentKind::quotes, folder.path().toStdString() + "/documents", clock);
    // Declared after the two models it points at, so it goes before them.
    CheckoutSectionView view;
    view.setCheckouts(&model);
    view.setDocuments(&documents);
    view.setActive(true);
    documents.select(quote());
    // Nothing has to be settled: the reason is there as soon as the quote is selected.
    QCOMPARE(view.situation(), QString("message"));
    QCOMPARE(view.message(), QString("Sign in to Brimmoral in Settings first."));
    QVERIFY(view.showsSettings());
    QVERIFY(!view.showsAllCheckouts());
    // The list and the start give the same reason as the section, so no way in is left without an
    // explanation.
    model.showList();
    QVERIFY(!model.list());
    QCOMPARE(model.listNotice(), QString("Sign in to Brimmoral in Settings first."));
    model.start(quote());
    QCOMPARE(model.notice("E1"), std::optional<std::string>("Sign in to Brimmoral in Settings first."));
    // Off screen, the section's wait ends before the clock goes.
    view.setActive(false);
    deliverPosted();
}

TARNEL_TEST_SUITE(CheckoutModelTests);

}  // namespace tarnel::testing

#include "CheckoutModelTests.moc"
