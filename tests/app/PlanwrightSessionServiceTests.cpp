// Requests other features send through the session: the ChatGPT screen link, the lead service's
// subject token, address suggestions, price lists, appearance and customer edits.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "SessionTestSupport.h"
#include "core/common/TarnelError.h"
#include "core/leadcapture/LeadloomCaptureError.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightError.h"
#include "support/PlanwrightClientFixture.h"
#endif

#include <QTest>

namespace tarnel::testing {

// moc reads only the test class.
#ifndef Q_MOC_RUN
namespace {

constexpr const char* screenLinkPath = "/api/tarnel/screen-link";

// A stored sign-in whose access token has run out, so the next request renews it first.
PlanwrightConnection expired(const SessionFixture& fixture, const std::string& name)
{
    auto connection = fixture.connection(name);
    connection.accessExpires = Clock::system().now().advanced(-60.0);
    return connection;
}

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
};

// Screen link and subject token -------------------------------------------------------------------

void PlanwrightSessionServiceTests::theScreenLinkNeedsASignInAndNeverInAPreview()
{
    const std::string signInFirst(chatgptSignInFirst);
    SessionFixture preview;
    auto& previewSession = preview.start("4");
    auto refused = finish(previewSession.screenLink("GET", {}));
    QVERIFY(refused.threw<PlanwrightError>());
    QCOMPARE(refused.errorText(), signInFirst);

    SessionFixture signedOut;
    auto& session = signedOut.start();
    QCOMPARE(finish(session.screenLink("GET", {})).errorText(), signInFirst);
    QVERIFY(signedOut.server.requests().empty() && preview.server.requests().empty());

    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    fixture.server.on("POST", screenLinkPath, Answer::json(201, R"({"link":"on"})"));
    auto& connected = fixture.start();
    auto body = std::make_shared<const Json>(parsedJson(R"({"on":true})"));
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
    QVERIFY(held->waitUntilReached());
    fixture.signIn();
    held->open();
    auto reply = finish(std::move(call));
    QVERIFY(reply.ended);
    QVERIFY(reply.threw<ChatGPTSignInChanged>());
    QVERIFY(session.isConnected());
}

void PlanwrightSessionServiceTests::aScreenLinkThatMeetsTheEndOfTheSignInSignsOut()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    fixture.answerSignIn("access-2", "refresh-2");
    fixture.server.on("GET", screenLinkPath, Answer::json(401, "{}"));
    auto& session = fixture.start();
    auto reply = finish(session.screenLink("GET", {}));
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
    QCOMPARE(finish(connected.leadloomSubjectToken()).value.value_or(""), std::string("access-stored"));
}

void PlanwrightSessionServiceTests::aSubjectTokenOfAReplacedSignInIsNeverHandedOut()
{
    SessionFixture fixture;
    fixture.store(expired(fixture, "old"));
    Answer renewed = Answer::json(200, tokenBody("access-renewed", "refresh-renewed", SessionFixture::everyGrant));
    auto held = fixture.hold(renewed);
    fixture.server.on("POST", tokenPath, renewed);
    fixture.server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));
    auto& session = fixture.start();

    auto call = session.leadloomSubjectToken();
    QVERIFY(held->waitUntilReached());
    session.disconnect();
    held->open();
    auto token = finish(std::move(call));
    QVERIFY(token.ended);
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
        fixture.server.on("POST", tokenPath,
                          Answer::json(200, tokenBody("access-2", "refresh-2", "payments assistant zoho")));
        auto& session = fixture.start();
        QVERIFY(session.hasLeadloomCapture());
        auto token = finish(session.leadloomSubjectToken());
        QVERIFY(token.threw<PlanwrightError>());
        QVERIFY(!session.hasLeadloomCapture());
        QVERIFY(session.isConnected());
    }
    // The same refusal arriving after a new sign-in leaves the new one alone.
    SessionFixture fixture;
    fixture.store(expired(fixture, "old"));
    fixture.answerAccount("sam@example.com");
    fixture.server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));
    Answer withoutGrant = Answer::json(200, tokenBody("access-2", "refresh-2", "payments assistant zoho"));
    auto held = fixture.hold(withoutGrant);
    fixture.server.on("POST", tokenPath,
                      {withoutGrant, Answer::json(200, tokenBody("access-new", "refresh-new",
                                                                 SessionFixture::everyGrant))});
    auto& session = fixture.start();
    auto call = session.leadloomSubjectToken();
    QVERIFY(held->waitUntilReached());
    // The sign-in's own exchange takes the second answer while the renewal still waits.
    (void)session.signIn();
    QTRY_VERIFY_WITH_TIMEOUT(fixture.requestsTo(tokenPath) == 2, 10000);
    held->open();
    QTRY_VERIFY_WITH_TIMEOUT(!session.isSigningIn(), 10000);
    auto token = finish(std::move(call));
    QVERIFY(token.threw<PlanwrightError>());
    QCOMPARE(finish(session.leadloomSubjectToken()).value.value_or(""), std::string("access-new"));
    QVERIFY(session.hasLeadloomCapture());
}

int runPlanwrightSessionServiceTests(int argc, char** argv)
{
    PlanwrightSessionServiceTests tests;
    return QTest::qExec(&tests, argc, argv);
}

}  // namespace tarnel::testing

#include "PlanwrightSessionServiceTests.moc"
