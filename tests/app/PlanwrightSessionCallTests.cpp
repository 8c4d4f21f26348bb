// The session's Zoho transport, its guarded server calls and the linked designs of a quote,
// against the loopback Planwright.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppTestSupport.h"

#include "SessionTestSupport.h"
#include "app/models/session/PlanwrightZohoTransport.h"
#include "app/models/session/QuoteServerService.h"
#include "core/common/TarnelError.h"
#include "core/documents/DocumentRecord.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightError.h"
#include "core/zoho/ZohoTransport.h"
#endif

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include "support/TryPatience.h"

namespace tarnel::testing {

// moc reads only the test class.
#ifndef Q_MOC_RUN
namespace {

// These constants both register the loopback's answers and count the requests that arrive. A route
// renamed only in the client would therefore let a count of zero pass without proving anything.
constexpr const char* zohoPath = "/api/tarnel/zoho";
constexpr const char* textPath = "/api/tarnel/texts";
constexpr const char* shippingPath = "/api/tarnel/shipping";
constexpr const char* assistantAnswerPath = "/api/tarnel/assistant";
constexpr const char* trimPath = "/api/tarnel/trim";
constexpr const char* designsPath = "/api/tarnel/designs";

// Compared in full with the text of the thrown error and with the settings message, so both have
// to carry the same words.
constexpr const char* endedSentence =
    "The Brimmoral sign-in expired or was disconnected. Sign in again in Settings → Brimmoral account.";
// The figures agree with each other: 3 miles at 2 dollars a mile make the amount of 6.
constexpr const char* shippingAnswer =
    R"({"currency":"USD","origin":"Yard","destination":"1 Main St, Town","miles":3,"dollarsPerMile":2,"amount":6})";

// The server's refusal of a grant the sign-in lacks.
Answer grantRefusal()
{
    // The empty JSON body brings no sentence of its own, so the wording the tests read after this
    // refusal comes from the client or the session. The header is what sets it apart from a plain
    // 403.
    Answer refusal = Answer::json(403, "{}");
    refusal.headers.set("WWW-Authenticate", "Bearer error=\"insufficient_scope\"");
    return refusal;
}

// Built anew inside each call, so the pool threads in relayFailures share nothing but the
// transport.
ZohoRelayRequest itemsRead()
{
    ZohoRelayRequest request;
    request.service = ZohoRelayService::inventory;
    request.path = "items";
    request.organizationID = "200";
    return request;
}

// Sends `count` relay reads at once from the network threads, as the Zoho client does, and waits for
// all of them; how many failed.
int relayFailures(ZohoTransport& transport, int count)
{
    std::vector<QFuture<bool>> calls;
    for (int i = 0; i < count; ++i) {
        // The lambda holds the transport by reference. That is allowed only because result() is
        // called on each future before the function returns, so no call outlives the reference.
        calls.push_back(QtConcurrent::run(&blocking::networkThreadPool(), [&transport] {
            try {
                transport.zoho(itemsRead(), {});
                return false;
            } catch (...) {
                // Every exception becomes a count. One that left the lambda would come out of
                // result() on the test's thread and end the count early.
                return true;
            }
        }));
    }
    // Settling comes before result(), because result() blocks this thread and nothing queued to it
    // can run meanwhile.
    SessionFixture::settle();
    int failed = 0;
    // Each result() waits for its own call, so the sum is complete even if settling gave up first.
    for (auto& call : calls) failed += call.result() ? 1 : 0;
    return failed;
}

// The loopback chooses its answer by method and path, so the wording of this request has no
// influence on what a test gets back.
PlanwrightAssistantRequest assistantRequest()
{
    PlanwrightAssistantRequest request;
    request.task = "list";
    request.instructions = "Read the lines.";
    request.messages = {{"user", "two B12"}};
    return request;
}

// The reference is the same for each quote, so two quotes made with one id differ at most in their
// customer. The listing tests rely on this to change nothing but the linkage key.
DocumentRecord quote(const std::string& id, std::optional<std::string> customerID)
{
    DocumentRecord document;
    document.id = id;
    document.kind = DocumentKind::quotes;
    document.reference = "REF 1";
    document.customerID = std::move(customerID);
    return document;
}

// One design whose link lies under the given base: the id "d2" gives base + "/d/d2". The base is
// passed in because it belongs to the fixture's own server.
std::string designList(const std::string& base, const std::string& id)
{
    return R"({"designs":[{"id":")" + id + R"(","name":"Kitchen","url":")" + base + R"(/d/)" + id +
           R"(","match":"customer"}]})";
}

}  // namespace
#endif

// Each test builds its own fixture, so their order does not matter. One setting reaches past a
// test, the size of Qt's global thread pool, and the test that changes it puts it back.
class PlanwrightSessionCallTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Zoho transport ------------------------------------------------------------------------------

    void aRelayCallWhoseSignInEndedSignsTheSessionOutOnce();
    void aRefusedZohoGrantShowsItsSentenceOnceForManyCalls();
    void aTransportOfAReplacedSignInNeitherSendsNorActs();

    // Guarded calls -------------------------------------------------------------------------------

    void demoModeRefusesShippingWithoutARequestButAsksTheAI();
    void aPreviewRefusesEveryGuardedCallWithoutARequest();
    void aLateShippingAnswerGivesTheChangedSentence();
    void theAIAnswerOfAnEarlierSignInIsStillReturned();
    void aSignedOutAnswerOfTheCurrentSignInSignsOutButNotOfAnEarlierOne();
    void aRefusedTrimGrantAsksToSignInAgain();
    void twoHeldCallsOnATwoCoreComputerLeaveRoomForAThird();

    // Linked designs -----------------------------------------------------------------------------

    void aSecondListingOfTheSameQuoteAndKeyMakesOneRequest();
    void aLateListingForAnEarlierCustomerDoesNotRestoreItsList();
    void onlyQuotesAreListedAndARefusalLeavesNoNotice();
};

// Zoho transport ----------------------------------------------------------------------------------

void PlanwrightSessionCallTests::aRelayCallWhoseSignInEndedSignsTheSessionOutOnce()
{
    SessionFixture fixture;
    // The sign-in is stored before start(), so the session finds it when it comes up and is
    // connected without going through signIn().
    fixture.store(fixture.connection("stored"));
    // Fresh tokens are on offer as well, so the sign-in ends because the relay goes on answering
    // 401 and not because a renewal had no answer.
    fixture.answerSignIn("access-2", "refresh-2");
    fixture.server.on("GET", zohoPath, Answer::json(401, "{}"));
    fixture.server.on("POST", textPath, Answer::json(401, "{}"));
    auto& session = fixture.start();
    int signInChanges = 0;
    // Set after start(), so whatever the start itself reports is not counted.
    session.onSignInChanged = [&signInChanges] { ++signInChanges; };
    // The transport belongs to the client that is current at this moment; a later sign-in does not
    // move it to another client.
    auto transport = session.zohoTransport(session.client());

    QCOMPARE(relayFailures(*transport, 1), 1);
    QVERIFY(!session.isConnected());
    QCOMPARE(session.settingsMessage().value_or(""), std::string(endedSentence));
    // The ended sign-in is announced once, although the settings message, the connection and the
    // stored credentials all change with it.
    QCOMPARE(signInChanges, 1);
    // The client asked for its stored sign-in to be removed when the server ended it.
    QVERIFY(!fixture.credentials.read());

    // Texts go through the same watch; the session has no client left to sign out.
    auto& messenger = dynamic_cast<ZohoMessenger&>(*transport);
    QVERIFY_THROWS_EXCEPTION(std::exception, messenger.sendText("+15550100", "Hello", {}));
    QVERIFY(SessionFixture::settle());
    QCOMPARE(signInChanges, 1);
}

void PlanwrightSessionCallTests::aRefusedZohoGrantShowsItsSentenceOnceForManyCalls()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    fixture.server.on("GET", zohoPath, grantRefusal());
    auto& session = fixture.start();
    std::vector<bool> zohoAccess;
    // The signal carries a null client when Zoho is withdrawn. Recording each signal as a bool
    // lets one comparison check both how many came and what they said: {false} is a single
    // withdrawal.
    QObject::connect(&session, &PlanwrightPaymentModel::zohoAccessChanged,
                     [&zohoAccess](std::shared_ptr<PlanwrightClient> client, std::optional<PlanwrightAccount>) {
                         zohoAccess.push_back(client != nullptr);
                     });
    // The spy starts after the session does, so it counts only messages that follow from the
    // refusals below.
    QSignalSpy messages(&session, &PlanwrightPaymentModel::settingsMessageChanged);
    auto transport = session.zohoTransport(session.client());

    // All four calls fail, yet the checks below allow one signal and one message: the session has
    // to react to the first refusal and ignore the same news from the others.
    QCOMPARE(relayFailures(*transport, 4), 4);
    // A missing grant takes away Zoho alone. The sign-in itself stays, unlike after a 401.
    QVERIFY(session.isConnected());
    QVERIFY(!session.hasZoho());
    QVERIFY(!session.zohoClient());
    QCOMPARE(zohoAccess, std::vector<bool>{false});
    QCOMPARE(session.settingsMessage().value_or(""), std::string(PlanwrightError::noZoho));
    QCOMPARE(messages.count(), 1);
    // The client keeps the refusal: later calls are refused before they are sent.
    QCOMPARE(relayFailures(*transport, 2), 2);
    // An upper bound, because the four calls race: if one refusal is kept before another call is
    // sent, fewer than four reach the server. The two later calls must add none, so more than four
    // means the refusal was forgotten.
    QVERIFY(fixture.requestsTo(zohoPath) <= 4);
    QCOMPARE(zohoAccess.size(), std::size_t{1});
}

void PlanwrightSessionCallTests::aTransportOfAReplacedSignInNeitherSendsNorActs()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("old"));
    fixture.answerSignIn("access-new", "refresh-new");
    fixture.answerAccount("sam@example.com");
    // A request that did go out would meet a 401, so an old transport that still acted would show
    // up as a lost sign-in.
    fixture.server.on("GET", zohoPath, Answer::json(401, "{}"));
    auto& session = fixture.start();
    // Taken before the new sign-in, so it stays tied to the client that signIn() replaces.
    auto oldTransport = session.zohoTransport(session.client());
    fixture.signIn();
    QVERIFY(session.isConnected());
    // Kept for comparison: the old transport's failure must leave this very client in place, not
    // merely some connected client.
    auto newClient = session.client();

    QCOMPARE(relayFailures(*oldTransport, 1), 1);
    QCOMPARE(fixture.requestsTo(zohoPath), std::size_t{0});  // no longer current: not sent
    QCOMPARE(session.client(), newClient);

    // A transport that is not told what is current sends, and its client's end reaches nobody.
    auto oldClient = std::make_shared<PlanwrightClient>(fixture.connection("old"), PlanwrightTransports::live(),
                                                        nullptr, [](const std::optional<PlanwrightConnection>&) {});
    // Counts what the transport reports to its owner. The session is not that owner here, so its
    // client has to stay the same while this number rises.
    int ended = 0;
    PlanwrightZohoTransport unwatched(
        oldClient, [&ended](const std::shared_ptr<PlanwrightClient>&, const std::string&) { ++ended; }, {});
    QCOMPARE(relayFailures(unwatched, 1), 1);
    // At least one and not exactly one, which leaves the client free to ask again before it gives
    // up after a 401. The report of the end has no such freedom and must come once.
    QVERIFY(fixture.requestsTo(zohoPath) >= 1);
    QCOMPARE(ended, 1);
    QCOMPARE(session.client(), newClient);
}

// Guarded calls -----------------------------------------------------------------------------------

void PlanwrightSessionCallTests::demoModeRefusesShippingWithoutARequestButAsksTheAI()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    fixture.server.on("POST", assistantAnswerPath, Answer::json(200, R"({"text":"two B12"})"));
    auto& session = fixture.start();
    // Demo data is switched on over a stored sign-in. The refusal of shipping therefore comes from
    // demo mode and not from a missing sign-in.
    session.useDemo();
    QVERIFY(!session.shippingAvailable());

    // finish() waits for the call and keeps what it threw, so a test can look at the type and the
    // text of an error instead of being ended by it.
    auto shipping = finish(quoteServerService(session).estimateShipping("1 Main St"));
    QVERIFY(shipping.ended);
    QVERIFY(shipping.threw<TarnelError>());
    QCOMPARE(shipping.errorText(), std::string("Sign in to Brimmoral in Settings to work out shipping by the mile."));
    QCOMPARE(fixture.requestsTo(shippingPath), std::size_t{0});

    // The AI is the exception among these calls: with demo data on, the question still goes to the
    // server under the stored sign-in.
    auto answer = finish(session.askAssistant(assistantRequest()));
    QVERIFY(answer.ended);
    QCOMPARE(answer.value.value_or(""), std::string("two B12"));
    QCOMPARE(session.trimMessage().value_or(""),
             std::string("Exact counts from a design aren't available with demo data."));
}

void PlanwrightSessionCallTests::aPreviewRefusesEveryGuardedCallWithoutARequest()
{
    SessionFixture fixture;
    // The argument makes this a preview session. Nothing is stored, but the trim sentence names
    // the preview rather than a missing sign-in.
    auto& session = fixture.start("31");
    QCOMPARE(session.trimMessage().value_or(""), std::string("PR previews don't read Planwright designs."));
    QCOMPARE(finish(session.askAssistant(assistantRequest())).errorText(),
             std::string("Sign in to Brimmoral in Settings to use Brimmoral's AI."));
    QCOMPARE(finish(quoteServerService(session).estimateShipping("1 Main St")).errorText(),
             std::string("Sign in to Brimmoral in Settings to work out shipping by the mile."));
    QCOMPARE(finish(session.designTrim("D1", true, {})).errorText(),
             std::string("PR previews don't read Planwright designs."));
    // Looks at requests of any route, so a start-up read of the account would fail here too.
    QVERIFY(fixture.server.requests().empty());
    session.useDemo();  // demo data's sentence comes first
    QCOMPARE(session.trimMessage().value_or(""),
             std::string("Exact counts from a design aren't available with demo data."));

    // The same trim call without the preview: a signed-out session must give its own sentence,
    // which shows that the preview's reason is checked before the sign-in.
    SessionFixture signedOut;
    auto& plain = signedOut.start();
    QCOMPARE(finish(plain.designTrim("D1", true, {})).errorText(),
             std::string("Sign in to the Planwright in Settings → Brimmoral account to get a design's exact counts."));
    QVERIFY(signedOut.server.requests().empty());
}

void PlanwrightSessionCallTests::aLateShippingAnswerGivesTheChangedSentence()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    Answer late = Answer::json(200, shippingAnswer);
    // The answer gets its gate before it is registered with the server. From then on the server
    // receives the request but keeps the answer back until held->open().
    auto held = fixture.hold(late);
    fixture.server.on("GET", SessionFixture::accountPath, Answer::json(200, R"({"email":"a@b.example"})"));
    fixture.server.on("POST", shippingPath, late);
    // Signing out sends a revocation, which needs an answer of its own.
    fixture.server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));
    auto& session = fixture.start();
    QVERIFY(session.shippingAvailable());

    auto call = quoteServerService(session).estimateShipping("1 Main St");
    // The sign-out has to fall between request and answer. Without this wait the call might be
    // refused before it is sent, and another sentence would come back.
    QVERIFY(reached(held));
    // Waits until the sign-out is complete, so the held answer surely arrives in a changed
    // session.
    QCoro::waitFor(session.disconnect());
    held->open();
    // The server's answer is a good one with status 200; the changed sign-in is the only reason
    // left for dropping it.
    auto shipped = finish(std::move(call));
    QVERIFY(shipped.ended);
    QVERIFY(shipped.threw<TarnelError>());
    QCOMPARE(shipped.errorText(),
             std::string("The Planwright sign-in changed while shipping was worked out. Calculate again."));
}

// The server calls have threads of their own: on a computer with two cores (Qt's pool has two
// threads) two answers that take their time do not hold up a third call.
void PlanwrightSessionCallTests::twoHeldCallsOnATwoCoreComputerLeaveRoomForAThird()
{
    QThreadPool& computing = *QThreadPool::globalInstance();
    // The pool belongs to the whole process, so its size is remembered for the tests that follow.
    const int cores = computing.maxThreadCount();
    computing.setMaxThreadCount(2);
    // QCOMPARE and QVERIFY leave the function when they fail, and the guard restores the size on
    // those ways out too. Declared before the fixture, it runs after the fixture is destroyed.
    const auto restore = qScopeGuard([&computing, cores] { computing.setMaxThreadCount(cores); });
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    Answer slow = Answer::json(200, shippingAnswer);
    auto held = fixture.hold(slow);
    fixture.server.on("GET", SessionFixture::accountPath, Answer::json(200, R"({"email":"a@b.example"})"));
    // Answers are handed out in the order requests arrive: the first two share one gate, the third
    // has none.
    fixture.server.on("POST", shippingPath, {slow, slow, Answer::json(200, shippingAnswer)});
    auto& session = fixture.start();
    QVERIFY(session.shippingAvailable());

    auto first = quoteServerService(session).estimateShipping("1 Main St");
    auto second = quoteServerService(session).estimateShipping("2 Main St");
    // Fetches the list again on each use, because QTRY_COMPARE evaluates it repeatedly while
    // requests come in.
    const auto shippingRequests = [&fixture] {
        const auto requests = fixture.server.requests();
        return std::count_if(requests.begin(), requests.end(),
                             [](const ReceivedRequest& request) { return request.path == shippingPath; });
    };
    // Both slow answers must be taken before the third call starts. Otherwise the third could draw
    // a held answer and wait for a gate that opens only after it has finished.
    QTRY_COMPARE(shippingRequests(), 2);
    // Finishes while the gate is still shut. If the calls ran on Qt's two-thread pool, both
    // threads would be waiting and this request would never be sent.
    auto third = finish(quoteServerService(session).estimateShipping("3 Main St"));
    QVERIFY(third.ended);
    QVERIFY(!third.error);

    // One gate serves both held answers, so opening it once lets both calls end with a value.
    held->open();
    QVERIFY(finish(std::move(first)).value);
    QVERIFY(finish(std::move(second)).value);
}

void PlanwrightSessionCallTests::theAIAnswerOfAnEarlierSignInIsStillReturned()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("old"));
    fixture.answerSignIn("access-new", "refresh-new");
    fixture.answerAccount("sam@example.com");
    Answer late = Answer::json(200, R"({"text":"late but wanted"})");
    auto held = fixture.hold(late);
    fixture.server.on("POST", assistantAnswerPath, late);
    auto& session = fixture.start();

    // Sent under the old sign-in; the new one is made while the server holds the answer.
    auto call = session.askAssistant(assistantRequest());
    QVERIFY(reached(held));
    fixture.signIn();
    held->open();
    auto answer = finish(std::move(call));
    QVERIFY(answer.ended);
    // Shipping gives up its result when the sign-in changes on the way. The AI's text is handed to
    // the caller all the same.
    QCOMPARE(answer.value.value_or(""), std::string("late but wanted"));
}

void PlanwrightSessionCallTests::aSignedOutAnswerOfTheCurrentSignInSignsOutButNotOfAnEarlierOne()
{
    // Under the current sign-in: the session signs out with the server's sentence.
    {
        // The braces destroy this fixture with its session before the second half starts, so
        // nothing of the sign-out carries over.
        SessionFixture fixture;
        fixture.store(fixture.connection("stored"));
        fixture.answerSignIn("access-2", "refresh-2");
        fixture.server.on("POST", shippingPath, Answer::json(401, "{}"));
        auto& session = fixture.start();
        auto shipped = finish(quoteServerService(session).estimateShipping("1 Main St"));
        QVERIFY(shipped.threw<PlanwrightError>());
        // The caller and the settings page are told the same sentence.
        QCOMPARE(shipped.errorText(), std::string(endedSentence));
        QVERIFY(!session.isConnected());
        QCOMPARE(session.settingsMessage().value_or(""), std::string(endedSentence));
    }
    // Under an earlier sign-in: the error reaches the caller, the new sign-in stays.
    SessionFixture fixture;
    fixture.store(fixture.connection("old"));
    fixture.answerSignIn("access-new", "refresh-new");
    fixture.answerAccount("sam@example.com");
    Answer ended = Answer::json(401, "{}");
    auto held = fixture.hold(ended);
    fixture.server.on("POST", assistantAnswerPath, ended);
    auto& session = fixture.start();
    auto call = session.askAssistant(assistantRequest());
    QVERIFY(reached(held));
    fixture.signIn();
    // Taken after the new sign-in and before the gate opens, so the comparison below shows that
    // the old 401 left it untouched.
    auto newClient = session.client();
    held->open();
    auto answer = finish(std::move(call));
    QVERIFY(answer.threw<PlanwrightError>());
    QCOMPARE(session.client(), newClient);
    QVERIFY(session.isConnected());
}

void PlanwrightSessionCallTests::aRefusedTrimGrantAsksToSignInAgain()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    fixture.server.on("GET", trimPath, grantRefusal());
    auto& session = fixture.start();
    // No message beforehand: exact counts were on offer, and the sentence below comes from the
    // refusal alone.
    QVERIFY(!session.trimMessage());

    auto trim = finish(session.designTrim("D1", true, {}));
    QVERIFY(trim.threw<PlanwrightError>());
    // The refusal is remembered for the whole session and not only for the design that was asked
    // about.
    QVERIFY(!session.hasDesigns());
    const std::string again = "Sign in again in Settings → Brimmoral account to get a design's exact counts.";
    QCOMPARE(session.trimMessage().value_or(""), again);
    // The second call ends with the stored sentence before anything is sent, which the request
    // count of one confirms.
    QCOMPARE(finish(session.designTrim("D1", true, {})).errorText(), again);
    QCOMPARE(fixture.requestsTo(trimPath), std::size_t{1});
}

// Linked designs ----------------------------------------------------------------------------------

void PlanwrightSessionCallTests::aSecondListingOfTheSameQuoteAndKeyMakesOneRequest()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    fixture.answerAccount("sam@example.com", "200", "South Shop");
    Answer listed = Answer::json(200, designList(fixture.server.baseURL(), "d1"));
    auto held = fixture.hold(listed);
    fixture.server.on("GET", designsPath, listed);
    auto& session = fixture.start();
    fixture.configure();
    // No message means that listing is allowed. Checked first, so a blocked session cannot be
    // mistaken for an empty list.
    QVERIFY(!session.designsMessage());

    // Returns without waiting; the work shows in loadingDesigns() under the quote's id until the
    // answer is in.
    session.loadDesigns(quote("123", "77"));
    QVERIFY(reached(held));
    // Same quote and same customer give the same key, so this call joins the listing that is
    // already running.
    session.loadDesigns(quote("123", "77"));
    QVERIFY(session.loadingDesigns().count("123") == 1);
    held->open();
    QTRY_VERIFY_WITH_TIMEOUT(session.loadingDesigns().empty(), 10000);
    QCOMPARE(fixture.requestsTo(designsPath), std::size_t{1});
    QCOMPARE(session.designs().at("123").size(), std::size_t{1});
    QCOMPARE(session.designs().at("123").front().id, std::string("d1"));

    // Listing again with the same key keeps the list in view until the new answer replaces it.
    Answer relisted = Answer::json(200, designList(fixture.server.baseURL(), "d2"));
    auto heldAgain = fixture.hold(relisted);
    // Replaces the route's earlier answer, so the next listing can be told apart by its id: "d2"
    // instead of "d1".
    fixture.server.on("GET", designsPath, relisted);
    session.loadDesigns(quote("123", "77"));
    QVERIFY(reached(heldAgain));
    // The second answer is still held here, so this is the old list staying in view and not a new
    // one.
    QCOMPARE(session.designs().at("123").front().id, std::string("d1"));
    heldAgain->open();
    QTRY_VERIFY_WITH_TIMEOUT(session.loadingDesigns().empty(), 10000);
    QCOMPARE(session.designs().at("123").front().id, std::string("d2"));

    std::string opened;
    // Catches the address in place of the browser.
    session.openURL = [&opened](const std::string& url) { opened = url; };
    session.openDesign(session.designs().at("123").front());
    QCOMPARE(opened, fixture.server.baseURL() + "/d/d2");
}

void PlanwrightSessionCallTests::aLateListingForAnEarlierCustomerDoesNotRestoreItsList()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    fixture.answerAccount("sam@example.com", "200", "South Shop");
    Answer early = Answer::json(200, designList(fixture.server.baseURL(), "first"));
    auto held = fixture.hold(early);
    // The first request gets the held answer, the second one answers at once. The newer listing
    // therefore finishes before the older one.
    fixture.server.on("GET", designsPath, {early, Answer::json(200, designList(fixture.server.baseURL(), "second"))});
    auto& session = fixture.start();
    fixture.configure();

    // A quote without a customer: its key ends with the separator.
    QVERIFY(PlanwrightPaymentModel::designLinkage(quote("123", std::nullopt)).back() == '\0');
    session.loadDesigns(quote("123", std::nullopt));
    QVERIFY(reached(held));
    session.loadDesigns(quote("123", "77"));  // the customer changed: a new key
    // While the new customer's answer is awaited there is no entry at all, not an empty one. The
    // wait below relies on that difference.
    QVERIFY(session.designs().count("123") == 0);
    QTRY_VERIFY_WITH_TIMEOUT(session.designs().count("123") == 1, 10000);
    QCOMPARE(session.designs().at("123").front().id, std::string("second"));

    held->open();
    // Gives the late answer time to be handled. Without it, the unchanged list could just mean
    // that the answer had not arrived yet.
    QVERIFY(SessionFixture::settle());
    QCOMPARE(fixture.requestsTo(designsPath), std::size_t{2});
    QCOMPARE(session.designs().at("123").front().id, std::string("second"));
    // The late answer must neither bring back a loading mark nor leave a notice for a quote that
    // has moved on.
    QVERIFY(session.loadingDesigns().empty());
    QVERIFY(session.designNotices().empty());
}

void PlanwrightSessionCallTests::onlyQuotesAreListedAndARefusalLeavesNoNotice()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    fixture.answerAccount("sam@example.com", "200", "South Shop");
    fixture.server.on("GET", designsPath, grantRefusal());
    auto& session = fixture.start();
    fixture.configure();

    // A copy of a listable quote in which only the kind differs, so the kind alone stops the
    // listing.
    DocumentRecord invoice = quote("123", "77");
    invoice.kind = DocumentKind::invoices;
    session.loadDesigns(invoice);
    QVERIFY(session.loadingDesigns().empty());

    session.loadDesigns(quote("123", "77"));
    QTRY_VERIFY_WITH_TIMEOUT(session.loadingDesigns().empty(), 10000);
    QVERIFY(!session.hasDesigns());
    // The refusal concerns the sign-in and not this quote, so it appears as the session's message
    // and no notice is kept under the quote.
    QVERIFY(session.designNotices().empty());
    QCOMPARE(session.designsMessage().value_or(""),
             std::string("Sign in again in Settings → Brimmoral account to see the designs behind a quote."));
    // The invoice has sent nothing: the one request belongs to the quote.
    QCOMPARE(fixture.requestsTo(designsPath), std::size_t{1});

    session.useDemo();
    QCOMPARE(session.designsMessage().value_or(""), std::string("Planwright designs aren't listed with demo data."));
}

TARNEL_TEST_SUITE(PlanwrightSessionCallTests);

}  // namespace tarnel::testing

#include "PlanwrightSessionCallTests.moc"
