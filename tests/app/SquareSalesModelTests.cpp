// Square sales: the model in demo mode, and through the session's service against the loopback
// Planwright playing the Square endpoints, with the hold file in a real folder and a held clock.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppTestSupport.h"
#include "DemoSellers.h"
#include "SessionTestSupport.h"
#include "ViewHarness.h"
#include "app/models/session/SquareSalesService.h"
#include "app/models/square/SquareSalesModel.h"
#include "core/square/SquareHoldStore.h"
#include "core/square/SquareOperations.h"
#include "core/square/SquareWriteFailure.h"
#include "support/HeldClock.h"

#include <QDir>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>
#include <sstream>
#endif

#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

constexpr const char* squareSalesPath = "/api/tarnel/square-sales";
constexpr const char* squareReviewPath = "/api/tarnel/square-review";
constexpr const char* squareHealthPath = "/api/tarnel/square-health";
// Ends in a slash because the operation key is appended as it stands.
constexpr const char* squareOperationsPrefix = "/api/tarnel/square-sales/operations/";
using HoldCase = SquareOperationState::Case;

// Fills the service's hooks with fixed answers, so a model can run without a session or a server.
// The sign-in key stays the same throughout, and `watch` drops its callback, so the model is never
// told of a change.
SquareSalesService demoSquareService()
{
    SquareSalesService service;
    service.isDemo = [] { return true; };
    service.isPreview = [] { return false; };
    service.message = [] { return std::optional<std::string>(); };
    service.accountProblem = [] { return std::optional<std::string>(); };
    service.access = [] { return std::optional<SquareAccess>(); };
    service.signInKey = [] { return std::string("demo"); };
    service.organizationID = [] { return std::optional<std::string>(); };
    service.signedOut = [](const std::shared_ptr<PlanwrightClient>&, const std::string&) {};
    service.watch = [](QObject*, std::function<void()>) {};
    return service;
}

// Builds one sale as the server lists it. `extra` goes in raw after the state, so it has to begin
// with a comma. Nothing is escaped, which also lets the marks $ID and $KEY pass through for later
// replacement.
std::string squareSaleJson(const std::string& id, const std::string& state = "unclaimed", const std::string& extra = "")
{
    return R"({"paymentId":")" + id + R"(","amount":12500,"currency":"USD","paidAt":1796223600000,"sourceType":"CARD","state":")" +
           state + "\"" + extra + "}";
}

// The claim names customer 77 and invoice 501, the same as squareInvoice(), so it reads as the
// result of the claim these tests make.
std::string squareClaimedJson(const std::string& id)
{
    return squareSaleJson(id, "claimed",
                    R"(,"claim":{"byName":"Sam","at":1,"customerId":"77","target":{"kind":"invoice","id":"501","number":"INV-501"},"byMe":true})");
}

// Currency and amount equal those of squareSaleJson(), so the invoice fits the sales in the list.
SquareClaimDocument squareInvoice()
{
    return SquareClaimDocument{SquareClaimKind::invoice, "501",       "INV-501", "77", "Ada Park", "USD", 12500,
                               QuoteStage::open,         std::nullopt};
}

// The loopback Planwright's Square endpoints, scripted per test. The claim handler looks into the
// hold file when the claim arrives, before it answers.
struct SquareServer {
    // Registers the routes once; what they answer is looked up in the members at each request, so
    // a test can change the script between steps. The file name has to be the one the hold store
    // writes, or the claim handler would look in the wrong place.
    SquareServer(LoopbackServer& on, std::filesystem::path folder) : server(on), file(folder / "square-holds-v2.json")
    {
        server.answerWith("GET", squareSalesPath, [this](const ReceivedRequest&) {
            std::lock_guard lock(mutex);
            ++salesReads;
            std::string joined;
            // The comma goes in front of each sale but the first, so an empty list gives
            // "sales":[] and stays valid JSON.
            for (const auto& sale : sales) joined += (joined.empty() ? "" : ",") + sale;
            return Answer::json(200, R"({"sales":[)" + joined + "]}");
        });
        // Takes no lock because the answer is fixed and touches no member.
        server.answerWith("GET", squareReviewPath, [](const ReceivedRequest&) {
            return Answer::json(200, R"({"items":[],"can":{"resolve":true,"recover":false}})");
        });
        server.answerWith("GET", squareHealthPath, [this](const ReceivedRequest&) {
            std::lock_guard lock(mutex);
            ++healthReads;
            return Answer::json(200, health);
        });
        server.answerWith("POST", squareSalesPath, [this](const ReceivedRequest& request) {
            Answer answer;
            {
                std::lock_guard lock(mutex);
                const auto body = request.json();
                // Recorded on arrival, before any waiting, so a claim that is still unanswered
                // already counts as sent.
                keys.push_back(body.value("operationKey", ""));
                std::ifstream stored(file);
                std::stringstream text;
                text << stored.rdbuf();
                // Looks for the key as plain text in the file. It is found only if the hold was
                // saved before the request got here, which is how the order of saving and sending
                // is tested.
                heldWhenArrived.push_back(text.str().find(keys.back()) != std::string::npos);
                // Each claim uses up one scripted answer, in order. With none left the answer is a
                // 504 with an empty object.
                answer = claims.empty() ? Answer::json(504, "{}") : claims.front();
                if (!claims.empty()) claims.erase(claims.begin());
                // The model chooses the key, so a test cannot write it into its answer beforehand;
                // $KEY stands in its place until here. The loop searches from the start each time,
                // so a key must not contain the mark itself.
                for (auto at = answer.body.find("$KEY"); at != std::string::npos; at = answer.body.find("$KEY"))
                    answer.body.replace(at, 4, keys.back());
            }
            // Waits outside the lock. Holding it here would block the other handlers and
            // claimsSent() for as long as a test keeps the gate shut.
            if (answer.holdUntil) answer.holdUntil->pass();
            // The wait is over, so the answer goes back without its gate.
            answer.holdUntil = nullptr;
            return answer;
        });
    }
    // Answers every status asked with `state` under the key asked.
    void answerStatus(const std::string& key, const std::string& state)
    {
        // The route is exact to one key. The handler copies the key and state, so the caller's
        // strings may go.
        server.answerWith("GET", squareOperationsPrefix + key, [this, key, state](const ReceivedRequest&) {
            std::lock_guard lock(mutex);
            // Counts only asks for keys scripted through this method; an ask for any other key
            // leaves the number alone.
            ++statusReads;
            return Answer::json(200, R"({"operation":{"key":")" + key + R"(","state":")" + state + "\"}}");
        });
    }
    // The script answers on the server's thread with what this holds: no answer after it goes.
    ~SquareServer() { server.stop(); }
    // The handlers hold the address of this object, so a copy would leave them pointing at the
    // first one.
    SquareServer(const SquareServer&) = delete;
    SquareServer& operator=(const SquareServer&) = delete;
    int claimsSent()
    {
        std::lock_guard lock(mutex);
        return static_cast<int>(keys.size());
    }

    LoopbackServer& server;
    std::filesystem::path file;
    std::mutex mutex;
    // Starts with the one sale that LiveSquare::claim() takes by default.
    std::vector<std::string> sales{squareSaleJson("SQ-1")};
    std::string health = R"({"level":"green","live":true,"reasons":[],"openReviews":0,"zohoCalls":1,"zohoBudget":10})";
    // Answers still to be given to claims, the next one in front.
    std::vector<Answer> claims;
    // One entry per claim received, in order of arrival. A claim sent again adds its key a second
    // time.
    std::vector<std::string> keys;
    // Runs parallel to `keys`: whether the hold file already named that key when the claim came
    // in.
    std::vector<bool> heldWhenArrived;
    int salesReads = 0;
    int healthReads = 0;
    int statusReads = 0;
};

// A signed-in session, the scripted server and a model over one storage folder. The order of the
// members matters: the model is built from those above it, and the script goes before the fixture
// whose server it has to stop.
struct LiveSquare {
    HeldClock clock;
    SessionFixture fixture;
    PlanwrightPaymentModel& session = editingSession(fixture);
    SquareServer server{fixture.server, fixture.storage.path()};
    DemoSellers sellers;
    std::unique_ptr<SquareSalesModel> model = make();

    // The requests still out reach the server's script before it goes.
    ~LiveSquare()
    {
        model.reset();
        settle();
    }
    // Builds a model over the same session, folder and clock each time. Calling it again after
    // dropping the first model is therefore a restart that finds only what was saved.
    std::unique_ptr<SquareSalesModel> make()
    {
        return std::make_unique<SquareSalesModel>(
            squareSalesService(session), SquareHoldStore(fixture.storage.path(), [this] { return clock.now(); }), clock,
            sellers.sellers);
    }
    void settle()
    {
        // One round is not enough where an answer sets off more requests, as a claim's answer does
        // with the refresh that follows it.
        for (int round = 0; round < 3; ++round) {
            SessionFixture::settle();
            deliverPosted();
        }
    }
    // Reads organization 200 through a store of its own, so the result is what lies on disk and
    // not what the model remembers.
    std::optional<SquareHoldStore::Organization> stored() const
    {
        return SquareHoldStore(fixture.storage.path(), [] { return Date(); }).read("200");
    }
    // Opens the sheet for the invoice and claims the sale.
    void claim(const std::string& paymentID = "SQ-1")
    {
        // The sheet has to be open first, since a claim without one is refused. Settling in
        // between lets the requests that opening sets off finish before the claim goes out.
        model->openClaim(squareInvoice());
        settle();
        // A failed check returns from this helper only; the calling test is marked as failed but
        // runs on.
        QVERIFY(model->claim(paymentID));
    }
};

}  // namespace
#endif

// Qt Test runs each private slot as a test. Each builds its own model and clock, so none depends
// on what another left behind.
class SquareSalesModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void inDemoClaimsAndActionsChangeOnlyTheScreen();
    void theHoldIsOnDiskWhenTheClaimArrivesAndASuccessClosesTheSheet();
    void aLostAnswerIsAskedByKeyWithAGrowingPauseAndNeverResent();
    void tryAgainResendsUnderTheSameKeyOnlyWhenNothingWasDone();
    void theSameAnswerAfterANewSignInLeavesTheHoldUnconfirmed();
    void eachAnswerMovesTheHoldAsItsRowSays();
    void aWriteCutOffByQuittingIsFollowedByKeyAfterARestart();
    void eachStatusAnswerMovesALostWriteAsItsRowSays();
    void aHoldThatCannotBeSavedSendsNothing();
    void theBannerShowsOnlyForALiveRedHealthReadEvery900Seconds();
    void theRedBannerAndHealthCardAreDrawnAndAClickOpensReview();
};

void SquareSalesModelTests::inDemoClaimsAndActionsChangeOnlyTheScreen()
{
    HeldClock clock;
    DemoSellers sellers;
    // Given no hold store, so there is nowhere to save a hold; the demo claim below must do
    // without one.
    SquareSalesModel model(demoSquareService(), std::nullopt, clock, sellers.sellers);
    QSignalSpy statuses(&model, &SquareSalesModel::status);
    model.show(SquareSalesModel::Tab::sales);
    QCOMPARE(model.sales().size(), std::size_t{3});
    QCOMPARE(model.review()->items.size(), std::size_t{3});
    QCOMPARE(model.health()->level, SquareHealthLevel::amber);
    QCOMPARE(model.salesTitle(), QString("Unclaimed sales (3)"));
    QVERIFY(!model.claim("DEMO-SQ-1"));  // no claim sheet open

    SquareClaimDocument document = squareInvoice();
    // A number of its own shows that the status text takes it from the document claimed for.
    document.number = "INV-DEMO-7";
    model.openClaim(document);
    QVERIFY(model.claimOpen());
    QVERIFY(model.claim("DEMO-SQ-1"));
    // Checked without settling: a demo claim is done by the time claim() returns.
    QVERIFY(!model.claimOpen());
    // Takes this status off the list; the checks after the review actions look at the newest one.
    QCOMPARE(statuses.takeFirst().at(0).value<std::string>(),
             std::string("Demo sale D3MO claimed for invoice INV-DEMO-7 on this device only"));
    // Three sales less the claimed one. No hold is left either, as there is no answer to wait for.
    QCOMPARE(model.sales().size(), std::size_t{2});
    QVERIFY(model.held().empty());

    // One action for each of the three demo review items, so working through them empties the
    // list.
    const std::vector<std::pair<std::string, SquareReviewAction>> actions{
        {"00000000-0000-4000-8000-000000000001", SquareReviewAction::finishClaim},
        {"00000000-0000-4000-8000-000000000002", SquareReviewAction::resolve},
        {"00000000-0000-4000-8000-000000000003", SquareReviewAction::resolve}};
    // Four characters long, but blanks at the ends don't count: "ok" is two and the rule asks for
    // three. The notice is filed under the item's id and the item stays, so the loop below can act
    // on it again.
    QVERIFY(!model.act(actions[1].first, actions[1].second, " ok ", "", false));
    QCOMPARE(model.notices().at(actions[1].first),
             std::string("Type why, so the next person knows (at least three characters)."));
    for (const auto& [id, action] : actions) QVERIFY(model.act(id, action, "Checked in Books", "", false));
    QCOMPARE(statuses.last().at(0).value<std::string>(), std::string("Checkout closed on this device only"));
    // Health was amber while items waited and turns green with the last of them gone.
    QCOMPARE(model.health()->level, SquareHealthLevel::green);
    QVERIFY(model.review()->items.empty());
    QCOMPARE(model.reviewEmptyLine(), QString("Nothing waiting for review."));
}

void SquareSalesModelTests::theHoldIsOnDiskWhenTheClaimArrivesAndASuccessClosesTheSheet()
{
    LiveSquare live;
    QSignalSpy statuses(live.model.get(), &SquareSalesModel::status);
    live.server.claims = {Answer::json(
        200, R"({"sale":)" + squareClaimedJson("SQ-1") + R"(,"operation":{"key":"$KEY","state":"succeeded"}})")};
    live.claim();
    // Read before settling, so the line is up as soon as the claim is made and not only after an
    // answer.
    QCOMPARE(QString::fromStdString(live.model->busy().at("SQ-1")), QString("Claiming…"));
    const int readsBefore = live.server.salesReads;
    // Emptied while the claim is on its way, so the refresh after the success no longer finds the
    // sale.
    live.server.sales = {};
    live.settle();
    // A single claim arrived, and its key was already in the hold file.
    QCOMPARE(live.server.heldWhenArrived, std::vector<bool>{true});
    QVERIFY(!live.model->claimOpen());
    QVERIFY(live.model->sales().empty());
    QVERIFY(live.model->held().empty());
    QVERIFY(live.stored()->holds.empty());
    // The hold is removed from the file, but the organization's entry stays and keeps its
    // operations flag.
    QVERIFY(live.stored()->operations);
    QVERIFY(live.server.salesReads > readsBefore);
    QCOMPARE(statuses.size(), 1);
    QVERIFY(QString::fromStdString(statuses.at(0).at(0).value<std::string>()).contains("INV-501"));
}

void SquareSalesModelTests::aLostAnswerIsAskedByKeyWithAGrowingPauseAndNeverResent()
{
    LiveSquare live;
    // A 502 with an empty body does not say whether the claim was done, so the hold must stay.
    live.server.claims = {Answer::json(502, "")};
    live.claim();
    live.settle();
    const std::string key = live.server.keys.at(0);
    // The refresh after the lost answer asked at once; the server could not say (no status yet).
    QCOMPARE(live.model->held().at("SQ-1").path.state.value, HoldCase::unavailable);
    QCOMPARE(live.model->asked().at("SQ-1").count, 1);
    // The key on disk is the one that was sent; asking by key after a restart depends on that.
    QCOMPARE(live.stored()->holds.at(0).request->operationKey, key);
    live.server.answerStatus(key, "pending");
    // Each pause is the one the answers so far earned: 5 s, then 10 s, then 20 s.
    for (const int pause : {5, 10, 20}) {
        const int reads = live.server.statusReads;
        live.clock.advance(std::chrono::seconds(pause - 1));
        live.model->refresh();
        live.settle();
        QCOMPARE(live.server.statusReads, reads);
        live.clock.advance(std::chrono::seconds(1));
        live.model->refresh();
        live.settle();
        QCOMPARE(live.server.statusReads, reads + 1);
        QCOMPARE(live.model->held().at("SQ-1").path.state.value, HoldCase::pending);
    }
    QCOMPARE(live.model->busy().at("SQ-1"), std::string(SquareHoldRules::stillRunning));
    // A pending claim may still go through. Clearing the hold or sending again could claim twice,
    // so both are closed and retry() refuses.
    QVERIFY(!live.model->clearable("SQ-1") && !live.model->resendable("SQ-1"));
    QVERIFY(!live.model->retry("SQ-1"));
    // Four asks went out by now, the first at once and three after pauses, yet still only one
    // claim.
    QCOMPARE(live.server.claimsSent(), 1);

    // The index is the number of asks so far. 0 and 1 both give 5 seconds, then it doubles to 160
    // at 6; the next doubling would be 320 and is cut to 300, where it stays.
    const double pauses[] = {5, 5, 10, 20, 40, 80, 160, 300, 300};
    for (int n = 0; n < 9; ++n) QCOMPARE(SquareHoldRules::askAgain(n), pauses[n]);
}

void SquareSalesModelTests::tryAgainResendsUnderTheSameKeyOnlyWhenNothingWasDone()
{
    LiveSquare live;
    live.server.sales = {squareSaleJson("SQ-1"), squareSaleJson("SQ-2")};
    // Used up in order: the claim of SQ-1, the claim of SQ-2, then the second try of SQ-1.
    live.server.claims = {Answer::json(503, R"({"code":"operations_draining"})"),
                          Answer::json(409, R"({"code":"operation_in_progress","operation":{"key":"$KEY","state":"pending"}})"),
                          Answer::json(200, R"({"sale":)" + squareClaimedJson("SQ-1") +
                                                R"(,"operation":{"key":"$KEY","state":"succeeded"}})")};
    live.claim();
    live.settle();
    QCOMPARE(live.model->held().at("SQ-1").path.state.value, HoldCase::draining);
    QCOMPARE(live.model->notices().at("SQ-1"), std::string(SquareOperations::drainingMessage));
    // Draining means the server took nothing on, so both sending again and dropping the hold are
    // open.
    QVERIFY(live.model->resendable("SQ-1") && live.model->clearable("SQ-1"));
    // Needs no new openClaim(): the refused claim left the sheet open.
    QVERIFY(live.model->claim("SQ-2"));
    live.settle();
    QCOMPARE(live.model->held().at("SQ-2").path.state.value, HoldCase::pending);
    QVERIFY(!live.model->retry("SQ-2"));
    QVERIFY(!live.model->forget("SQ-2"));
    // The refused retry() and forget() sent nothing, so the count is still the two claims.
    QCOMPARE(live.server.claimsSent(), 2);

    QVERIFY(live.model->retry("SQ-1"));
    live.settle();
    QCOMPARE(live.server.claimsSent(), 3);
    // The second try carries the first one's key, which lets the server recognise it as the same
    // claim.
    QCOMPARE(live.server.keys[2], live.server.keys[0]);
    QVERIFY(!live.model->held().contains("SQ-1"));
}

void SquareSalesModelTests::theSameAnswerAfterANewSignInLeavesTheHoldUnconfirmed()
{
    LiveSquare live;
    QSignalSpy statuses(live.model.get(), &SquareSalesModel::status);
    Answer late = Answer::json(200, R"({"sale":)" + squareClaimedJson("SQ-1") + R"(,"operation":{"key":"$KEY","state":"succeeded"}})");
    // Puts the gate on `late` itself, so this has to come before the answer is copied into the
    // script.
    auto gate = live.fixture.hold(late);
    live.server.claims = {late};
    live.claim();
    // Waits until the claim is at the server; signing in earlier could overtake it.
    QVERIFY(reached(gate));
    // Signs in to organization 200 again while the claim is unanswered. The holds stay those of
    // the same organization, but the answer now belongs to an earlier sign-in.
    live.fixture.configure("200", "South Shop");
    QTRY_VERIFY(live.session.isAccountCurrent());
    deliverPosted();
    QVERIFY(!live.model->claimOpen());
    const int reads = live.server.salesReads;
    gate->open();
    live.settle();
    const auto& hold = live.model->held().at("SQ-1");
    // The answer was a plain success under the right key, yet it came for the earlier sign-in. The
    // hold is kept as unconfirmed instead of being ended by it.
    QCOMPARE(hold.path.kind, SquareHoldPath::Kind::unconfirmed);
    QVERIFY(hold.path.legacy.confirmed);
    QCOMPARE(live.stored()->holds.at(0).state, std::optional<std::string>("unconfirmed"));
    // The late answer shows no message and starts no refresh, so the new sign-in's screen is left
    // as it was.
    QCOMPARE(statuses.size(), 0);
    QCOMPARE(live.server.salesReads, reads);
    // Sending again is closed because the claim did succeed; dropping the hold is left to the
    // user.
    QVERIFY(live.model->clearable("SQ-1") && !live.model->resendable("SQ-1"));
}

void SquareSalesModelTests::eachAnswerMovesTheHoldAsItsRowSays()
{
    // One scripted answer to a claim and what the model must show after it. A row with neither a
    // state nor `legacy` expects the hold to be gone.
    struct Row {
        const char* name;
        Answer answer;
        // The path afterwards: an operation state, "legacy", or "" when the hold ends.
        std::optional<HoldCase> state;
        // The hold stays without an operation to ask about, marked as confirmed.
        bool legacy;
        std::string notice;
        // Takes the sale off the server's list before the claim and expects it to be missing from
        // the model's list afterwards.
        bool leavesList;
    };
    const std::string changed(SquareHoldRules::changed);
    // What decides is whether the answer speaks for this claim. A refusal that echoes its key as
    // failed ends the hold; the same refusal under another key proves nothing and leaves the
    // outcome unknown. A success without an echo comes from a server that doesn't name operations,
    // so it gives a legacy hold.
    const Row rows[] = {
        {"pending", Answer::json(409, R"({"code":"operation_in_progress","operation":{"key":"$KEY","state":"pending"}})"),
         HoldCase::pending, false, "", false},
        {"interrupted", Answer::json(409, R"({"code":"operation_interrupted","operation":{"key":"$KEY"}})"),
         HoldCase::interrupted, false, "", false},
        {"uncertain", Answer::json(409, R"({"code":"operation_outcome_unknown","operation":{"key":"$KEY"}})"),
         HoldCase::uncertain, false, "", false},
        {"draining", Answer::json(503, R"({"code":"operations_draining"})"), HoldCase::draining, false,
         std::string(SquareOperations::drainingMessage), false},
        {"expected mismatch with the row",
         Answer::json(409, R"({"code":"expected_mismatch","error":"Changed","current":{"sale":)" +
                               squareSaleJson("$ID", "unclaimed", R"(,"review":{"code":"x","message":"Held for review"})") + "}}"),
         std::nullopt, false, changed, false},
        {"expected mismatch, gone", Answer::json(409, R"({"code":"expected_mismatch","error":"Gone","current":null})"),
         std::nullopt, false, changed, true},
        {"key reused", Answer::json(409, R"({"code":"operation_key_reused","error":"Reused"})"), std::nullopt, false,
         std::string(SquareHoldRules::keyReused), false},
        {"502 without echo", Answer::json(502, R"({"error":"Bad gateway"})"), HoldCase::unknown, false,
         std::string(squareUncertain), false},
        {"409 with a failed echo",
         Answer::json(409, R"({"code":"sale_taken","error":"Someone else claimed it.","operation":{"key":"$KEY","state":"failed"}})"),
         std::nullopt, false, "Someone else claimed it.", false},
        {"another key echoed", Answer::json(409, R"({"code":"sale_taken","operation":{"key":"other","state":"failed"}})"),
         HoldCase::unknown, false, "", false},
        {"success without echo", Answer::json(200, R"({"sale":)" + squareClaimedJson("$ID") + "}"), std::nullopt, true, "",
         true},
    };
    // One model serves all the rows, so holds pile up: seven of the eleven rows expect theirs to
    // remain. Each row therefore claims a sale of its own, SQ-R0 to SQ-R10.
    LiveSquare live;
    for (std::size_t at = 0; at < std::size(rows); ++at) live.server.sales.push_back(squareSaleJson("SQ-R" + std::to_string(at)));
    live.model->openClaim(squareInvoice());
    live.settle();
    for (std::size_t at = 0; at < std::size(rows); ++at) {
        const Row& row = rows[at];
        const std::string id = "SQ-R" + std::to_string(at);
        Answer answer = row.answer;
        // Only $ID is filled in here. The key does not exist until the claim is made, so $KEY is
        // left to the claim handler.
        for (auto found = answer.body.find("$ID"); found != std::string::npos; found = answer.body.find("$ID"))
            answer.body.replace(found, 3, id);
        live.server.claims = {answer};
        // Compares the whole JSON text. That works because the same call with the same defaults
        // wrote the entry.
        if (row.leavesList) std::erase(live.server.sales, squareSaleJson(id));
        // Reopened only where an earlier row closed the sheet.
        if (!live.model->claimOpen()) live.model->openClaim(squareInvoice());
        live.settle();
        QVERIFY2(live.model->claim(id), row.name);
        live.settle();
        const auto held = live.model->held().find(id);
        if (row.state) {
            QVERIFY2(held != live.model->held().end(), row.name);
            // The refresh after the answer asks an unknown outcome at once; the server here has
            // no status to give, which only a hold of unknown outcome takes on.
            const bool asked = *row.state == HoldCase::unknown && held->second.path.isOperation(HoldCase::unavailable);
            QVERIFY2(held->second.path.isOperation(*row.state) || asked, row.name);
        } else if (row.legacy) {
            QVERIFY2(held != live.model->held().end() && held->second.path.kind == SquareHoldPath::Kind::legacy, row.name);
            QVERIFY2(held->second.path.legacy.confirmed, row.name);
        } else {
            QVERIFY2(held == live.model->held().end(), row.name);
        }
        const auto notice = live.model->notices().find(id);
        // No notice and an empty one count the same, so a row with "" checks that nothing is
        // shown.
        const std::string shown = notice == live.model->notices().end() ? std::string() : notice->second;
        QVERIFY2(shown == row.notice, (std::string(row.name) + ": " + shown).c_str());
        const bool listed = std::any_of(live.model->sales().begin(), live.model->sales().end(),
                                        [&id](const SquareSale& sale) { return sale.paymentID == id; });
        // Exactly one of the two may be true: still listed, or meant to leave.
        QVERIFY2(listed != row.leavesList, row.name);
    }
    // The last row's success without an echo has taught the model that this server answers the
    // older way.
    QVERIFY(live.model->legacyKnown());
    // The stored file follows the model: one entry per hold still held.
    QCOMPARE(live.stored()->holds.size(), live.model->held().size());
}

void SquareSalesModelTests::aWriteCutOffByQuittingIsFollowedByKeyAfterARestart()
{
    LiveSquare live;
    // Held at the gate, so the claim has arrived but stays unanswered while the model goes away.
    Answer never = Answer::json(504, "{}");
    auto gate = live.fixture.hold(never);
    live.server.claims = {never};
    live.claim();
    QVERIFY(reached(gate));
    // Stands for quitting in the middle of a write. What the next model knows can only come from
    // the file.
    live.model.reset();
    const std::string key = live.server.keys.at(0);
    // The file already calls the outcome unknown, so nothing has to be written at the moment of
    // quitting.
    QCOMPARE(live.stored()->holds.at(0).state, std::optional<std::string>("unknown"));

    live.server.answerStatus(key, "succeeded");
    live.model = live.make();
    // Checked before any refresh: the hold and its key come from the file alone.
    QCOMPARE(live.model->held().at("SQ-1").path.state.value, HoldCase::unknown);
    QCOMPARE(live.model->held().at("SQ-1").path.request->operationKey, key);
    live.model->refresh();
    // A success without its result confirms nothing: the hold waits for a read to show it.
    QTRY_COMPARE(live.model->held().at("SQ-1").path.kind, SquareHoldPath::Kind::unconfirmed);
    QCOMPARE(live.server.statusReads, 1);
    // Lets the waiting handler finish. The model that sent the claim is gone, so this answer must
    // not disturb the new one.
    gate->open();
    live.settle();
    QCOMPARE(live.server.claimsSent(), 1);
    QVERIFY(!live.model->claim("SQ-1"));
}

void SquareSalesModelTests::eachStatusAnswerMovesALostWriteAsItsRowSays()
{
    // Here the claim's own answer is always lost, and the row gives the answer to the ask by key
    // that follows.
    struct Row {
        const char* name;
        Answer status;
        // The hold afterwards: still asked in this state, unconfirmed, or gone with this notice.
        std::optional<HoldCase> waiting;
        // The server reports success, but not for the sale that was claimed.
        bool unconfirmed;
        std::string notice;
        // Whether the sale is then listed among those whose sales order could not be confirmed.
        bool unconfirmedSalesOrder;
    };
    // Blanks are cut off before use: a reason made only of blanks falls back to the standard
    // sentence, and a code with blanks around it still counts. A 404 naming the operation means
    // the claim never arrived, while a bare 404 means asking isn't offered. A success ends the
    // hold only if its result names the same sale.
    const Row rows[] = {
        {"failed with blanks for a reason",
         Answer::json(200, R"({"operation":{"key":"$KEY","state":"failed","result":{"error":" \t\n "}}})"),
         std::nullopt, false, "The Planwright refused this, so nothing was done.", false},
        {"pending", Answer::json(200, R"({"operation":{"key":"$KEY","state":"pending"}})"), HoldCase::pending, false, "",
         false},
        {"interrupted", Answer::json(200, R"({"operation":{"key":"$KEY","state":"interrupted"}})"),
         HoldCase::interrupted, false, "", false},
        {"uncertain", Answer::json(409, R"({"operation":{"key":"$KEY","state":"uncertain"}})"), HoldCase::uncertain,
         false, "", false},
        {"never received", Answer::json(404, R"({"code":"operation_unknown","operation":{"key":"$KEY"}})"),
         HoldCase::notReceived, false, "", false},
        {"not offered", Answer::json(404, "{}"), HoldCase::unavailable, false, "", false},
        {"failed, changed meanwhile",
         Answer::json(200, R"({"operation":{"key":"$KEY","state":"failed","result":{"code":"expected_mismatch"}}})"),
         std::nullopt, false, std::string(SquareHoldRules::changed), false},
        {"failed without a sales order",
         Answer::json(200, R"({"operation":{"key":"$KEY","state":"failed","result":{"code":" sales_order_unconfirmed ","error":"No sales order."}}})"),
         std::nullopt, false, "No sales order.", true},
        {"succeeded for another sale",
         Answer::json(200, R"({"operation":{"key":"$KEY","state":"succeeded","result":{"sale":)" +
                               squareClaimedJson("SQ-OTHER") + "}}}"),
         std::nullopt, true, "", false},
        {"succeeded as asked",
         Answer::json(200, R"({"operation":{"key":"$KEY","state":"succeeded","result":{"sale":)" +
                               squareClaimedJson("$ID") + "}}}"),
         std::nullopt, false, "", false},
    };
    LiveSquare live;
    for (std::size_t at = 0; at < std::size(rows); ++at)
        live.server.sales.push_back(squareSaleJson("SQ-S" + std::to_string(at)));
    for (std::size_t at = 0; at < std::size(rows); ++at) {
        const Row& row = rows[at];
        const std::string id = "SQ-S" + std::to_string(at);
        // The 502 turns each row's claim into a lost write, the starting point for asking by key.
        live.server.claims = {Answer::json(502, "")};
        if (!live.model->claimOpen()) live.model->openClaim(squareInvoice());
        live.settle();
        QVERIFY2(live.model->claim(id), row.name);
        live.settle();
        // The newest key belongs to this row, as its claim was the last to arrive.
        const std::string key = live.server.keys.back();
        Answer status = row.status;
        // Both marks are filled in here, because a route set with a fixed answer does not pass
        // through the claim handler that replaces $KEY.
        for (const auto& [mark, value] : {std::pair<std::string, std::string>{"$KEY", key}, {"$ID", id}})
            for (auto found = status.body.find(mark); found != std::string::npos; found = status.body.find(mark))
                status.body.replace(found, mark.size(), value);
        // Set on the loopback server directly, since the rows need status codes and bodies that
        // answerStatus() can't give. These asks don't show in statusReads.
        live.server.server.on("GET", squareOperationsPrefix + key, status);
        // The claim's refresh asked once already (unscripted): the next ask is due after 5 seconds.
        live.clock.advance(std::chrono::seconds(5));
        live.model->refresh();
        live.settle();
        const auto held = live.model->held().find(id);
        // The three outcomes exclude each other: still asked about, kept as unconfirmed, or ended.
        if (row.waiting) {
            QVERIFY2(held != live.model->held().end() && held->second.path.isOperation(*row.waiting), row.name);
        } else if (row.unconfirmed) {
            QVERIFY2(held != live.model->held().end() && held->second.path.kind == SquareHoldPath::Kind::unconfirmed,
                     row.name);
        } else {
            QVERIFY2(held == live.model->held().end(), row.name);
        }
        const auto notice = live.model->notices().find(id);
        const std::string shown = notice == live.model->notices().end() ? std::string() : notice->second;
        // Rows without a notice skip this check, so for them any text would pass.
        if (!row.notice.empty()) QVERIFY2(shown == row.notice, (std::string(row.name) + ": " + shown).c_str());
        QCOMPARE(live.model->salesOrderUnconfirmed().contains(id), row.unconfirmedSalesOrder);
    }
    // Nothing was sent again on its own.
    QCOMPARE(live.server.claimsSent(), static_cast<int>(std::size(rows)));
}

void SquareSalesModelTests::aHoldThatCannotBeSavedSendsNothing()
{
    LiveSquare live;
    live.model->openClaim(squareInvoice());
    live.settle();
    // A folder where the file should be: the store can neither read nor replace it.
    std::filesystem::create_directory(live.server.file);
    // Built after the folder is in place, so its store meets the obstacle from the start. The
    // first model had its store before that.
    SquareSalesModel model(squareSalesService(live.session),
                           SquareHoldStore(live.fixture.storage.path(), [&live] { return live.clock.now(); }),
                           live.clock, live.sellers.sellers);
    model.openClaim(squareInvoice());
    live.settle();
    const int runs = model.runs();
    // Refused at once, before anything is sent. A claim without a saved hold could not be followed
    // up after a restart.
    QVERIFY(!model.claim("SQ-1"));
    live.settle();
    QCOMPARE(model.notices().at("SQ-1"), std::string(SquareHoldRules::holdNotSaved));
    // The hold that could not be saved is not kept in memory either, so the sale isn't left
    // blocked.
    QVERIFY(model.held().empty());
    QCOMPARE(live.server.claimsSent(), 0);
    QVERIFY(model.runs() >= runs);
}

void SquareSalesModelTests::theBannerShowsOnlyForALiveRedHealthReadEvery900Seconds()
{
    LiveSquare live;
    // Red but not live: the level alone must not bring up the banner.
    live.server.health =
        R"({"level":"red","live":false,"reasons":["Zoho refused the token"],"openReviews":2,"zohoCalls":1,"zohoBudget":10})";
    live.model->panelAppeared();
    live.settle();
    QCOMPARE(live.server.healthReads, 1);
    QVERIFY(!live.model->banner());
    live.model->panelAppeared();
    live.settle();
    // The clock has not moved since the first read, so the panel appearing again reuses it.
    QCOMPARE(live.server.healthReads, 1);
    live.server.health =
        R"({"level":"red","live":true,"reasons":["Zoho refused the token"],"openReviews":2,"zohoCalls":1,"zohoBudget":10})";
    // 900 seconds on, the panel appearing reads again; the panel's timer forces a read each 900 s.
    live.clock.advance(std::chrono::seconds(900));
    live.model->panelAppeared();
    live.settle();
    QCOMPARE(live.server.healthReads, 2);
    QVERIFY(live.model->banner());
    auto* timer = live.model->findChild<QTimer*>();
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 900000);
    // Fires the timer by hand instead of waiting. The held clock stands still, so the third read
    // shows that the timer reads however fresh the last answer is.
    QMetaObject::invokeMethod(timer, "timeout");
    live.settle();
    QCOMPARE(live.server.healthReads, 3);
    // A fixed sentence followed by the reason the server gave.
    QCOMPARE(live.model->bannerText(), QString("Square sales aren't being recorded. Zoho refused the token"));
    // Opens the panel as well as choosing the tab; until now it was not shown.
    live.model->openReview();
    QVERIFY(live.model->shown());
    QCOMPARE(live.model->tab(), SquareSalesModel::Tab::review);
}

void SquareSalesModelTests::theRedBannerAndHealthCardAreDrawnAndAClickOpensReview()
{
    LiveSquare live;
    // Gives the review and Zoho counts in nested objects, unlike the flat fields of the test
    // before, so this form must be readable too. The three payouts differ in sign, date and status
    // to bring out each kind of line.
    live.server.health =
        R"({"level":"red","live":true,"reasons":["Zoho refused the Planwright's token","The last sweep failed"],)"
        R"("reviews":{"open":4,"oldest":1796241600000},"checkedAt":1796241700000,"lastOkAt":1796200000000,)"
        R"("lastSweepAt":1796241500000,"zoho":{"calls":1980,"budget":2000},"payouts":[)"
        R"({"payoutId":"po_1","amount":-5000,"currency":"USD","arrivalDate":"2026-12-03","status":"unbalanced"},)"
        R"({"payoutId":"po_2","amount":125000,"currency":"USD","status":"reconciled"},)"
        R"({"payoutId":"po_3","amount":2500,"currency":"USD","status":"awaiting_books"}]})";
    live.model->panelAppeared();
    live.settle();
    QVERIFY(live.model->banner());
    const SquareHealthCard card = live.model->healthCard();
    QCOMPARE(card.tint, QString("danger"));
    // Only po_2 is reconciled, so it is counted here and gets no line of its own below.
    QCOMPARE(card.payoutsLine, QString("Payouts in the last 30 days: 1 of 3 reconciled"));
    // Amounts are in cents: -5000 becomes -$50.00. The arrival date names a payout where there is
    // one; po_3 has none and goes by its id. The underscore in awaiting_books is shown as a space.
    QCOMPARE(card.payoutLines, (QStringList{"Payout 2026-12-03 · -$50.00 · unbalanced", "Payout po_3 · $25.00 · awaiting books"}));
    // Only the fixed words are compared, not the times written between them.
    QVERIFY(card.statusLine.startsWith("4 in review · oldest "));
    QVERIFY(card.statusLine.contains(" · last successful "));
    // Draws the banner at full width with the card under it, inset by 22 on both sides: 720 less
    // 44 leaves 676. The object names are what the harness finds the items by.
    static const QByteArray qml = R"(
import QtQuick
import Tarnel
Rectangle {
    id: root
    required property SquareSalesModel sales
    width: 720
    height: 320
    color: Theme.colors.background
    Column {
        width: parent.width
        spacing: 12
        SquareHealthBanner {
            objectName: "banner"
            width: parent.width
            model: root.sales
        }
        SquareHealthSummary {
            objectName: "card"
            x: 22
            width: parent.width - 44
            health: root.sales.healthCard
        }
    }
}
)";
    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/square"));
    // The view borrows the model, which `live` still owns. Declared after it, the harness goes
    // first, so the view never outlives what it shows.
    ViewHarness harness(qml, {{"sales", QVariant::fromValue(live.model.get())}});
    QVERIFY(harness.ready());
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        // The scheme has to be set before drawing, since the contrast check reads the pixels of
        // that image. Both schemes are tried because text can be clear in one and faint in the
        // other.
        harness.show(scheme);
        const QImage image = harness.draw(QStringLiteral("square"), scheme == ThemeScheme::dark
                                                                       ? QStringLiteral("health-red-dark")
                                                                       : QStringLiteral("health-red-light"));
        const QStringList faint = faintTexts(harness.view().contentItem(), image);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(", ")));
    }
    QVERIFY(harness.shows(QStringLiteral("banner")));
    harness.click(*harness.find(QStringLiteral("banner")));
    // Tried repeatedly, as the click may take effect only once the event loop has run.
    QTRY_VERIFY(live.model->shown());
    QCOMPARE(live.model->tab(), SquareSalesModel::Tab::review);
}

TARNEL_TEST_SUITE(SquareSalesModelTests);

}  // namespace tarnel::testing

#include "SquareSalesModelTests.moc"
