// Requests other features send through the session: the ChatGPT screen link, the lead service's
// subject token, address suggestions, price lists, appearance and customer edits.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppTestSupport.h"

#include "SessionTestSupport.h"
#include "app/models/session/AddressService.h"
#include "app/models/session/AppearanceService.h"
#include "app/models/session/CustomerEditService.h"
#include "app/models/session/PaymentEditService.h"
#include "app/models/session/QuoteServerService.h"
#include "app/models/session/RecordEditService.h"
#include "core/common/TarnelError.h"
#include "core/customers/CustomerEditFields.h"
#include "core/leadcapture/LeadloomCaptureError.h"
#include "core/leadcapture/LeadloomCaptureSignIn.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/TransportError.h"
#include "core/records/RecordEditError.h"
#include "support/PlanwrightClientFixture.h"

#include <variant>

#include <nlohmann/json.hpp>
#endif

#include <QTest>

namespace tarnel::testing {

// moc reads only the test class.
#ifndef Q_MOC_RUN
namespace {

// Answers are registered and requests counted with the same constants, so a count of zero proves
// something only while these match the routes the client uses.
constexpr const char* screenLinkPath = "/api/tarnel/screen-link";
constexpr const char* addressPath = "/api/tarnel/address";
constexpr const char* priceListsPath = "/api/tarnel/price-lists";
constexpr const char* ratesPath = "/api/tarnel/price-list-rates";
constexpr const char* appearancePath = "/api/tarnel/appearance";
constexpr const char* customersPath = "/api/tarnel/customers";
// Serves as the answer to loads and to saves alike. The linked CRM entry is there because one test
// reads it back.
constexpr const char* customerAnswer =
    R"({"customer":{"id":"77","name":"Ada"},"crm":{"linked":true,"status":"synced"}})";
// The sentence for a load that was overtaken by a change. A save has a different one, since
// something may already have been written.
constexpr const char* openAgain =
    "The Planwright sign-in or Zoho organization changed while the customer was being opened. Open it again.";
// Holds revision 4, so it can be told apart from revision 5 in the conflict answer.
constexpr const char* appearanceRecord =
    R"({"account":{"appearance":{"a":1},"revision":4,"updatedAt":1767323045500,"updatedBy":"Ada"}})";

// A stored sign-in whose access token has run out, so the next request renews it first.
PlanwrightConnection expired(const SessionFixture& fixture, const std::string& name)
{
    auto connection = fixture.connection(name);
    // Only the expiry moves, to 60 seconds before the system clock's present time; tokens and
    // grants stay as the fixture made them.
    connection.accessExpires = Clock::system().now().advanced(-60.0);
    return connection;
}

template <class T>
bool cancelled(const Finished<T>& finished)
{
    // A call that returned a value, or has not ended, is not a cancellation.
    if (!finished.error) return false;
    try {
        // The type of a stored exception can be found only by throwing it again, so the handlers
        // below do the sorting.
        std::rethrow_exception(finished.error);
    } catch (const TransportError& error) {
        // The same type also reports failures of the connection, so catching it is not enough and
        // the error itself has to say that it was a cancellation.
        return error.isCancellation();
    } catch (...) {
        return false;
    }
}

// One typing session serves all address tests. It is made during static initialisation, so
// newSession() must not depend on objects another source file sets up, whose order is not fixed.
const std::string typingSession = AddressSuggestion::newSession();

constexpr const char* quotesPath = "/api/tarnel/quotes";
constexpr const char* invoicesPath = "/api/tarnel/invoices";
constexpr const char* salespeoplePath = "/api/tarnel/salespeople";
constexpr const char* paymentsPath = "/api/tarnel/customer-payments";
// The amount of 100 matches the loaded amount that the payment tests pass when they save.
constexpr const char* paymentAnswer =
    R"({"record":{"kind":"payment","id":"77","number":"PAY-1","editable":true,"amount":100,"applications":[]}})";
// An editable quote without lines is enough, as the tests look at whether the call succeeds and
// not at its content.
constexpr const char* quoteAnswer =
    R"({"record":{"kind":"quote","id":"77","number":"EST-1","editable":true,"lines":[]}})";

// Gives a save one line to send. The loopback answers without looking at it, so its values decide
// nothing.
RecordInput oneLine()
{
    RecordInput input;
    input.lines = {RecordLineInput{std::nullopt, std::nullopt, std::string("1"), std::nullopt, std::nullopt, "",
                                   Decimal(1), Decimal(1)}};
    return input;
}

CustomerEditFields edited()
{
    CustomerEditFields fields;
    fields.name = "Ada";
    return fields;
}

// Returns the error itself, so a test compares kind, message and code in one step. Another
// exception type, or none, gives an empty result, and the comparison fails instead of throwing.
template <class T>
std::optional<LeadloomCaptureError> leadloomError(const Finished<T>& finished)
{
    if (!finished.error) return std::nullopt;
    try {
        std::rethrow_exception(finished.error);
    } catch (const LeadloomCaptureError& error) {
        return error;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace
#endif

// The tests of late answers share one order: hold the answer, start the call, wait until the
// server has the request, change the session, open the gate, then look at the result. Changing the
// session before the request has arrived would test the refusal before sending instead.
class PlanwrightSessionServiceTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Screen link and subject token ---------------------------------------------------------------

    void theScreenLinkNeedsASignInAndNeverInAPreview();
    void aScreenLinkAnswerThatOutlivesItsSignInIsRefused();
    void aScreenLinkThatMeetsTheEndOfTheSignInSignsOut();
    void aSubjectTokenIsRefusedWithoutASignInOrInAPreview();
    void aSubjectTokenOfAReplacedSignInIsNeverHandedOut();
    void aRefusedLeadCaptureGrantIsClearedOnlyForTheCurrentSignIn();

    // Address suggestions ------------------------------------------------------------------------

    void demoModeOffersNoAddressesAndSendsNothing();
    void suggestionsThatOutliveTheirSignInEndAsACancellation();
    void anAddressServiceWhoseSessionIsGoneCancels();

    // Price lists ------------------------------------------------------------------------------

    void priceListsAreNoneInDemoAndInAPreviewWithoutARequest();
    void priceListsNotOfferedAreNoneEvenAfterANewSignIn();
    void ratesThatArriveAfterASignOutAreDropped();
    void aQuoteServiceAsksThroughTheSessionAndNothingOnceItIsGone();

    // Appearance --------------------------------------------------------------------------------

    void appearanceIsBlockedInAPreviewDemoOrSignedOut();
    void aSaveStillOnItsWayWhenDemoDataStartsIsACancellation();
    void aConflictIsAResultAndAGoneSessionReadsNothing();

    // Edit gate ----------------------------------------------------------------------------------

    void theEditGateAnswersInItsOrder();
    void theEditGateNamesBothOrganizations();

    // Customer edits ---------------------------------------------------------------------------

    void demoCustomersAreNotSentToThePlanwright();
    void aRefusedCustomerLoadBlocksLaterEditsUntilTheNextSignIn();
    void aSaveAnsweredAfterTheOrganizationChangedIsUncertain();
    void aSignedOutAnswerFromBeforeTheSwitchAsksToOpenAgain();
    void aCustomerServiceWhoseSessionIsGoneRefuses();

    // Record edits -----------------------------------------------------------------------------

    void demoRecordsAreEditedOnThisComputerOnly();
    void aRefusedInvoiceLoadBlocksTheMoneyKindsUntilTheNextSignIn();
    void aRefusedQuoteLoadBlocksEveryKindButARefusedSalespersonListNone();
    void aRecordSaveAnsweredAfterTheOrganizationChangedIsUncertain();
    void aRecordServiceWhoseSessionIsGoneRefuses();
    void aPaymentServiceLoadsAndSavesForTheOrganizationAndRefusesInDemo();
    void aPaymentSaveAnsweredAfterTheOrganizationChangedIsUncertain();
    void aPaymentServiceWhoseSessionIsGoneRefuses();
};

// Screen link and subject token -------------------------------------------------------------------

void PlanwrightSessionServiceTests::theScreenLinkNeedsASignInAndNeverInAPreview()
{
    const std::string signInFirst(chatgptSignInFirst);
    SessionFixture preview;
    // A preview gives the same sentence as a session that is signed out, so the caller has one
    // case to show.
    auto& previewSession = preview.start("4");
    auto refused = finish(previewSession.screenLink("GET", {}));
    QVERIFY(refused.threw<PlanwrightError>());
    QCOMPARE(refused.errorText(), signInFirst);

    SessionFixture signedOut;
    auto& session = signedOut.start();
    QCOMPARE(finish(session.screenLink("GET", {})).errorText(), signInFirst);
    // Neither server may have seen any request: both refusals are decided in the session.
    QVERIFY(signedOut.server.requests().empty() && preview.server.requests().empty());

    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    // Status 201 instead of 200 shows that the reply's status is passed on as received.
    fixture.server.on("POST", screenLinkPath, Answer::json(201, R"({"link":"on"})"));
    auto& connected = fixture.start();
    // Shared and constant, so the call can hold on to the body without copying it and nobody can
    // change it on the way.
    auto body = std::make_shared<const Json>(parsedJson(R"({"on":true})"));
    // A query entry without a value must be sent as the bare name, "fresh" and not "fresh=", which
    // the last check compares exactly.
    auto reply = finish(connected.screenLink("POST", {{"fresh", std::nullopt}}, body));
    QVERIFY(reply.value);
    QCOMPARE(reply.value->status, 201);
    QVERIFY(reply.value->json->at("link") == "on");
    QCOMPARE(fixture.server.requests().back().query, std::string("fresh"));
}

void PlanwrightSessionServiceTests::aScreenLinkAnswerThatOutlivesItsSignInIsRefused()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("old"));
    fixture.answerSignIn("access-new", "refresh-new");
    fixture.answerAccount("sam@example.com");
    Answer late = Answer::json(200, R"({"command":"look"})");
    auto held = fixture.hold(late);
    fixture.server.on("GET", screenLinkPath, late);
    auto& session = fixture.start();

    auto call = session.screenLink("GET", {{"wait", "25"}});
    QVERIFY(reached(held));
    // The session is connected again by the time the old reply arrives. Being connected is not
    // enough: the reply has to belong to the sign-in that is current.
    fixture.signIn();
    held->open();
    auto reply = finish(std::move(call));
    QVERIFY(reply.ended);
    // A type of its own lets the caller tell a changed sign-in from an error the server gave.
    QVERIFY(reply.threw<ChatGPTSignInChanged>());
    QVERIFY(session.isConnected());
}

void PlanwrightSessionServiceTests::aScreenLinkThatMeetsTheEndOfTheSignInSignsOut()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    // New tokens are on offer, so it is the route's lasting 401 that ends the sign-in.
    fixture.answerSignIn("access-2", "refresh-2");
    fixture.server.on("GET", screenLinkPath, Answer::json(401, "{}"));
    auto& session = fixture.start();
    auto reply = finish(session.screenLink("GET", {}));
    // Here the sentence also says that ChatGPT control stopped, and the settings message has to
    // show this wording and not the general one.
    const std::string ended =
        "The Brimmoral sign-in expired or was disconnected, so ChatGPT control stopped. Sign in again in Settings → "
        "Brimmoral account.";
    QVERIFY(reply.threw<PlanwrightError>());
    QCOMPARE(reply.errorText(), ended);
    QVERIFY(!session.isConnected());
    QCOMPARE(session.settingsMessage().value_or(""), ended);
}

void PlanwrightSessionServiceTests::aSubjectTokenIsRefusedWithoutASignInOrInAPreview()
{
    using Kind = LeadloomCaptureError::Kind;
    SessionFixture preview;
    auto& previewSession = preview.start("4");
    // Preview and signed-out session share the kind signIn; the message and the code, "preview"
    // here, keep them apart.
    QCOMPARE(leadloomError(finish(previewSession.leadloomSubjectToken())),
             std::optional(LeadloomCaptureError(Kind::signIn, "PR previews don't send to Leadloom.", "preview")));

    SessionFixture signedOut;
    auto& session = signedOut.start();
    QCOMPARE(leadloomError(finish(session.leadloomSubjectToken())),
             std::optional(LeadloomCaptureError(Kind::signIn, std::string(LeadloomNeedsBrimmoralSignIn::message),
                                                "brimmoral_signed_out")));

    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    auto& connected = fixture.start();
    // The stored token has not run out, so it is handed over as it is, without a renewal.
    QCOMPARE(finish(connected.leadloomSubjectToken()).value.value_or(""), std::string("access-stored"));
}

void PlanwrightSessionServiceTests::aSubjectTokenOfAReplacedSignInIsNeverHandedOut()
{
    SessionFixture fixture;
    // An expired token forces a renewal, which gives the test a request to hold while the sign-in
    // goes away.
    fixture.store(expired(fixture, "old"));
    // The renewal would succeed with every grant, so being replaced is the only reason left to
    // refuse.
    Answer renewed = Answer::json(200, tokenBody("access-renewed", "refresh-renewed", SessionFixture::everyGrant));
    auto held = fixture.hold(renewed);
    fixture.server.on("POST", tokenPath, renewed);
    fixture.server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));
    auto& session = fixture.start();

    auto call = session.leadloomSubjectToken();
    QVERIFY(reached(held));
    // The session signs out while its renewal is still at the server.
    QCoro::waitFor(session.disconnect());
    held->open();
    auto token = finish(std::move(call));
    QVERIFY(token.ended);
    // The server did issue a token, but it belongs to a sign-in that has been given up and must
    // not reach the caller.
    QVERIFY(!token.value);
    QCOMPARE(leadloomError(token),
             std::optional(LeadloomCaptureError(LeadloomCaptureError::Kind::signIn,
                                                std::string(PlanwrightError::replaced), "sign_in_replaced")));
}

void PlanwrightSessionServiceTests::aRefusedLeadCaptureGrantIsClearedOnlyForTheCurrentSignIn()
{
    // The renewed sign-in lost the grant: the session stops offering lead capture.
    {
        SessionFixture fixture;
        fixture.store(expired(fixture, "stored"));
        // The renewed sign-in is valid but its list of grants leaves out lead capture.
        fixture.server.on("POST", tokenPath,
                          Answer::json(200, tokenBody("access-2", "refresh-2", "payments assistant zoho")));
        auto& session = fixture.start();
        // Still offered before the renewal, so the change below comes from the renewed grants.
        QVERIFY(session.hasLeadloomCapture());
        auto token = finish(session.leadloomSubjectToken());
        QVERIFY(token.threw<PlanwrightError>());
        QVERIFY(!session.hasLeadloomCapture());
        // Losing one grant does not sign out.
        QVERIFY(session.isConnected());
    }
    // The same refusal arriving after a new sign-in leaves the new one alone.
    SessionFixture fixture;
    fixture.store(expired(fixture, "old"));
    fixture.answerAccount("sam@example.com");
    fixture.server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));
    Answer withoutGrant = Answer::json(200, tokenBody("access-2", "refresh-2", "payments assistant zoho"));
    auto held = fixture.hold(withoutGrant);
    // The order matters: the renewal asks first and draws the held answer, the new sign-in asks
    // second and gets every grant. Swapped, the test would hold the sign-in itself.
    fixture.server.on(
        "POST", tokenPath,
        {withoutGrant, Answer::json(200, tokenBody("access-new", "refresh-new", SessionFixture::everyGrant))});
    auto& session = fixture.start();
    auto call = session.leadloomSubjectToken();
    QVERIFY(reached(held));
    // The sign-in's own exchange takes the second answer while the renewal still waits.
    (void)session.signIn();
    // Two token requests show that each side has taken the answer meant for it. Opening the gate
    // sooner would let the renewal end under the old sign-in, which is the case tested above.
    QTRY_VERIFY_WITH_TIMEOUT(fixture.requestsTo(tokenPath) == 2, 10000);
    held->open();
    // The new sign-in must be in place before the old call's result and the session's grants are
    // judged.
    QTRY_VERIFY_WITH_TIMEOUT(!session.isSigningIn(), 10000);
    auto token = finish(std::move(call));
    QVERIFY(token.threw<PlanwrightError>());
    // Shows that the new sign-in kept its grant: a token can be had and it is the new one, not
    // "access-2" from the late renewal.
    QCOMPARE(finish(session.leadloomSubjectToken()).value.value_or(""), std::string("access-new"));
    QVERIFY(session.hasLeadloomCapture());
}

// Address suggestions ------------------------------------------------------------------------------

void PlanwrightSessionServiceTests::demoModeOffersNoAddressesAndSendsNothing()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    fixture.server.on("POST", addressPath,
                      Answer::json(200, R"({"suggestions":[{"placeId":"place-000001","main":"1 Main St"}]})"));
    auto& session = fixture.start();
    // One service is used before and after the switch, so available() and suggest() have to ask
    // the session each time and must not remember the state they were made in.
    auto service = addressService(session);
    QVERIFY(service.available());
    auto listed = finish(service.suggest("1 Main", typingSession));
    QCOMPARE(listed.value.value_or(std::vector<AddressSuggestion>{}).size(), std::size_t{1});

    session.useDemo();
    QVERIFY(!service.available());
    auto refused = finish(service.suggest("1 Main", typingSession));
    QVERIFY(refused.threw<TarnelError>());
    QCOMPARE(refused.errorText(), std::string("Addresses are suggested with a Planwright sign-in."));
    // The one request is the listing made before demo data started.
    QCOMPARE(fixture.requestsTo(addressPath), std::size_t{1});
}

void PlanwrightSessionServiceTests::suggestionsThatOutliveTheirSignInEndAsACancellation()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("old"));
    fixture.answerSignIn("access-new", "refresh-new");
    fixture.answerAccount("sam@example.com");
    Answer late = Answer::json(200, R"({"suggestions":[{"placeId":"place-000001","main":"1 Main St"}]})");
    auto held = fixture.hold(late);
    fixture.server.on("POST", addressPath, late);
    auto& session = fixture.start();

    auto call = addressService(session).suggest("1 Main", typingSession);
    QVERIFY(reached(held));
    // Signing out and in again leaves a connected session with another sign-in, so a check for
    // being connected alone would let the old suggestions through.
    QCoro::waitFor(session.disconnect());
    fixture.signIn();
    held->open();
    auto listed = finish(std::move(call));
    QVERIFY(listed.ended);
    QVERIFY(!listed.value);
    // A cancellation and not an error: the caller has no sentence to show for suggestions that
    // were overtaken.
    QVERIFY(cancelled(listed));
}

void PlanwrightSessionServiceTests::anAddressServiceWhoseSessionIsGoneCancels()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    fixture.start();
    auto service = addressService(*fixture.session);
    // Destroys the session while the service lives on. The service has to notice that and must not
    // reach into the destroyed object.
    fixture.session.reset();
    QVERIFY(!service.available());
    // Both kinds of address call end the same way, and the empty request list below shows that
    // neither got as far as the server.
    auto placed = finish(service.place("place-000001", typingSession));
    QVERIFY(cancelled(placed));
    QVERIFY(cancelled(finish(service.suggest("1 Main", typingSession))));
    QVERIFY(fixture.server.requests().empty());
}

// Price lists ------------------------------------------------------------------------------------

void PlanwrightSessionServiceTests::priceListsAreNoneInDemoAndInAPreviewWithoutARequest()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    fixture.server.on("GET", priceListsPath,
                      Answer::json(200, R"({"priceLists":[{"id":"5","name":"Retail","currency":"USD"}]})"));
    auto& session = fixture.start();
    auto listed = finish(quoteServerService(session).priceLists("700"));
    // There are two layers here: the outer value says that the call ended well, the inner one that
    // price lists are offered at all.
    QVERIFY2(listed.value && *listed.value, listed.errorText().c_str());
    QCOMPARE((*listed.value)->front().name, std::string("Retail"));

    session.useDemo();
    auto demo = finish(quoteServerService(session).priceLists("700"));
    // "None" has to be an ordinary result: ended, no error, an outer value, and nothing inside it.
    // An error here would be shown to someone who did nothing wrong.
    QVERIFY(demo.ended && !demo.error && demo.value && !*demo.value);
    auto rates = finish(quoteServerService(session).priceListRates("700", "5", {{"1", Decimal(1)}}));
    QVERIFY(rates.ended && !rates.error && rates.value && !*rates.value);
    // Counts requests of every route, so the single one is the listing made before demo data
    // started.
    QCOMPARE(fixture.server.requests().size(), std::size_t{1});

    SessionFixture preview;
    auto& previewSession = preview.start("9");
    auto none = finish(quoteServerService(previewSession).priceLists("700"));
    QVERIFY(none.ended && !none.error && !*none.value);
    QVERIFY(preview.server.requests().empty());
}

void PlanwrightSessionServiceTests::priceListsNotOfferedAreNoneEvenAfterANewSignIn()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("old"));
    fixture.answerSignIn("access-new", "refresh-new");
    fixture.answerAccount("sam@example.com");
    // A 404 with an empty body stands for a server that does not offer price lists, which is a
    // result and not a failure.
    Answer notOffered = Answer::text(404, "");
    auto held = fixture.hold(notOffered);
    fixture.server.on("GET", priceListsPath, notOffered);
    auto& session = fixture.start();

    auto call = quoteServerService(session).priceLists("700");
    QVERIFY(reached(held));
    fixture.signIn();
    held->open();
    auto listed = finish(std::move(call));
    QVERIFY(listed.ended);
    // A late list would belong to the wrong sign-in, but "none" carries nothing of the old
    // account, so no changed sentence is needed.
    QVERIFY(!listed.error);
    QVERIFY(listed.value && !*listed.value);
}

void PlanwrightSessionServiceTests::ratesThatArriveAfterASignOutAreDropped()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    // Answers the revocation that the sign-out sends.
    fixture.server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));
    Answer late = Answer::json(200, R"({"rates":[{"itemId":"1","quantity":1,"rate":2}]})");
    auto held = fixture.hold(late);
    fixture.server.on("POST", ratesPath, late);
    auto& session = fixture.start();

    auto call = quoteServerService(session).priceListRates("700", "5", {{"1", Decimal(1)}});
    QVERIFY(reached(held));
    QCoro::waitFor(session.disconnect());
    held->open();
    auto rates = finish(std::move(call));
    // Rates are figures of the account that was left, so they are dropped with an error that asks
    // for a new choice, instead of being passed off as "none".
    QVERIFY(rates.threw<TarnelError>());
    QCOMPARE(rates.errorText(),
             std::string("The Planwright sign-in changed while the price list loaded. Choose the price list again."));
}

void PlanwrightSessionServiceTests::aQuoteServiceAsksThroughTheSessionAndNothingOnceItIsGone()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    fixture.server.on("GET", priceListsPath,
                      Answer::json(200, R"({"priceLists":[{"id":"5","name":"Retail","currency":"USD"}]})"));
    fixture.start();
    // Made once and used on both sides of the session's end.
    const QuoteServerService service = quoteServerService(*fixture.session);
    auto listed = finish(service.priceLists("700"));
    QVERIFY2(listed.value && *listed.value, listed.errorText().c_str());
    QCOMPARE((*listed.value)->front().name, std::string("Retail"));
    // Remembered as a number, because the check is only that nothing is added after the session is
    // gone.
    const std::size_t sent = fixture.server.requests().size();

    fixture.session.reset();
    // Lists and rates end as "none" without a session. Shipping below has no such empty result and
    // ends with a sentence.
    auto lists = finish(service.priceLists("700"));
    QVERIFY(lists.ended && !lists.error && lists.value && !*lists.value);
    auto rates = finish(service.priceListRates("700", "5", {{"1", Decimal(1)}}));
    QVERIFY(rates.ended && !rates.error && rates.value && !*rates.value);
    auto shipping = finish(service.estimateShipping("1 Main St, Springfield"));
    QVERIFY(shipping.threw<TarnelError>());
    QCOMPARE(shipping.errorText(), std::string("Shipping by the mile isn't available right now."));
    QCOMPARE(fixture.server.requests().size(), sent);
}

// Appearance ---------------------------------------------------------------------------------------

void PlanwrightSessionServiceTests::appearanceIsBlockedInAPreviewDemoOrSignedOut()
{
    SessionFixture preview;
    auto& previewSession = preview.start("2");
    // Preview and demo data apply together here, and the preview's sentence wins. The order is a
    // rule of its own: for exact counts from a design, demo data comes first.
    previewSession.useDemo();
    QCOMPARE(appearanceBlocker(previewSession).value_or(""), std::string("PR previews don't sync appearance."));
    auto blocked = appearanceService(previewSession);
    QVERIFY(std::holds_alternative<AppearanceSyncBlocked>(blocked));
    // The reason handed out with the blocked service is the same one appearanceBlocker() gives.
    QCOMPARE(std::get<AppearanceSyncBlocked>(blocked).reason, std::string("PR previews don't sync appearance."));

    SessionFixture signedOut;
    auto& session = signedOut.start();
    QCOMPARE(appearanceBlocker(session).value_or(""),
             std::string("Sign in to the Planwright in Settings → Brimmoral account to sync appearance."));

    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    auto& connected = fixture.start();
    auto service = appearanceService(connected);
    QVERIFY(std::holds_alternative<AppearanceSyncService>(service));
    // The service in hand was given while syncing was allowed. The switch to demo data must stop
    // it without a new service being asked for.
    connected.useDemo();
    const std::string demo = "Appearance doesn't sync while Tarnel shows demo data.";
    QCOMPARE(appearanceBlocker(connected).value_or(""), demo);
    // A service taken before checks again when it is used.
    auto refused = finish(std::get<AppearanceSyncService>(service).read());
    QVERIFY(refused.threw<TarnelError>());
    QCOMPARE(refused.errorText(), demo);
    QVERIFY(fixture.server.requests().empty());
}

void PlanwrightSessionServiceTests::aSaveStillOnItsWayWhenDemoDataStartsIsACancellation()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    Answer saved = Answer::json(200, appearanceRecord);
    auto held = fixture.hold(saved);
    fixture.server.on("PUT", appearancePath, saved);
    auto& session = fixture.start();
    auto service = std::get<AppearanceSyncService>(appearanceService(session));

    // The 3 is the revision the save is based on.
    auto call = service.save(AppearanceDocument(), 3);
    QVERIFY(reached(held));
    // Demo data starts after the server has the save, so the write can no longer be called back.
    session.useDemo();
    held->open();
    auto result = finish(std::move(call));
    QVERIFY(result.ended);
    QVERIFY(!result.value);
    // The server answered 200, so a cancellation here does not mean that nothing was written; it
    // only means that the result is not handed to a session showing demo data.
    QVERIFY(cancelled(result));
}

void PlanwrightSessionServiceTests::aConflictIsAResultAndAGoneSessionReadsNothing()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    // The refusal brings the server's own record along, so a caller can go on from revision 5
    // without reading again.
    fixture.server.on(
        "PUT", appearancePath,
        Answer::json(409, R"({"code":"appearance_conflict","account":{"appearance":{"a":2},"revision":5}})"));
    fixture.server.on("GET", appearancePath, Answer::json(200, appearanceRecord));
    auto& session = fixture.start();
    auto service = std::get<AppearanceSyncService>(appearanceService(session));

    auto read = finish(service.read());
    QVERIFY(read.value && *read.value);
    QCOMPARE((*read.value)->revision, std::int64_t{4});
    // Based on revision 3, the save is turned down with a 409. That comes back as a value of kind
    // conflict and not as an exception, because the caller has to decide what to do with the two
    // versions.
    auto conflict = finish(service.save(AppearanceDocument(), 3));
    QVERIFY(conflict.value);
    QVERIFY(conflict.value->kind == AppearanceWriteResult::Kind::conflict);
    QCOMPARE(conflict.value->record->revision, std::int64_t{5});

    fixture.session.reset();
    auto gone = finish(service.read());
    // Without a session a read finds nothing, which is a normal result. A removal has no such
    // harmless answer and is cancelled.
    QVERIFY(gone.ended && !gone.error && gone.value && !*gone.value);
    QVERIFY(cancelled(finish(service.remove(5))));
    // One read and one save; the two calls after the reset have sent nothing.
    QCOMPARE(fixture.requestsTo(appearancePath), std::size_t{2});
}

// Edit gate ----------------------------------------------------------------------------------------

void PlanwrightSessionServiceTests::theEditGateAnswersInItsOrder()
{
    SessionFixture preview;
    auto& previewSession = preview.start("3");
    // The preview comes first in the gate, before settings and sign-in, both of which are missing
    // here as well.
    QCOMPARE(previewSession.customerEditMessage().value_or(""), std::string("PR previews don't edit Zoho customers."));
    QCOMPARE(previewSession.planwrightEditMessage("quotes").value_or(""),
             std::string("PR previews don't edit Zoho quotes."));

    SessionFixture signedOut;
    auto& session = signedOut.start();
    // With neither settings nor sign-in, the settings are asked for first; once they are filled
    // in, the same question moves on to the sign-in.
    QCOMPARE(session.customerEditMessage().value_or(""), std::string("Sign in to Brimmoral in Settings first."));
    signedOut.configure();
    QCOMPARE(session.customerEditMessage().value_or(""),
             std::string("Sign in to the Planwright in Settings → Brimmoral account to edit customers."));
    session.useDemo();
    QVERIFY(!session.customerEditMessage());  // demo customers are edited on this computer

    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    // The organization matches the one configure() sets, so nothing but the unread account can
    // close the gate.
    Answer account = Answer::json(200, R"({"email":"a@b.example","booksOrganizationId":"200"})");
    // Holding the account's answer keeps the session in the short state between signing in and
    // knowing the account.
    auto held = fixture.hold(account);
    fixture.server.on("GET", SessionFixture::accountPath, account);
    auto& connected = fixture.start();
    fixture.configure();
    QVERIFY(reached(held));
    // While the account is read, the gate waits for it, whatever the settings say.
    QCOMPARE(connected.customerEditMessage().value_or(""), std::string("Checking your Planwright sign-in…"));
    held->open();
    // The gate opens only when the account has been read and is current, so the test waits for
    // exactly that.
    QTRY_VERIFY_WITH_TIMEOUT(connected.isAccountCurrent(), 10000);
    QVERIFY(!connected.customerEditMessage());
}

void PlanwrightSessionServiceTests::theEditGateNamesBothOrganizations()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    // Three answers for three reads in this order: another organization with its name, the same
    // one without a name, and none at all. Each read below moves the gate to the next sentence.
    fixture.server.on("GET", SessionFixture::accountPath,
                      {Answer::json(200, R"({"email":"a@b.example","booksOrganizationId":"100",)"
                                         R"("booksOrganizationName":"North Shop"})"),
                       Answer::json(200, R"({"email":"a@b.example","booksOrganizationId":"100"})"),
                       Answer::json(200, R"({"email":"a@b.example"})")});
    auto& session = fixture.start();
    // Organization 200 in the settings against 100 in the account: the ids decide that they
    // differ, the names only fill the sentence.
    fixture.configure("200", "South Shop");
    QTRY_VERIFY_WITH_TIMEOUT(session.isAccountCurrent(), 10000);
    QCOMPARE(session.customerEditMessage().value_or(""),
             std::string("Your Planwright Zoho Books connection uses North Shop, not South Shop. Choose South Shop in "
                         "the planwright, then choose Refresh in Settings → Brimmoral account."));
    // The refresh has to mark the account as out of date before it returns. Otherwise the wait
    // below would end at once on the earlier answer.
    session.refreshAccount();
    QTRY_VERIFY_WITH_TIMEOUT(session.isAccountCurrent(), 10000);
    // Without a name for the account's organization the sentence falls back to "another
    // organization" and does not show the bare id.
    QCOMPARE(session.planwrightEditMessage("invoices").value_or(""),
             std::string("Your Planwright Zoho Books connection uses another organization, not South Shop. Choose "
                         "South Shop in the planwright, then choose Refresh in Settings → Brimmoral account."));
    session.refreshAccount();
    QTRY_VERIFY_WITH_TIMEOUT(session.isAccountCurrent(), 10000);
    // No organization at all is a different case from a wrong one: here Zoho Books has to be
    // connected first.
    QCOMPARE(session.customerEditMessage().value_or(""),
             std::string("Connect Zoho Books in the Planwright, then choose Refresh in Settings → Brimmoral account."));
}

// Customer edits -----------------------------------------------------------------------------------

void PlanwrightSessionServiceTests::demoCustomersAreNotSentToThePlanwright()
{
    SessionFixture fixture;
    auto& session = editingSession(fixture);
    // The gate is open before demo data starts, so what is refused later is due to demo data.
    QVERIFY(!session.customerEditMessage());
    session.useDemo();
    QVERIFY(!session.customerEditMessage());
    // The gate and the service answer differently on purpose: demo customers may be edited, so the
    // gate stays open, but sending them to the server is refused.
    auto load = finish(customerEditService(session).load("77"));
    QVERIFY(load.threw<TarnelError>());
    QCOMPARE(load.errorText(), std::string("Demo customers are edited on this computer only."));
    QCOMPARE(fixture.requestsTo(customersPath), std::size_t{0});
}

void PlanwrightSessionServiceTests::aRefusedCustomerLoadBlocksLaterEditsUntilTheNextSignIn()
{
    SessionFixture fixture;
    // This refusal carries its own sentence, and the checks below expect exactly that one as the
    // reason for the block.
    Answer refusal = Answer::json(403, R"({"error":"Customers are not yours to edit."})");
    refusal.headers.set("WWW-Authenticate", "Bearer error=\"insufficient_scope\"");
    // The good answer waits behind the refusal. It is drawn by the load after the new sign-in,
    // provided that the blocked save has sent nothing.
    fixture.server.on("GET", customersPath, {refusal, Answer::json(200, customerAnswer)});
    fixture.answerSignIn("access-new", "refresh-new");
    auto& session = editingSession(fixture);
    // The same service is used after the new sign-in too, so the block has to live in the session
    // and not in the service.
    auto service = customerEditService(session);

    auto refused = finish(service.load("77"));
    QVERIFY(refused.threw<PlanwrightError>());
    const std::string sentence = "Customers are not yours to edit.";
    QCOMPARE(service.blocker().value_or(""), sentence);
    // Saving was never refused by the server itself; the refused load is enough to stop it before
    // it is sent.
    QCOMPARE(finish(service.save("77", std::nullopt, edited())).errorText(), sentence);
    QCOMPARE(fixture.requestsTo(customersPath), std::size_t{1});

    fixture.signIn();
    // The new sign-in clears the block, but the gate still waits for the account to be read.
    QTRY_VERIFY_WITH_TIMEOUT(session.isAccountCurrent(), 10000);
    QVERIFY(!session.customerEditMessage());
    auto load = finish(service.load("77"));
    QVERIFY2(load.value, load.errorText().c_str());
    // The values come from customerAnswer, which proves that this load reached the server.
    QCOMPARE(load.value->customer.fields.name, std::string("Ada"));
    QVERIFY(load.value->crmLinked);
}

void PlanwrightSessionServiceTests::aSaveAnsweredAfterTheOrganizationChangedIsUncertain()
{
    SessionFixture fixture;
    Answer saved = Answer::json(200, customerAnswer);
    auto held = fixture.hold(saved);
    fixture.server.on("PUT", customersPath, saved);
    auto& session = editingSession(fixture);

    // "v1" is the version of the customer that the edit started from.
    auto call = customerEditService(session).save("77", std::string("v1"), edited());
    QVERIFY(reached(held));
    // The sign-in stays and only the organization changes, which must be enough to distrust the
    // answer.
    fixture.configure("300", "Other Shop");
    held->open();
    auto save = finish(std::move(call));
    // The server has written the customer, yet the session can no longer match the answer to its
    // organization. It must report neither success nor plain failure, or the same edit might be
    // sent twice.
    QVERIFY(save.threw<CustomerEditError>());
    QCOMPARE(save.errorText(),
             std::string("The Planwright sign-in or Zoho organization changed while the customer was being saved. "
                         "Reopen the customer to see what Zoho has before saving again."));
    // The kind is part of the contract and can be read only from the exception itself, so it is
    // thrown again here.
    try {
        std::rethrow_exception(save.error);
    } catch (const CustomerEditError& error) {
        QVERIFY(error.kind() == CustomerEditError::Kind::uncertain);
    }
}

void PlanwrightSessionServiceTests::aSignedOutAnswerFromBeforeTheSwitchAsksToOpenAgain()
{
    SessionFixture fixture;
    Answer ended = Answer::json(401, "{}");
    auto held = fixture.hold(ended);
    // A second 401 stands ready in case the client renews its tokens and asks again.
    fixture.server.on("GET", customersPath, {ended, Answer::json(401, "{}")});
    fixture.answerSignIn("access-2", "refresh-2");
    auto& session = editingSession(fixture);

    auto call = customerEditService(session).load("77");
    QVERIFY(reached(held));
    // Changes the organization while the load is on its way; the sign-in is the same one as
    // before.
    fixture.configure("300", "Other Shop");
    held->open();
    auto load = finish(std::move(call));
    QVERIFY(load.threw<TarnelError>());
    // The change is reported ahead of the 401. Nothing can have been written by a load, so opening
    // the customer again is all that is asked for.
    QCOMPARE(load.errorText(), std::string(openAgain));
    // An answer to a request from before the switch must not sign the session out.
    QVERIFY(session.isConnected());
}

void PlanwrightSessionServiceTests::aCustomerServiceWhoseSessionIsGoneRefuses()
{
    SessionFixture fixture;
    auto& session = editingSession(fixture);
    auto service = customerEditService(session);
    // Blocker, load, save and suggest below all go through a service whose session no longer
    // exists.
    fixture.session.reset();
    const std::string unavailable = "Editing customers isn't available right now.";
    QCOMPARE(service.blocker().value_or(""), unavailable);
    QCOMPARE(finish(service.load("77")).errorText(), unavailable);
    QCOMPARE(finish(service.save("77", std::nullopt, edited())).errorText(), unavailable);
    // Suggestions end as a cancellation here too, just as they do for the address service, while
    // the edits give a sentence.
    QVERIFY(cancelled(finish(service.suggest("1 Main", typingSession))));
    QCOMPARE(fixture.requestsTo(customersPath), std::size_t{0});
}

TARNEL_TEST_SUITE(PlanwrightSessionServiceTests);

// Record edits -------------------------------------------------------------------------------------

void PlanwrightSessionServiceTests::demoRecordsAreEditedOnThisComputerOnly()
{
    SessionFixture fixture;
    auto& session = editingSession(fixture);
    session.useDemo();
    const auto service = recordEditService(session);
    // The gate is open for each kind, because demo records may be edited; the calls below are
    // refused for another reason, that they would go to the server.
    for (const PlanwrightRecordKind kind : allPlanwrightRecordKinds) QVERIFY(!service.blocker(kind));
    const std::string demo = "Demo records are edited on this computer only.";
    QCOMPARE(finish(service.load(PlanwrightRecordKind::quote, "77", std::nullopt)).errorText(), demo);
    QCOMPARE(finish(service.save(PlanwrightRecordKind::invoice, "77", std::string("INV-1"), std::nullopt, oneLine()))
                 .errorText(),
             demo);
    QCOMPARE(finish(service.salespeople(PlanwrightRecordKind::quote)).errorText(), demo);
    // Three routes are checked because quotes, invoices and salespeople are asked for on separate
    // paths.
    for (const char* path : {quotesPath, invoicesPath, salespeoplePath})
        QCOMPARE(fixture.requestsTo(path), std::size_t{0});
}

void PlanwrightSessionServiceTests::aRefusedInvoiceLoadBlocksTheMoneyKindsUntilTheNextSignIn()
{
    SessionFixture fixture;
    fixture.server.on("GET", invoicesPath, scopeRefusal(R"({"error":"Invoices are not yours to edit."})"));
    // The quotes route goes on answering, so a block that reached too far would show up as a
    // failed quote load.
    fixture.server.on("GET", quotesPath, Answer::json(200, quoteAnswer));
    fixture.answerSignIn("access-new", "refresh-new");
    auto& session = editingSession(fixture);
    const auto service = recordEditService(session);

    auto refused = finish(service.load(PlanwrightRecordKind::invoice, "77", std::string("INV-1")));
    QVERIFY(refused.threw<PlanwrightError>());
    const std::string sentence = "Invoices are not yours to edit.";
    // The refusal is kept apart from the one for all records: the money kinds have a mark of their
    // own, and the general mark stays empty.
    QCOMPARE(session.moneyEditSignIn().value_or(""), sentence);
    QVERIFY(!session.recordEditSignIn());
    for (const PlanwrightRecordKind kind : allPlanwrightRecordKinds) {
        // These two kinds hang on the quotes grant and stay open. A new kind falls into the money
        // group here unless it is added to this line.
        const bool quoteGroup = kind == PlanwrightRecordKind::quote || kind == PlanwrightRecordKind::salesOrder;
        // A missing blocker reads as an empty string, so the open and the blocked kinds can share
        // one comparison.
        QCOMPARE(service.blocker(kind).value_or(""), quoteGroup ? std::string() : sentence);
    }
    // No credit note was ever asked for. It is blocked because it shares the grant that the
    // invoice was refused.
    QCOMPARE(finish(service.save(PlanwrightRecordKind::creditNote, "77", std::string("CN-1"), std::nullopt, oneLine()))
                 .errorText(),
             sentence);
    auto quote = finish(service.load(PlanwrightRecordKind::quote, "77", std::nullopt));
    QVERIFY2(quote.value, quote.errorText().c_str());
    // The blocked save did not reach this route; the one request is the refused load.
    QCOMPARE(fixture.requestsTo(invoicesPath), std::size_t{1});

    fixture.signIn();
    QTRY_VERIFY_WITH_TIMEOUT(session.isAccountCurrent(), 10000);
    QVERIFY(!session.moneyEditSignIn());
    // A new sign-in may bring the grant, so the block is lifted without asking the server first.
    QVERIFY(!service.blocker(PlanwrightRecordKind::invoice));
}

void PlanwrightSessionServiceTests::aRefusedQuoteLoadBlocksEveryKindButARefusedSalespersonListNone()
{
    SessionFixture fixture;
    fixture.server.on("GET", salespeoplePath, scopeRefusal(R"({"error":"No salespeople for you."})"));
    // No sentence in the body this time, so the client's standard wording, noRecords, has to
    // appear.
    fixture.server.on("GET", quotesPath, scopeRefusal("{}"));
    auto& session = editingSession(fixture);
    const auto service = recordEditService(session);

    QCOMPARE(finish(service.salespeople(PlanwrightRecordKind::invoice)).errorText(),
             std::string("No salespeople for you."));
    // A refused list of salespeople is no reason to stop editing, so none of the three marks may
    // be set by it.
    QVERIFY(!session.recordEditSignIn() && !session.moneyEditSignIn() && !session.receiptEditSignIn());

    auto refused = finish(service.load(PlanwrightRecordKind::quote, "77", std::nullopt));
    QCOMPARE(refused.errorText(), std::string(PlanwrightError::noRecords));
    // Refusing quotes blocks the money kinds as well, whereas refusing invoices leaves the quotes
    // open. The quotes grant is the wider of the two.
    for (const PlanwrightRecordKind kind : allPlanwrightRecordKinds)
        QCOMPARE(service.blocker(kind).value_or(""), std::string(PlanwrightError::noRecords));
}

void PlanwrightSessionServiceTests::aRecordSaveAnsweredAfterTheOrganizationChangedIsUncertain()
{
    SessionFixture fixture;
    Answer saved = Answer::json(200, quoteAnswer);
    auto held = fixture.hold(saved);
    fixture.server.on("PUT", quotesPath, saved);
    auto& session = editingSession(fixture);

    auto call =
        recordEditService(session).save(PlanwrightRecordKind::quote, "77", std::nullopt, std::string("v1"), oneLine());
    QVERIFY(reached(held));
    // The organization changes after the server has the save and before its answer is let go.
    fixture.configure("300", "Other Shop");
    held->open();
    auto save = finish(std::move(call));
    // As with customers, the server's 200 is not passed on as success: the record may be written,
    // and the user has to look before saving again.
    QVERIFY(save.threw<RecordEditError>());
    QCOMPARE(save.errorText(),
             std::string("The Planwright sign-in or Zoho organization changed while the quote was being saved. "
                         "Reopen the quote to see what Zoho has before saving again."));
    // The uncertain save must not be repeated by the client on its own.
    QCOMPARE(fixture.requestsTo(quotesPath), std::size_t{1});
}

void PlanwrightSessionServiceTests::aRecordServiceWhoseSessionIsGoneRefuses()
{
    SessionFixture fixture;
    auto& session = editingSession(fixture);
    const auto service = recordEditService(session);
    // From here on the service has nothing to ask, so its blocker has to supply a sentence of its
    // own.
    fixture.session.reset();
    const std::string unavailable = "Editing records isn't available right now.";
    QCOMPARE(service.blocker(PlanwrightRecordKind::quote).value_or(""), unavailable);
    QCOMPARE(finish(service.load(PlanwrightRecordKind::quote, "77", std::nullopt)).errorText(), unavailable);
    QCOMPARE(finish(service.salespeople(PlanwrightRecordKind::quote)).errorText(), unavailable);
    // The refused load and the refused list each had a route they could have reached.
    for (const char* path : {quotesPath, salespeoplePath}) QCOMPARE(fixture.requestsTo(path), std::size_t{0});
}

// Only a date and a mode are set; the amount the payment was loaded with is passed to save()
// separately.
PaymentEditInput cashPayment()
{
    PaymentEditInput input;
    input.date = "2026-01-02";
    input.mode = "Cash";
    return input;
}

void PlanwrightSessionServiceTests::aPaymentServiceLoadsAndSavesForTheOrganizationAndRefusesInDemo()
{
    SessionFixture fixture;
    fixture.server.on("GET", paymentsPath, Answer::json(200, paymentAnswer));
    fixture.server.on("PUT", paymentsPath, Answer::json(200, paymentAnswer));
    auto& session = editingSession(fixture);
    const auto service = paymentEditService(session);
    QVERIFY(!service.blocker());
    auto loaded = finish(service.load("77"));
    QVERIFY2(loaded.value, loaded.errorText().c_str());
    QCOMPARE(loaded.value->number, std::string("PAY-1"));
    // The 100 is the amount in paymentAnswer, handed back as the amount the edit started from.
    auto saved = finish(service.save("77", std::nullopt, Decimal(100), cashPayment()));
    QVERIFY2(saved.value, saved.errorText().c_str());
    // One load and one save, sent on the same path with different methods.
    QCOMPARE(fixture.requestsTo(paymentsPath), std::size_t{2});

    session.useDemo();
    // With demo data on the blocker stays empty, and it is the calls themselves that refuse.
    QVERIFY(!service.blocker());
    const std::string demo = "Demo records are edited on this computer only.";
    QCOMPARE(finish(service.load("77")).errorText(), demo);
    QCOMPARE(finish(service.save("77", std::nullopt, Decimal(100), cashPayment())).errorText(), demo);
    // Still the two requests from before demo data started.
    QCOMPARE(fixture.requestsTo(paymentsPath), std::size_t{2});
}

void PlanwrightSessionServiceTests::aPaymentSaveAnsweredAfterTheOrganizationChangedIsUncertain()
{
    SessionFixture fixture;
    Answer saved = Answer::json(200, paymentAnswer);
    auto held = fixture.hold(saved);
    fixture.server.on("PUT", paymentsPath, saved);
    auto& session = editingSession(fixture);

    auto call = paymentEditService(session).save("77", std::string("v1"), Decimal(100), cashPayment());
    QVERIFY(reached(held));
    // The payment is already at the server when the organization changes, so whether it counts for
    // the new one cannot be known.
    fixture.configure("300", "Other Shop");
    held->open();
    auto save = finish(std::move(call));
    // Payments use the same error type as the other records; only the word in the sentence
    // differs.
    QVERIFY(save.threw<RecordEditError>());
    QCOMPARE(save.errorText(),
             std::string("The Planwright sign-in or Zoho organization changed while the payment was being saved. "
                         "Reopen the payment to see what Zoho has before saving again."));
}

void PlanwrightSessionServiceTests::aPaymentServiceWhoseSessionIsGoneRefuses()
{
    SessionFixture fixture;
    auto& session = editingSession(fixture);
    const auto service = paymentEditService(session);
    fixture.session.reset();
    const std::string unavailable = "Editing payments isn't available right now.";
    QCOMPARE(service.blocker().value_or(""), unavailable);
    QCOMPARE(finish(service.load("77")).errorText(), unavailable);
    // Saving without a starting amount or a version is refused in the same words, so the missing
    // session is noticed before the input is looked at.
    QCOMPARE(finish(service.save("77", std::nullopt, std::nullopt, cashPayment())).errorText(), unavailable);
    QCOMPARE(fixture.requestsTo(paymentsPath), std::size_t{0});
}

}  // namespace tarnel::testing

#include "PlanwrightSessionServiceTests.moc"
