// The sales-order model through the session's service against the loopback Planwright playing
// "/api/tarnel/sales-orders", with answers held and released in a chosen order.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "SessionTestSupport.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/salesorders/SalesOrderModel.h"
#include "app/models/session/SalesOrderService.h"
#include "core/salesorders/SalesOrderDay.h"
#include "support/HeldClock.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>
#endif

#include <QTest>

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

constexpr const char* ordersPath = "/api/tarnel/sales-orders";

// The defaults describe a quote that can be submitted: ready, with a fingerprint and no checks. A
// test changes only the fields its case depends on.
struct ViewFields {
    std::string state = "ready";
    std::string fingerprint = "f-1";
    nlohmann::json checks = nlohmann::json::array();
    // Empty means no order was made, and the JSON then has no "salesOrder" object at all.
    std::string salesOrderNumber;
    bool canOverride = false;
};

nlohmann::json viewJson(const std::string& id, const ViewFields& fields = {})
{
    nlohmann::json view = {{"estimateId", id},
                           {"organizationId", "200"},
                           {"estimateNumber", "QT-" + id},
                           {"customerName", "Ada Wren"},
                           {"state", fields.state},
                           {"canOverride", fields.canOverride},
                           {"result", {{"checks", fields.checks}, {"fingerprint", fields.fingerprint}}}};
    // The order's ID is fixed at 900, so only the number tells one made order from another. An
    // empty number leaves the key out instead of sending a null.
    if (!fields.salesOrderNumber.empty()) view["salesOrder"] = {{"id", "900"}, {"number", fields.salesOrderNumber}};
    return view;
}

// An answer with a status other than 200 carries both an error sentence and the view. A refusal
// built this way, such as a 409, lets a test see that the sentence becomes the notice and that the
// view is stored as well.
Answer viewAnswer(const std::string& id, const ViewFields& fields = {}, int status = 200)
{
    nlohmann::json body = {{"salesOrder", viewJson(id, fields)}};
    if (status != 200) body["error"] = "Stock changed.";
    return Answer::json(status, body.dump());
}

// The number SO-77 is the one the toast's text is compared with, so the two change together.
Answer submittedAnswer(const std::string& id)
{
    ViewFields fields;
    fields.state = "submitted";
    fields.salesOrderNumber = "SO-77";
    return viewAnswer(id, fields);
}

// The title repeats the ID. An empty `fix` leaves the key out, so the check offers none, and a
// check is not overridable unless a test says so.
nlohmann::json checkJson(const std::string& id, const std::string& level, const std::string& fix = {},
                         bool overridable = false)
{
    nlohmann::json check = {{"id", id},           {"level", level},  {"title", id}, {"summary", "Look."},
                            {"detail", nlohmann::json::array()}, {"overridable", overridable}};
    if (!fix.empty()) check["fix"] = fix;
    return check;
}

// The bodies come in the order the server received them. Reads of the pipeline use the same path
// with GET and are left out. A test that opens a quote first finds that request at index 0 and the
// action it is about at index 1.
std::vector<nlohmann::json> bodiesSent(const LoopbackServer& server)
{
    std::vector<nlohmann::json> bodies;
    for (const ReceivedRequest& request : server.requests())
        if (request.method == "POST" && request.path == ordersPath) bodies.push_back(request.json());
    return bodies;
}

// The session's service on the loopback Planwright, signed in with organization 200.
struct LiveOrders {
    // The order of these members matters: the session is taken from the fixture, and the model is
    // built on the session and the clock. The model comes last, so it is also destroyed first,
    // while what it refers to still exists.
    HeldClock clock;
    SessionFixture fixture;
    PlanwrightPaymentModel& session = editingSession(fixture);
    SalesOrderModel model{salesOrderService(session), clock};

    LoopbackServer& server() { return fixture.server; }
    // `held`: the workers waiting on a held answer, which the settling does not wait for.
    void settle(int held = 0)
    {
        // There are two rounds because delivering posted calls can start new work on the workers.
        // The second round waits for that work and delivers what it posted.
        SessionFixture::settleAround(held);
        deliverPosted();
        SessionFixture::settleAround(held);
        deliverPosted();
    }
    // Opens the quote with the answer given.
    SalesOrderModel::Result opened(const std::string& id, Answer answer)
    {
        server().on("POST", ordersPath, std::move(answer));
        auto done = finish(model.open(id));
        // Two layers are folded into one here. The outer value is missing if the task gave
        // nothing, and the inner one is empty if the model ended without a view. Both come back as
        // nullopt.
        return done.value ? *done.value : std::nullopt;
    }
    // The gate is tied to the answer passed in, so call this before handing the answer to the
    // server. The copy the server gets must already be the held one.
    std::shared_ptr<Gate> held(Answer& answer) { return fixture.hold(answer); }
    // Quote 11 opened, ready to submit, with the answer to its submission held at the gate returned.
    std::shared_ptr<Gate> openedWithHeldSubmission()
    {
        // QVERIFY returns from its function without a value, so it cannot be used in a helper that
        // returns a gate. The warning names the cause before the test's own checks fail.
        if (!opened("11", viewAnswer("11"))) qWarning("Quote 11 did not open.");
        Answer made = submittedAnswer("11");
        auto gate = held(made);
        // This replaces the answer used for the opening, so it may be set only after the quote is
        // open. Otherwise the opening itself would wait at the gate.
        server().on("POST", ordersPath, made);
        return gate;
    }
};

}  // namespace
#endif

class SalesOrderModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openingStoresTheViewAndAFailureLeavesANotice();
    void twoQuickSubmitsSendOneRequestAndTheMadeOrderIsToasted();
    void aFindAnsweredAfterASubmitKeepsTheSubmittedView();
    void aDroppedSubmitTurnsSubmitOffAndReadsTheQuoteAgain();
    void aRefusalStoresItsViewAndAForbiddenOverrideWithdrawsTheOffer();
    void choicesAreCheckedAgainstTheViewBeforeSending();
    void acknowledgingSendsTheWholeListAndOnlyForWarnings();
    void thePipelineMergesNewerViewsAndReadsOlderOnesAgain();
    void aSignInChangeDropsAnswersAndShowsNoToast();
    void withoutAccessEveryActionSetsTheSessionsMessage();
    void findOpensTheQuoteOnlyIfTheSheetDidNotMove();
    void theApplicationModelOwnsTheModelAndToastsItsStatus();
};

void SalesOrderModelTests::openingStoresTheViewAndAFailureLeavesANotice()
{
    LiveOrders live;
    QSignalSpy changed(&live.model, &SalesOrderModel::changed);
    const auto view = live.opened("11", viewAnswer("11"));
    QVERIFY(view);
    QCOMPARE(view->estimateNumber, std::string("QT-11"));
    QCOMPARE(live.model.view("11")->estimateID, std::string("11"));
    // The first request of a new model is kept under stamp 1. Stamps order the views, which is how
    // a late answer is told from a newer one.
    QCOMPARE(live.model.keptFrom().at("11"), std::int64_t{1});
    QVERIFY(live.model.busy().empty());
    // Only the fact of a signal is checked, not how many were sent, so the model may announce its
    // busy state and the view separately.
    QVERIFY(changed.count() > 0);
    // The whole body is compared, so a key too many fails the test just as a missing one does.
    QVERIFY(bodiesSent(live.server()).at(0) == nlohmann::json({{"organizationId", "200"}, {"action", "open"}, {"estimateId", "11"}}));

    // An answer about another quote fails with its sentence and keeps the held view.
    live.server().on("POST", ordersPath, viewAnswer("12"));
    // The request is for quote 11 and the answer's view is for 12. The model compares the two, so
    // a mixed-up answer cannot replace the view held for 11.
    QVERIFY(!finish(live.model.recheck("11")).value->has_value());
    QCOMPARE(live.model.notices().at("11"), std::string("The Planwright answered about another quote. Try again."));
    QVERIFY(live.model.view("11"));
    // The next request clears the notice as it starts.
    live.server().on("POST", ordersPath, viewAnswer("11"));
    QVERIFY(finish(live.model.recheck("11")).value->has_value());
    QVERIFY(!live.model.notices().count("11"));
}

void SalesOrderModelTests::twoQuickSubmitsSendOneRequestAndTheMadeOrderIsToasted()
{
    LiveOrders live;
    auto gate = live.openedWithHeldSubmission();
    QSignalSpy status(&live.model, &SalesOrderModel::status);
    auto first = live.model.submit("11");
    // This is read straight after the call, before any event is processed. The quote must be
    // marked busy within `submit` itself, as a mark set later would let the second call through.
    QCOMPARE(live.model.busy().at("11"), std::string(SalesOrderModel::submitting));
    // The second submission ends while the first still waits at its gate, so it cannot have waited
    // for the first one's result.
    auto second = finish(live.model.submit("11"));
    QVERIFY(second.ended && !second.value->has_value());
    // The request must have arrived at the server before the gate opens, so that the answer was
    // truly outstanding during the second call.
    QVERIFY(reached(gate));
    gate->open();
    auto done = finish(std::move(first));
    QVERIFY(done.value && *done.value);
    QVERIFY((*done.value)->isSubmitted());
    // One body is the opening and one the submission. A second submission would make it three.
    QCOMPARE(bodiesSent(live.server()).size(), std::size_t{2});
    // The fingerprint f-1 comes from the view held since the opening. It names the state of the
    // quote that the user saw when submitting.
    QVERIFY(bodiesSent(live.server()).at(1) == nlohmann::json({{"organizationId", "200"}, {"action", "submit"}, {"estimateId", "11"},
                             {"fingerprint", "f-1"}, {"acknowledged", nlohmann::json::array()}}));
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).value<std::string>(), std::string("Sales order SO-77 made in Zoho Books"));
    // A submitted quote offers no submission.
    QVERIFY(!finish(live.model.submit("11")).value->has_value());
    // The count is still two, so the refused submission never left the model.
    QCOMPARE(bodiesSent(live.server()).size(), std::size_t{2});
}

void SalesOrderModelTests::aFindAnsweredAfterASubmitKeepsTheSubmittedView()
{
    LiveOrders live;
    QVERIFY(live.opened("11", viewAnswer("11")));
    Answer found = viewAnswer("11");
    auto findGate = live.held(found);
    // The answers are handed out in order, the held one to the first POST and the submitted one to
    // the second. The find must therefore reach the server before the submission is sent, which
    // the wait on its gate ensures.
    live.server().on("POST", ordersPath, {found, submittedAnswer("11")});
    auto finding = live.model.find("qt-11");
    // A find is busy under the key "find" and not under a quote's ID, because the quote is not
    // known yet. That is why quote 11 can still be submitted while the find runs.
    QCOMPARE(live.model.busy().at("find"), std::string(SalesOrderModel::finding));
    QVERIFY(reached(findGate));
    auto submitted = finish(live.model.submit("11"));
    QVERIFY(submitted.value && (*submitted.value)->isSubmitted());
    findGate->open();
    auto done = finish(std::move(finding));
    QVERIFY(done.value && *done.value);
    // The server's answer to the find said "ready", but the caller gets the submitted view. The
    // find started before the submission, so its view is the older one and must not bring Submit
    // back.
    QVERIFY((*done.value)->isSubmitted());
    QVERIFY(live.model.view("11")->isSubmitted());
}

void SalesOrderModelTests::aDroppedSubmitTurnsSubmitOffAndReadsTheQuoteAgain()
{
    LiveOrders live;
    QVERIFY(live.opened("11", viewAnswer("11")));
    QVERIFY(live.model.view("11")->canSubmit());
    Answer cut = submittedAnswer("11");
    // The answer breaks off on its way, so the model cannot tell whether the order was made.
    // Submitting again could make a second one, and the quote has to be read first.
    cut.dropAfter = 4;
    // The second answer serves the read that the model starts by itself after the broken one. The
    // test makes no call for it.
    live.server().on("POST", ordersPath, {cut, submittedAnswer("11")});
    auto done = finish(live.model.submit("11"));
    QVERIFY(done.ended && !done.value->has_value());
    // The held view lost its fingerprint at once, and the quote is being read again (which clears
    // the notice as it starts); Submit is off meanwhile.
    QCOMPARE(live.model.busy().at("11"), std::string(SalesOrderModel::checking));
    QVERIFY(!live.model.view("11")->canSubmit());
    QCOMPARE(live.model.view("11")->blockedBy(), std::optional<std::string>("Check again first"));
    // This attempt is made while the read is under way. The three bodies counted below are the
    // opening, the cut submission and the read, so this one added none.
    QVERIFY(!finish(live.model.submit("11")).value->has_value());
    live.settle();
    // Both conditions are needed, because the model could be idle for a moment before the read is
    // counted.
    QVERIFY(QTest::qWaitFor([&] { return live.model.busy().empty() && bodiesSent(live.server()).size() == 3; }));
    // The read that followed shows the server's state.
    QVERIFY(bodiesSent(live.server()).at(2).at("action") == nlohmann::json("open"));
    QVERIFY(live.model.view("11")->isSubmitted());
    // The quote is no longer listed for another read once that read was answered, so it is not
    // read again and again.
    QVERIFY(live.model.reopen().empty());

    // A definite refusal leaves the held view as it is.
    LiveOrders other;
    QVERIFY(other.opened("11", viewAnswer("11")));
    // A 409 with only a sentence is a complete answer: no order was made. The fingerprint stays,
    // Submit stays on and no further read is asked for, unlike after the cut answer above.
    other.server().on("POST", ordersPath, Answer::json(409, R"({"error":"Not now."})"));
    QVERIFY(!finish(other.model.submit("11")).value->has_value());
    QCOMPARE(other.model.notices().at("11"), std::string("Not now."));
    QVERIFY(other.model.view("11")->canSubmit());
    QVERIFY(other.model.reopen().empty());
}

void SalesOrderModelTests::aRefusalStoresItsViewAndAForbiddenOverrideWithdrawsTheOffer()
{
    LiveOrders live;
    ViewFields blocked;
    blocked.state = "blocked";
    blocked.canOverride = true;
    // The check is overridable and the view says that this user may override. The model needs both
    // before it sends anything. `array()` makes the single check a list beyond doubt.
    blocked.checks = nlohmann::json::array({checkJson("stockBase", "error", "", true)});
    QVERIFY(live.opened("11", viewAnswer("11", blocked)));
    ViewFields refusedFields = blocked;
    refusedFields.fingerprint = "f-2";
    // The first override is refused with a newer view, the second with a sentence alone. The two
    // cases differ in what the model can store.
    live.server().on("POST", ordersPath,
                     {viewAnswer("11", refusedFields, 409), Answer::json(403, R"({"error":"Managers only."})")});
    QVERIFY(!finish(live.model.override("11", "stockBase", "Ordered from the maker")).value->has_value());
    QCOMPARE(live.model.notices().at("11"), std::string("Stock changed."));
    // The call gave no view back, yet the refusal's view replaced the held one: f-1 became f-2.
    // The next action then works from what the server last saw.
    QCOMPARE(live.model.view("11")->fingerprint, std::string("f-2"));
    QVERIFY(bodiesSent(live.server()).at(1).at("reason") == nlohmann::json("Ordered from the maker"));

    // This request is sent only because the stored f-2 view still has the offer and the
    // overridable check.
    QVERIFY(!finish(live.model.override("11", "stockBase", "Ordered from the maker")).value->has_value());
    QCOMPARE(live.model.notices().at("11"), std::string("Managers only."));
    // The 403 brought no view, so the model itself clears the flag in the view it holds.
    QVERIFY(!live.model.view("11")->canOverride);
    // No offer, no request; a bad reason sends nothing either.
    QVERIFY(!finish(live.model.override("11", "stockBase", "Ordered from the maker")).value->has_value());
    // The bodies are the opening and two overrides. The third attempt was stopped by the withdrawn
    // offer.
    QCOMPARE(bodiesSent(live.server()).size(), std::size_t{3});
}

void SalesOrderModelTests::choicesAreCheckedAgainstTheViewBeforeSending()
{
    LiveOrders live;
    ViewFields fields;
    fields.checks = {checkJson("shipmentDate", "warning", "shipmentDate"),
                     checkJson("shippingCharge", "warning", "shippingCharge")};
    QVERIFY(live.opened("11", viewAnswer("11", fields)));
    // The days are made from the held clock, which the model also uses, so midnight cannot pass
    // between this line and the model's comparison. 86400 seconds are one day.
    const std::string yesterday = SalesOrderDay::local(live.clock.now().advanced(-86400));
    const std::string today = SalesOrderDay::local(live.clock.now());
    QVERIFY(!finish(live.model.choose("11", {SalesOrderChoice::shipmentDate(yesterday)})).value->has_value());
    QCOMPARE(live.model.notices().at("11"), std::string(SalesOrderModel::pastShipmentDate));
    QCOMPARE(bodiesSent(live.server()).size(), std::size_t{1});
    // A delivery method the view does not offer, and a fix no check offers, send nothing and say nothing.
    QVERIFY(!finish(live.model.choose("11", {SalesOrderChoice::deliveryMethod("Truck")})).value->has_value());
    QCOMPARE(bodiesSent(live.server()).size(), std::size_t{1});

    // One answer set alone keeps serving the requests that follow, so the shipping choices further
    // down need none of their own.
    live.server().on("POST", ordersPath, viewAnswer("11", fields));
    // Today is the earliest date that passes. The check refuses only days before it.
    QVERIFY(finish(live.model.choose("11", {SalesOrderChoice::shipmentDate(today)})).value->has_value());
    QVERIFY(bodiesSent(live.server()).at(1).at("choices") == nlohmann::json({{"shipmentDate", today}}));
    QVERIFY(!live.model.notices().count("11"));
    // A write's answer is stored under a stamp taken when it came back.
    QCOMPARE(live.model.keptFrom().at("11"), live.model.stamp());

    // A comma followed by one digit is not a thousands separator, and it is not taken as a decimal
    // point either. The text is refused instead of being read as 125 or 12.5.
    QVERIFY(!finish(live.model.chooseShipping("11", "12,5")).value->has_value());
    QCOMPARE(live.model.notices().at("11"), std::string(SalesOrderModel::notAnAmount));
    QVERIFY(finish(live.model.chooseShipping("11", " $1,250.125 ")).value->has_value());
    // Blanks, the dollar sign and the thousands comma are dropped, and 1250.125 becomes 1250.12,
    // so the exact half does not round up to 1250.13. The written text is compared, to see the
    // digits that are sent. The refused amount sent nothing, so this is index 2.
    QCOMPARE(writeJson(bodiesSent(live.server()).at(2).at("choices")), std::string(R"({"shippingCharge":1250.12})"));
    QVERIFY(finish(live.model.chooseShipping("11", "  ")).value->has_value());
    // A blank field takes the charge back. That is sent as an explicit null, since a missing key
    // would say nothing about the charge.
    QVERIFY(bodiesSent(live.server()).at(3).at("choices") == nlohmann::json({{"shippingCharge", nullptr}}));
}

void SalesOrderModelTests::acknowledgingSendsTheWholeListAndOnlyForWarnings()
{
    LiveOrders live;
    ViewFields fields;
    fields.checks = {checkJson("w1", "warning"), checkJson("w2", "warning"), checkJson("e1", "error"),
                     checkJson("contact", "error", "phone")};
    nlohmann::json view = viewJson("11", fields);
    // In this library's notation the braces make a list with one string. The view starts with w1
    // already acknowledged.
    view["acknowledged"] = {"w1"};
    view["customer"] = {{"name", "Ada"}, {"email", ""}, {"phone", ""}, {"version", "v9"},
                        {"billing", {{"attention", ""}, {"address", ""}, {"street2", ""}, {"city", ""}, {"state", ""}, {"zip", ""}, {"country", ""}}},
                        {"shipping", {{"attention", ""}, {"address", ""}, {"street2", ""}, {"city", ""}, {"state", ""}, {"zip", ""}, {"country", ""}}}};
    QVERIFY(live.opened("11", Answer::json(200, nlohmann::json({{"salesOrder", view}}).dump())));
    live.server().on("POST", ordersPath, Answer::json(200, nlohmann::json({{"salesOrder", view}}).dump()));
    QVERIFY(finish(live.model.acknowledge("11", "w2", true)).value->has_value());
    // The list is the held view's own with w2 added, not w2 alone. Sending only the change would
    // drop w1.
    QVERIFY(bodiesSent(live.server()).at(1).at("acknowledged") == nlohmann::json({"w1", "w2"}));
    QVERIFY(finish(live.model.acknowledge("11", "w1", false)).value->has_value());
    // The server's fixed answer still lists w1 alone, and the model goes by the last answer.
    // Taking w1 away from ["w1"] leaves an empty list, which is sent as such.
    QVERIFY(bodiesSent(live.server()).at(2).at("acknowledged") == nlohmann::json::array());
    // e1 is an error, and an error cannot be acknowledged away. The count of three shows that
    // nothing was sent.
    QVERIFY(!finish(live.model.acknowledge("11", "e1", true)).value->has_value());
    QCOMPARE(bodiesSent(live.server()).size(), std::size_t{3});

    // The contact check offers e-mail and phone; blanks are not sent.
    QVERIFY(!finish(live.model.fixContact("11", SalesOrderContactFix::email("  "))).value->has_value());
    QVERIFY(!finish(live.model.fixContact("11", SalesOrderContactFix::billing({}))).value->has_value());
    QCOMPARE(bodiesSent(live.server()).size(), std::size_t{3});
    // The blanks around the address are removed before sending. The version v9 travels along from
    // the customer in the held view, so the change is tied to the contact data that was read.
    QVERIFY(finish(live.model.fixContact("11", SalesOrderContactFix::email(" ada@example.com "))).value->has_value());
    QVERIFY(bodiesSent(live.server()).at(3).at("fix") == nlohmann::json({{"email", "ada@example.com"}}));
    QVERIFY(bodiesSent(live.server()).at(3).at("version") == nlohmann::json("v9"));
}

void SalesOrderModelTests::thePipelineMergesNewerViewsAndReadsOlderOnesAgain()
{
    LiveOrders live;
    const std::string pipelineBody =
        R"({"organizationId":"200","entries":[{"estimateId":"10","state":"unchecked"},)"
        R"({"estimateId":"11","state":"unchecked","paidAt":1000}]})";
    live.server().on("GET", ordersPath, Answer::json(200, pipelineBody));
    live.model.showPipeline();
    QVERIFY(live.model.pipelineShown());
    // The flag is set as soon as the sheet is shown, before any answer. The second `showPipeline`
    // relies on it to start no other load.
    QVERIFY(live.model.loadingPipeline());
    live.model.showPipeline();  // a load runs: no second one
    QVERIFY(QTest::qWaitFor([&] { return !live.model.loadingPipeline(); }));
    const auto loads = [&live] {
        std::size_t count = 0;
        for (const ReceivedRequest& request : live.server().requests())
            if (request.method == "GET" && request.path == ordersPath) ++count;
        return count;
    };
    QCOMPARE(loads(), std::size_t{1});
    QCOMPARE(live.model.pipeline()->entries.size(), std::size_t{2});
    // Both entries are unchecked, and the first tile counts that state.
    QCOMPARE(live.model.pipeline()->tiles().at(0).count, 2);

    // A view stored after the load moves its quote to the top, now, keeping when it was paid.
    live.clock.advance(std::chrono::seconds(30));
    QVERIFY(live.opened("11", viewAnswer("11")));
    const SalesOrderEntry& top = live.model.pipeline()->entries.at(0);
    QCOMPARE(top.estimateID, std::string("11"));
    QCOMPARE(top.state, SalesOrderState::ready);
    QVERIFY(top.updatedAt == live.clock.now());
    // The opened view does not say when the quote was paid. The time is carried over from the
    // replaced entry, where 1000 milliseconds are 1 second.
    QVERIFY(top.paidAt && top.paidAt->unixSeconds() == 1.0);
    // The entry was replaced and moved. Adding it would have made three.
    QCOMPARE(live.model.pipeline()->entries.size(), std::size_t{2});

    // A read that started before a load and was answered after it is older than the pipeline: the
    // quote is read again once its request ends.
    Answer slow = viewAnswer("10");
    auto gate = live.held(slow);
    ViewFields blockedView;
    blockedView.state = "blocked";
    // The two answers differ in state on purpose: "ready" is the late one and "blocked" comes from
    // the second read. The state held at the end tells which of them won.
    live.server().on("POST", ordersPath, {slow, viewAnswer("10", blockedView)});
    auto opening = live.model.open("10");
    QVERIFY(reached(gate));
    live.server().on("GET", ordersPath, Answer::json(200, pipelineBody));
    // This load starts after the held read and ends before it. That order makes the read's view
    // older than the pipeline.
    live.model.loadPipeline();
    QVERIFY(QTest::qWaitFor([&] { return !live.model.loadingPipeline(); }));
    gate->open();
    // The caller still gets a view. Being older than the pipeline only leads to another read and
    // is no failure for whoever asked.
    QVERIFY(finish(std::move(opening)).value->has_value());
    QVERIFY(QTest::qWaitFor([&] { return live.model.busy().empty() && bodiesSent(live.server()).size() == 3; }));
    QVERIFY(bodiesSent(live.server()).at(2).at("action") == nlohmann::json("open"));
    QCOMPARE(live.model.view("10")->state, SalesOrderState::blocked);
    QVERIFY(live.model.reopen().empty());

    // 99 is not among the entries 10 and 11, so the sheet stays on the list.
    live.model.openFromPipeline(std::string("99"));
    QVERIFY(!live.model.pipelineQuote());
    live.model.closePipeline();
    QVERIFY(!live.model.pipelineShown());
}

void SalesOrderModelTests::aSignInChangeDropsAnswersAndShowsNoToast()
{
    LiveOrders live;
    auto gate = live.openedWithHeldSubmission();
    QSignalSpy status(&live.model, &SalesOrderModel::status);
    auto submitting = live.model.submit("11");
    QVERIFY(reached(gate));
    live.session.reset();
    // One worker still waits at the gate. Without the 1 the settling would wait for an answer that
    // is released only further down.
    live.settle(1);
    gate->open();
    auto done = finish(std::move(submitting));
    // The answer says that the order was made, but it belongs to the sign-in that ended. The call
    // ends without a view, so nothing of it shows under the next one.
    QVERIFY(done.ended && !done.value->has_value());
    live.settle();
    QVERIFY(live.model.busy().empty());
    QVERIFY(live.model.views().empty());
    QVERIFY(!live.model.view("11"));
    QCOMPARE(status.count(), 0);
}

void SalesOrderModelTests::withoutAccessEveryActionSetsTheSessionsMessage()
{
    HeldClock clock;
    // The service is a set of functions, so the test can play a session without access and needs
    // neither a server nor a sign-in.
    SalesOrderService service;
    int sent = 0;
    std::optional<std::string> message = "Sales orders are not available with demo data.";
    service.signInKey = [] { return std::string("demo|1"); };
    service.isDemo = [] { return true; };
    service.isPreview = [] { return false; };
    // The message is captured by reference, so the test can take the sentence away later without
    // building another model.
    service.message = [&message] { return message; };
    service.access = [] { return std::optional<ServerAccess>(); };
    service.watch = [](QObject*, std::function<void()>) {};
    service.salesOrder = [&sent](const ServerAccess&, SalesOrderAction) {
        ++sent;
        // The lambda needs its return type written out, because a body that only throws would be
        // taken as returning nothing.
        return startOnThreadPool([]() -> SalesOrderView { throw std::runtime_error("sent"); });
    };
    SalesOrderModel model(service, clock);
    QVERIFY(!finish(model.open("11")).value->has_value());
    QCOMPARE(model.notices().at("11"), *message);
    message.reset();
    QVERIFY(!finish(model.find("QT-1")).value->has_value());
    // With no sentence from the session, the model falls back to its own text. A find's notice is
    // kept under "find", as no quote is known.
    QCOMPARE(model.notices().at("find"), std::string(SalesOrderModel::unavailable));
    model.loadPipeline();
    // A pipeline load without access ends silently. It sets no notice and, as the count below
    // shows, sends nothing.
    QVERIFY(!model.pipelineNotice());
    QCOMPARE(sent, 0);
    // Refused actions leave nothing running, so waiting for the model to be idle ends.
    QVERIFY(finish(model.idle()).ended);
}

void SalesOrderModelTests::findOpensTheQuoteOnlyIfTheSheetDidNotMove()
{
    LiveOrders live;
    live.server().on("POST", ordersPath, viewAnswer("11"));
    auto found = finish(live.model.find(" QT-11 "));
    QVERIFY(found.value && *found.value);
    QCOMPARE(live.model.pipelineQuote(), std::optional<std::string>("11"));
    QVERIFY(bodiesSent(live.server()).at(0).at("number") == nlohmann::json("QT-11"));

    Answer slow = viewAnswer("11");
    auto gate = live.held(slow);
    live.server().on("POST", ordersPath, slow);
    auto finding = live.model.find("QT-11");
    QVERIFY(reached(gate));
    // Going back to the list while the find is out counts as moving the sheet. The late answer is
    // still returned and must not pull the user away from the list.
    live.model.backToPipeline();
    gate->open();
    QVERIFY(finish(std::move(finding)).value->has_value());
    QVERIFY(!live.model.pipelineQuote());

    live.server().on("POST", ordersPath, Answer::json(404, R"({"error":"No paid quote QT-12."})"));
    QVERIFY(!finish(live.model.find("QT-12")).value->has_value());
    // The server's sentence is kept under "find", since no quote was found to attach it to.
    QCOMPARE(live.model.notices().at("find"), std::string("No paid quote QT-12."));
}

void SalesOrderModelTests::theApplicationModelOwnsTheModelAndToastsItsStatus()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start(true);
    // The address is kept to show that the property read by the views gives this same model and
    // not another one.
    SalesOrderModel* orders = &model.sales().salesOrders();
    QCOMPARE(model.sales().property("salesOrders").value<SalesOrderModel*>(), orders);
    // The signal is sent by hand, so only the connection from the model to the toast is tested,
    // without a server or a quote.
    Q_EMIT orders->status(std::string("Sales order SO-1 made in Zoho Books"), ToastKind::confirmation);
    QCOMPARE(model.toast().text(), std::optional<std::string>("Sales order SO-1 made in Zoho Books"));
    QCOMPARE(orders->message(), std::optional<std::string>("Sales orders are not available with demo data."));
    // Only the ID is set. Opening an order needs neither its number nor the rest of the view.
    SalesOrderView made;
    made.salesOrderID = "900";
    orders->openSalesOrder(made);
    QCOMPARE(model.searchMode(), SearchMode::salesOrders);
}

TARNEL_TEST_SUITE(SalesOrderModelTests);

}  // namespace tarnel::testing

#include "SalesOrderModelTests.moc"
