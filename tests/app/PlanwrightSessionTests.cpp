// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppTestSupport.h"

#include "SessionTestSupport.h"
#include "app/models/Blocking.h"
#include "app/models/session/CheckoutAccess.h"
#include "app/models/session/PackageAccess.h"
#include "app/models/session/SalesOrderAccess.h"
#include "app/models/session/ShopifyOrdersAccess.h"
#include "app/models/session/SquareAccess.h"
#include "app/shell/SignInSaveAtQuit.h"
#include "core/common/TarnelError.h"
#include "core/common/Uuid.h"
#include "core/documents/DocumentRecord.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightError.h"
#include "core/storage/KeychainStatus.h"
#include "core/storage/SecretServiceKeychain.h"
#include "core/zoho/ZohoTransport.h"
#include "support/PlanwrightClientFixture.h"
#include "support/SilentSecretService.h"

#include <QCoroTask>
#endif

#include <QCoreApplication>

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <filesystem>
#include <fstream>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// Sets the id and the name alone; the other fields keep their default values. The id is what the
// tests vary to make the chosen organization match or differ from the account's.
Organization organization(const std::string& id, const std::string& name)
{
    Organization chosen;
    chosen.id = id;
    chosen.name = name;
    return chosen;
}

}  // namespace

// Tests of the payment session against a local server, keyring and browser that the fixture
// supplies. The order inside a test matters: the stored sign-in and the server's answers are set
// up first, then start() restores the session, then the test acts on it. Where a test needs a
// request to be under way, it gives the answer a gate, waits with reached() until the request has
// come in, acts, and opens the gate. Revocations run on after the call that caused them, so
// settle() comes before revoked() is compared.
class PlanwrightSessionTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Construction ------------------------------------------------------------------------------

    void aPreviewBuildStartsSignedOutWithoutTouchingTheKeyring();
    void aStoredSignInIsTakenIntoUseOnlyForThisServer();
    void anUnreadableStoredSignInNeverQuotesWhatWasStored();
    void aKeyringThatNeverAnswersHoldsUpNoStartAndIsSaid();

    // Account ------------------------------------------------------------------------------------

    void refreshingTwiceStartsOneReadAndALateAnswerChangesNothing();

    // Sign-in ------------------------------------------------------------------------------------

    void aSignInIsSavedThenUsedAndTheReplacedTokensAreRevoked();
    void aSignInWithoutThePaymentsGrantIsRevokedAndTheOldOneKept();
    void aFailingKeyringSaveKeepsTheOldSignInAndRevokesTheNewTokens();
    void aSignInCancelledDuringTheExchangeRevokesWhatItReceived();
    void closingTheBrowserKeepsThePreviousSignInWithoutAMessage();
    void aSignInCancelledBeforeItsWaitBeginsEnds();
    void disconnectWithAFailingDeleteStaysSignedIn();
    void aSignOutDeletesTheStoredSignInOffTheWindowsThread();
    void theSignInRoundTripsThroughTheSecretService();
    void renewingTheShopifySignInActsOnlyForTheCurrentClient();
    void theQuitWaitsForARenewedSignInToBeSaved();

    // Lifecycle ----------------------------------------------------------------------------------

    void idleWaitsForTheRunningTasks();
    void theOlderPaymentLinksOfTheOrganizationAreListedUntilAReset();
    void aNewSignInDropsTheDesignsAndTheirRunningListing();

    // Access checks ----------------------------------------------------------------------------

    void theAccessMessagesInDemoModeAndInAPreview();
    void withoutAZohoClientTheMessagesAskToSignInFirst();
    void anAccountOfAnotherOrganizationIsNamedInEveryMessage();
    void theSquareLeaseLastsUntilTheKeyChanges();
};

// A usable sign-in is stored and both keyring accounts are then made to fail. A start that read
// either would leave a settings message, so the empty message shows that the keyring was left
// alone, and not merely that nothing was found in it.
void PlanwrightSessionTests::aPreviewBuildStartsSignedOutWithoutTouchingTheKeyring()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    // Any use of the keyring would now fail and show itself in the settings message.
    fixture.keychain.failWith(PlanwrightCredentialStore::account, KeychainStatus::interactionNotAllowed);
    fixture.keychain.failWith(PlanwrightCredentialStore::legacySquareAccount, KeychainStatus::interactionNotAllowed);
    auto& session = fixture.start("12");
    QVERIFY(!session.isConnected());
    QVERIFY(!session.settingsMessage());
    QVERIFY(!session.zohoClient());
    // The sign-in ends by itself in a preview, with its reason in the settings message and without
    // a page opened in the browser.
    QVERIFY(finish(session.signIn()).ended);
    QCOMPARE(session.settingsMessage().value_or(""), std::string("PR previews use demo data only."));
    QCOMPARE(fixture.browser.opened.load(), 0);
}

// Two fixtures show both sides of the rule: a stored sign-in counts only when its base URL is that
// of the server the session was started for.
void PlanwrightSessionTests::aStoredSignInIsTakenIntoUseOnlyForThisServer()
{
    SessionFixture fixture;
    auto other = fixture.connection("other");
    // All but the base URL is as a usable sign-in has it, so the address alone must cause the
    // refusal below.
    other.baseURL = "https://elsewhere.example.com";
    fixture.store(other);
    auto& session = fixture.start();
    QVERIFY(!session.isConnected());
    QVERIFY(!session.settingsMessage());
    // The refused sign-in is passed over, not deleted: it belongs to another server and may still
    // be good there.
    QVERIFY(fixture.keychain.items().count(std::string(PlanwrightCredentialStore::account)) == 1);

    SessionFixture here;
    here.store(here.connection("here"));
    auto& connected = here.start();
    QVERIFY(connected.isConnected());
    QVERIFY(connected.hasZoho() && connected.hasDesigns() && connected.hasSalesOrders());
    // Restoring brings back the tokens but not the account, which stays empty until it is read
    // from the server.
    QVERIFY(!connected.account());
    QVERIFY(!connected.takeFreshSignIn());  // restored from the keyring, not made just now
}

// A parser's error text may quote its input, and here the input holds tokens. The message may
// therefore say that reading failed but must carry neither a stored value nor a field name.
void PlanwrightSessionTests::anUnreadableStoredSignInNeverQuotesWhatWasStored()
{
    SessionFixture fixture;
    // The base URL matches this server, so the entry is not simply passed over as foreign. The
    // number 7 stands where the access token's text belongs, and that makes the decoding fail.
    const std::string stored =
        R"({"baseURL":")" + fixture.server.baseURL() + R"(","refreshToken":"refresh-secret-77","accessToken":7})";
    fixture.keychain.write(SecretBytes(stored.begin(), stored.end()), PlanwrightCredentialStore::account);
    auto& session = fixture.start();
    QVERIFY(!session.isConnected());
    const std::string message = session.settingsMessage().value_or("");
    // rfind with position 0 tests for a prefix, so more text may follow the sentence. The two
    // searches below cover whatever follows.
    QVERIFY(message.rfind("The saved Planwright sign-in could not be read. Sign in again.", 0) == 0);
    QVERIFY(message.find("refresh-secret-77") == std::string::npos);
    QVERIFY(message.find("accessToken") == std::string::npos);
    // The entry stays until the next sign-in saves over it.
    QVERIFY(fixture.keychain.items().count(std::string(PlanwrightCredentialStore::account)) == 1);
}

void PlanwrightSessionTests::aKeyringThatNeverAnswersHoldsUpNoStartAndIsSaid()
{
    // The fault mended here: a start waited for ever on a keyring that never answered, on the
    // windows' thread. The stored sign-in is read on the thread pool, and the keyring's failure is
    // said once its bound has passed.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) QSKIP("No private session bus.");
    // This fixture's session is given a real keyring client, while the service at the other end of
    // the bus stays silent. begin() is used instead of start() because the test has to see the
    // session before its restore has ended.
    SessionFixture fixture;
    SilentSecretService silent;
    // The random part keeps this run's entries apart from those of other runs on the same bus. The
    // bound of 500 ms is what ends the read, as no answer will come.
    SecretServiceKeychain keyring("com.brimmoral.tarnel.test-" + randomUUIDText() + ".planwright",
                                  {std::chrono::milliseconds(500), true});
    PlanwrightPaymentModel& session = fixture.begin(PlanwrightCredentialStore(keyring));
    // The spy has to be attached before wait() runs the event loop, or the signal could pass
    // unseen.
    QSignalSpy restored(&session, &PlanwrightPaymentModel::restored);
    // Built without waiting on the keyring.
    QVERIFY(session.isRestoring());
    QVERIFY(!session.settingsMessage());
    // Ten seconds is far above the keyring's bound of 500 ms, so a slow machine still passes,
    // while a read without an end fails the test instead of hanging it.
    QVERIFY(restored.wait(10'000));
    QVERIFY(!session.isConnected());
    QCOMPARE(session.settingsMessage().value_or(""),
             std::string("The saved Planwright sign-in could not be read. Sign in again. Keyring access was not "
                         "approved. Unlock your login keyring and try again. (-25308)"));
    // The older token's removal, after it, ends within its bound too.
    SessionFixture::restored(session);
}

// The account read is held at the server while the session signs out. Its answer then reaches a
// session that no longer has the sign-in it was asked for, and must set no account, no message and
// no loading state.
void PlanwrightSessionTests::refreshingTwiceStartsOneReadAndALateAnswerChangesNothing()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    auto held = std::make_shared<Gate>();
    auto answer = Answer::json(200, R"({"email":"late@example.com","configured":true})");
    // The gate goes into the answer before on() is given it.
    answer.holdUntil = held;
    fixture.server.on("GET", SessionFixture::accountPath, answer);
    fixture.server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));
    auto& session = fixture.start();
    session.refreshAccount();
    session.refreshAccount();
    QCOMPARE(session.accountChecks(), std::int64_t{1});
    QVERIFY(session.isLoadingAccount());
    // Without this wait the sign-out could overtake the request, and there would be no late answer
    // to test.
    QVERIFY(reached(held));

    // waitFor runs an event loop until the coroutine has ended, so the sign-out is complete before
    // the held answer is let go.
    QCoro::waitFor(session.disconnect());
    QVERIFY(!session.isConnected());
    held->open();
    SessionFixture::settle();
    QVERIFY(!session.account());
    QVERIFY(!session.isLoadingAccount());
    QVERIFY(!session.settingsMessage());
    // Of all requests, those that were no revocations must be the one account read. A second
    // refresh that reached the server would make this 2.
    QCOMPARE(fixture.server.requests().size() - fixture.revoked().size(), std::size_t{1});
}

// The whole path of a good sign-in: the tokens are exchanged, saved in the keyring and taken into
// use, then the account is read and the replaced refresh token is revoked. The checks read the
// keyring as well as the session, because the next start will know only what was saved.
void PlanwrightSessionTests::aSignInIsSavedThenUsedAndTheReplacedTokensAreRevoked()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("old"));
    fixture.answerSignIn("access-new", "refresh-new");
    fixture.answerAccount("sam@example.com");
    auto& session = fixture.start();
    int signInChanges = 0;
    session.onSignInChanged = [&signInChanges] { ++signInChanges; };
    // The version is taken before the sign-in, since work begun under the old sign-in is told
    // apart by it.
    const Generation before = session.signInVersion();
    fixture.signIn();
    QVERIFY(session.isConnected());
    QVERIFY(session.signInVersion() != before);
    QCOMPARE(signInChanges, 1);
    QCOMPARE(fixture.credentials.read()->refreshToken, std::string("refresh-new"));
    // The account is read after the sign-in has ended, so its arrival is polled for.
    QTRY_VERIFY(session.account().has_value());
    QCOMPARE(session.signedInEmail().value_or(""), std::string("sam@example.com"));
    // Taking the mark also clears it: the first call answers true, the second false, so one
    // sign-in is acted on once.
    QVERIFY(session.takeFreshSignIn());
    QVERIFY(!session.takeFreshSignIn());
    SessionFixture::settle();
    // The old refresh token alone is revoked. Finding refresh-new here would mean that the sign-in
    // just saved had been ended at the server.
    QCOMPARE(fixture.revoked(), std::vector<std::string>{"refresh-old"});
}

// The exchange succeeds but grants too little. Such a sign-in must not replace a working one, so
// its own token is given back to the server and the old client stays in use.
void PlanwrightSessionTests::aSignInWithoutThePaymentsGrantIsRevokedAndTheOldOneKept()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("old"));
    // The third argument is the list of granted scopes; this one lacks the grant for payments.
    fixture.answerSignIn("access-new", "refresh-new", "assistant zoho");
    auto& session = fixture.start();
    auto oldClient = session.client();
    fixture.signIn();
    // The same client object, not just an equal one: whoever holds the old client goes on working
    // with it.
    QCOMPARE(session.client(), oldClient);
    QCOMPARE(session.settingsMessage().value_or(""),
             std::string("Brimmoral signed Tarnel in without payment links. Sign in again and approve Brimmoral "
                         "Tarnel."));
    QCOMPARE(fixture.credentials.read()->refreshToken, std::string("refresh-old"));
    SessionFixture::settle();
    QCOMPARE(fixture.revoked(), std::vector<std::string>{"refresh-new"});
}

// Saving comes before use. When the save fails, the session, its version and the stored entry must
// be as they were, or the app would run on a sign-in that is lost at the next start.
void PlanwrightSessionTests::aFailingKeyringSaveKeepsTheOldSignInAndRevokesTheNewTokens()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("old"));
    fixture.answerSignIn("access-new", "refresh-new");
    auto& session = fixture.start();
    auto oldClient = session.client();
    const Generation version = session.signInVersion();
    // The failure is set after start(), which needs a working keyring to restore the old sign-in.
    fixture.keychain.failWith(PlanwrightCredentialStore::account, KeychainStatus::interactionNotAllowed);
    fixture.signIn();
    QCOMPARE(session.client(), oldClient);
    QVERIFY(session.signInVersion() == version);
    QVERIFY(session.settingsMessage().has_value());
    QVERIFY(!session.isSigningIn());
    SessionFixture::settle();
    // Nobody keeps the new refresh token, so the server must not either.
    QCOMPARE(fixture.revoked(), std::vector<std::string>{"refresh-new"});

    // The old sign-in's gate is still open: its renewed tokens are still saved.
    fixture.keychain.failWith(PlanwrightCredentialStore::account, KeychainStatus::success);
    // The copy differs from the old client's connection in its access token alone. Reading that
    // token back from the store shows that persist() still reaches the keyring after the failed
    // sign-in.
    auto renewed = oldClient->connection();
    renewed.accessToken = "access-renewed";
    oldClient->persist(renewed);
    QCOMPARE(fixture.credentials.read()->accessToken, std::string("access-renewed"));
}

// The cancel comes after the server has been asked for tokens and before it answers. The server
// then issues them all the same, so dropping the answer is not enough: the refresh token that
// arrived must be revoked.
void PlanwrightSessionTests::aSignInCancelledDuringTheExchangeRevokesWhatItReceived()
{
    SessionFixture fixture;
    auto held = std::make_shared<Gate>();
    auto tokens = Answer::json(200, tokenBody("access-new", "refresh-new", SessionFixture::everyGrant));
    tokens.holdUntil = held;
    fixture.server.on("POST", tokenPath, tokens);
    fixture.server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));
    auto& session = fixture.start();
    QSignalSpy signingIn(&session, &PlanwrightPaymentModel::signingInChanged);
    (void)session.signIn();
    // The exchange must be under way before the cancel. An earlier one would end the sign-in while
    // there were still no tokens to revoke.
    QVERIFY(reached(held));
    session.cancelSignIn();
    held->open();
    QTRY_VERIFY(!session.isSigningIn());
    QVERIFY(!session.isConnected());
    QVERIFY(!session.settingsMessage());
    SessionFixture::settle();
    QCOMPARE(fixture.revoked(), std::vector<std::string>{"refresh-new"});
    // Nothing was stored at the start, so an entry here could only come from the cancelled
    // sign-in.
    QVERIFY(!fixture.credentials.read());
}

// A browser that gives no answer leaves the sign-in waiting until it is cancelled. That is the
// user's own choice and no failure, so the old client stays and no message is set.
void PlanwrightSessionTests::closingTheBrowserKeepsThePreviousSignInWithoutAMessage()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("old"));
    fixture.browser.answers = false;
    auto& session = fixture.start();
    auto oldClient = session.client();
    (void)session.signIn();
    QVERIFY(session.isSigningIn());
    (void)session.signIn();  // a second one while the first runs changes nothing
    // The page is opened some time after signIn() has returned, hence the polling. Two calls were
    // made, yet the count is 1.
    QTRY_COMPARE(fixture.browser.opened.load(), 1);
    session.cancelSignIn();
    QTRY_VERIFY(!session.isSigningIn());
    QCOMPARE(session.client(), oldClient);
    QVERIFY(!session.settingsMessage());
}

// A cancel that comes while the sign-in's browser wait is still queued behind other work (a busy
// machine) ends the sign-in all the same, and its page is never opened.
void PlanwrightSessionTests::aSignInCancelledBeforeItsWaitBeginsEnds()
{
    SessionFixture fixture;
    fixture.browser.answers = false;
    auto& session = fixture.start();
    // Work left over from the start is let finish first, so that the blockers below find the
    // pool's workers free.
    QVERIFY(SessionFixture::settle());
    QThreadPool& pool = blocking::networkThreadPool();
    auto busy = std::make_shared<Gate>();
    // One blocker for each worker the pool may have: with a maximum of 4 threads, 4 tasks sit at
    // the gate and the sign-in's wait can only queue behind them. Each task holds its own share of
    // the gate, which therefore lives as long as a task needs it.
    for (int worker = 0; worker < pool.maxThreadCount(); ++worker) pool.start([busy] { busy->pass(); });
    (void)session.signIn();
    QVERIFY(session.isSigningIn());
    session.cancelSignIn();
    // Opened only after the cancel. The other way round, the wait could begin first and the page
    // be opened.
    busy->open();
    QTRY_VERIFY_WITH_TIMEOUT(!session.isSigningIn(), 10000);
    QCOMPARE(fixture.browser.opened.load(), 0);
    QVERIFY(!session.settingsMessage());
}

// A sign-out deletes the stored sign-in first and revokes its token only once that has worked.
// Revoking first would, after a failed delete, leave an entry in the keyring that the server no
// longer accepts.
void PlanwrightSessionTests::disconnectWithAFailingDeleteStaysSignedIn()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("old"));
    fixture.server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));
    auto& session = fixture.start();
    fixture.keychain.failWith(PlanwrightCredentialStore::account, KeychainStatus::interactionNotAllowed);
    QCoro::waitFor(session.disconnect());
    QVERIFY(session.isConnected());
    QVERIFY(session.settingsMessage().has_value());
    SessionFixture::settle();
    // The delete failed, so the token is still in use and must not have been revoked.
    QVERIFY(fixture.revoked().empty());

    // Setting the status to success lifts the failure. The second sign-out then goes through and
    // also clears the message the first one left.
    fixture.keychain.failWith(PlanwrightCredentialStore::account, KeychainStatus::success);
    QCoro::waitFor(session.disconnect());
    QVERIFY(!session.isConnected());
    QVERIFY(!session.settingsMessage());
    QVERIFY(!fixture.credentials.read());
    SessionFixture::settle();
    QCOMPARE(fixture.revoked(), std::vector<std::string>{"refresh-old"});
}

void PlanwrightSessionTests::aSignOutDeletesTheStoredSignInOffTheWindowsThread()
{
    // The fault mended here: a sign-out deleted the stored sign-in on the windows' thread, which a
    // keyring that never answers froze for its whole bound.
    SessionFixture fixture;
    fixture.store(fixture.connection("old"));
    fixture.server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));
    auto& session = fixture.start();
    // Watching starts after the restore and stops before the test's own read of the store, so the
    // sign-out's keyring calls are the ones counted.
    fixture.keychain.watch(true);
    auto signingOut = session.disconnect();
    // disconnect() has already returned to the caller, but the session stays connected until the
    // delete has ended on its other thread.
    QVERIFY(session.isConnected());
    // The task is moved into waitFor, whose event loop lets the result come back to this thread.
    // Blocking here instead would keep the sign-out from finishing.
    QCoro::waitFor(std::move(signingOut));
    fixture.keychain.watch(false);
    QCOMPARE(fixture.keychain.callsOnWindowThread(), 0);
    QVERIFY(!session.isConnected());
    QVERIFY(!fixture.credentials.read());
    SessionFixture::settle();
    QCOMPARE(fixture.revoked(), std::vector<std::string>{"refresh-old"});
}

void PlanwrightSessionTests::theSignInRoundTripsThroughTheSecretService()
{
    // The test command starts a private bus with a throwaway keyring; without one there is nothing to test.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) QSKIP("No session bus with a Secret Service.");
    SessionFixture fixture;
    fixture.answerSignIn("access-new", "refresh-new");
    fixture.answerAccount("sam@example.com");
    // A random service name gives the run its own entries, so no earlier run's sign-in can be
    // found.
    SecretServiceKeychain keyring("com.brimmoral.tarnel.test-" + randomUUIDText() + ".planwright");
    PlanwrightCredentialStore stored(keyring);
    stored.save(fixture.connection("earlier"));
    // Makes a new session over the same keyring, as a restart of the app would. The fixture then
    // holds the new session, so the pointer has to be fetched again after each call.
    auto start = [&] {
        PlanwrightPaymentModel::Settings settings{
            stored,       {PlanwrightTransports::live(), nullptr},   fixture.server.baseURL(), &fixture.signInPage,
            std::nullopt, LegacyPaymentLinks(fixture.storage.path())};
        SessionFixture::restored(fixture.make(std::move(settings)));
        return fixture.session.get();
    };

    auto* session = start();
    QVERIFY(session->isConnected());
    QCOMPARE(session->client()->connection().refreshToken, std::string("refresh-earlier"));
    fixture.signIn();
    QVERIFY(!session->settingsMessage());
    // Read from the keyring itself and not from the session, as this is what the next start will
    // find.
    QCOMPARE(stored.read()->refreshToken, std::string("refresh-new"));

    // The next start finds the new sign-in in the keyring.
    session = start();
    QVERIFY(session->isConnected());
    QCOMPARE(session->client()->connection().refreshToken, std::string("refresh-new"));
    QCoro::waitFor(session->disconnect());
    QVERIFY(!session->isConnected());
    QVERIFY(!stored.read());
    // The test saved no older token, so this removal has to manage with nothing to delete.
    stored.removeLegacySquareToken();
}

// A renewal may be asked for by a caller that still holds a client from an earlier sign-in. For
// such a client the session does nothing and reports no error; for the current one it renews,
// saves, and signs out when the server refuses.
void PlanwrightSessionTests::renewingTheShopifySignInActsOnlyForTheCurrentClient()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    // The answers are used in order: the first renewal gets new tokens, the second is refused with
    // invalid_grant.
    fixture.server.on("POST", tokenPath,
                      {Answer::json(200, tokenBody("access-renewed", "refresh-renewed", SessionFixture::everyGrant)),
                       Answer::json(400, R"({"error":"invalid_grant"})")});
    auto& session = fixture.start();
    auto client = session.client();
    // Same server, but not the client the session holds. Its save callback does nothing, so it
    // cannot touch the stored sign-in either.
    auto other = std::make_shared<PlanwrightClient>(fixture.connection("other"), PlanwrightTransports::live(), nullptr,
                                                    [](const std::optional<PlanwrightConnection>&) {});

    auto notCurrent = finish(session.renewShopifyOrdersSignIn(other));
    QVERIFY(notCurrent.ended && !notCurrent.error);
    QVERIFY(finish(session.keepShopifyOrdersSignInSaved(other)).ended);
    // Checked before the first real renewal, so a single request here would have to come from the
    // client that is not current.
    QCOMPARE(fixture.requestsTo(tokenPath), std::size_t{0});

    auto renewed = finish(session.renewShopifyOrdersSignIn(client));
    QVERIFY(renewed.ended && !renewed.error);
    QCOMPARE(fixture.credentials.read()->accessToken, std::string("access-renewed"));

    // The server ends the sign-in: the session signs out and the caller gets the error.
    auto ended = finish(session.renewShopifyOrdersSignIn(client));
    // The refusal is told twice: the caller gets the exception, and the settings message repeats
    // its text exactly.
    QVERIFY(ended.threw<PlanwrightError>());
    QVERIFY(!session.isConnected());
    QCOMPARE(session.settingsMessage().value_or(""), ended.errorText());
}

// A renewal replaces the refresh token as well as the access token. Quitting between the server's
// answer and the save could leave the keyring with the old pair, so the quit has to wait for the
// save.
void PlanwrightSessionTests::theQuitWaitsForARenewedSignInToBeSaved()
{
    SessionFixture fixture;
    auto stored = fixture.connection("stored");
    // Expired 60 seconds ago, so the access token cannot be used as it is and the call below has
    // to renew it.
    stored.accessExpires = Clock::system().now().advanced(-60.0);
    fixture.store(stored);
    Answer renewed = Answer::json(200, tokenBody("access-renewed", "refresh-renewed", SessionFixture::everyGrant));
    // hold() puts the gate into the answer, so it must come before the answer is handed to the
    // server.
    auto held = fixture.hold(renewed);
    fixture.server.on("POST", tokenPath, renewed);
    auto& session = fixture.start();
    auto token = session.leadloomSubjectToken();  // renews the expired sign-in first
    QVERIFY(reached(held));

    QuitCoordinator quit;
    int terminations = 0;
    // Counts instead of ending the process, so the test can see when the quit would go through.
    quit.terminate = [&terminations] { ++terminations; };
    quit.addWait(signInSaveAtQuit(session));
    quit.requestQuit();
    QVERIFY(fixture.server.waitForRequests(1));
    // Gives a quit that does not wait the chance to terminate; without it the zero below would
    // prove little.
    deliverPosted();
    QCOMPARE(terminations, 0);
    held->open();
    // The limit lies 500 ms below the coordinator's watchdog. A quit that went through only
    // because the watchdog forced it would come too late to pass.
    QTRY_COMPARE_WITH_TIMEOUT(terminations, 1, QuitCoordinator::watchdogMs - 500);
    QCOMPARE(fixture.credentials.read()->refreshToken, std::string("refresh-renewed"));
    QVERIFY(finish(std::move(token)).value);
}

void PlanwrightSessionTests::idleWaitsForTheRunningTasks()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    fixture.answerAccount("sam@example.com", "200", "South Shop");
    auto& session = fixture.start();
    // With nothing left to run, idle() ends by itself; it does not need a task to wait for.
    QVERIFY(finish(session.idle()).ended);

    Answer listed = Answer::json(200, R"({"designs":[]})");
    auto held = fixture.hold(listed);
    fixture.server.on("GET", "/api/tarnel/designs", listed);
    fixture.configure();
    DocumentRecord quote;
    quote.id = "123";
    session.loadDesigns(quote);
    QVERIFY(reached(held));
    // Starts idle() without waiting for it, so that its end can be watched while the listing is
    // still held.
    const auto idle = started(session.idle());
    deliverPosted();
    QVERIFY(!idle->ended);  // the held listing still runs
    held->open();
    QTRY_VERIFY_WITH_TIMEOUT(idle->ended, hangPatienceMs);
    QVERIFY(session.loadingDesigns().empty());
    // Configuring the session had also begun an account read, so idle() must have waited for more
    // than the listing.
    QVERIFY(!session.isLoadingAccount());
}

// Links kept in files of the older kind are listed for the chosen organization alone. A sign-out
// leaves the list as it is, because the files belong to the organization and not to the sign-in; a
// reset empties it.
void PlanwrightSessionTests::theOlderPaymentLinksOfTheOrganizationAreListedUntilAReset()
{
    SessionFixture fixture;
    const auto folder = fixture.storage.path() / "payment-links" / "com-200";
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the session looks for it.
    std::ofstream(folder / "link-7.json") << R"({"phase":"creating","amount":"7","quote":{"number":"QT-7"}})";
    fixture.server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));
    fixture.store(fixture.connection("stored"));
    auto& session = fixture.start();
    // The folder ends in 200, so choosing organization 300 must list nothing. Choosing 200 next
    // lists the one link, which shows that the list is made anew at each choice.
    fixture.configure("300", "Other Shop");
    QVERIFY(session.leftovers().empty());
    fixture.configure("200", "South Shop");
    QCOMPARE(session.leftovers().size(), std::size_t{1});
    QCOMPARE(session.leftovers().front().quoteNumber, std::string("QT-7"));
    QCoro::waitFor(session.disconnect());  // a sign-out keeps them
    QCOMPARE(session.leftovers().size(), std::size_t{1});
    session.reset();
    QVERIFY(session.leftovers().empty());

    SessionFixture preview;
    std::filesystem::create_directories(preview.storage.path() / "payment-links" / "com-200");
    // The same file in the same place as above, so the empty list below comes from the build being
    // a preview and not from a missing file.
    std::filesystem::copy(folder / "link-7.json", preview.storage.path() / "payment-links" / "com-200" / "link-7.json");
    auto& previewSession = preview.start("5");
    preview.configure("200", "South Shop");
    QVERIFY(previewSession.leftovers().empty());
}

// Designs are read with one sign-in's rights. A new sign-in therefore clears them at once, along
// with the loading marks, and an answer to the old request must not bring them back.
void PlanwrightSessionTests::aNewSignInDropsTheDesignsAndTheirRunningListing()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("old"));
    fixture.answerSignIn("access-new", "refresh-new");
    fixture.answerAccount("sam@example.com", "200", "South Shop");
    Answer listed = Answer::json(200, R"({"designs":[]})");
    auto held = fixture.hold(listed);
    fixture.server.on("GET", "/api/tarnel/designs", listed);
    auto& session = fixture.start();
    fixture.configure();
    DocumentRecord quote;
    quote.id = "123";
    session.loadDesigns(quote);
    QVERIFY(reached(held));
    QVERIFY(!session.loadingDesigns().empty());

    fixture.signIn();
    // Checked while the old request is still held: the mark goes with the sign-in and does not
    // wait for the answer.
    QVERIFY(session.loadingDesigns().empty());
    QVERIFY(session.designs().empty());
    held->open();
    QVERIFY(SessionFixture::settle());
    // The old listing's answer is not taken in.
    QVERIFY(session.designs().empty());
    QVERIFY(session.loadingDesigns().empty());
}

void PlanwrightSessionTests::theAccessMessagesInDemoModeAndInAPreview()
{
    SessionFixture fixture;
    auto& session = fixture.start();
    session.useDemo();
    QCOMPARE(session.setupMessage().value_or(""),
             std::string("Square payment links are not available with demo data."));
    QCOMPARE(packageMessage(session).value_or(""),
             std::string("Square payment links are not available with demo data."));
    QCOMPARE(salesOrdersMessage(session).value_or(""), std::string("Sales orders are not available with demo data."));
    // No message does not mean that access is granted: with demo data these three give neither a
    // message nor an access. A caller has to test the access itself.
    QVERIFY(!checkoutMessage(session) && !shopifyOrdersMessage(session) && !squareSalesMessage(session));
    QVERIFY(!checkoutAccess(session) && !shopifyOrdersAccess(session) && !squareAccess(session));

    SessionFixture preview;
    auto& previewSession = preview.start("7");
    QCOMPARE(previewSession.setupMessage().value_or(""), std::string("PR previews don't make payment links."));
    QCOMPARE(checkoutMessage(previewSession).value_or(""), std::string("PR previews don't take payments."));
    QCOMPARE(shopifyOrdersMessage(previewSession).value_or(""), std::string("PR previews don't read Shopify orders."));
    QCOMPARE(salesOrdersMessage(previewSession).value_or(""), std::string("PR previews don't make sales orders."));
    QCOMPARE(squareSalesMessage(previewSession).value_or(""), std::string("PR previews don't show Square sales."));
}

void PlanwrightSessionTests::withoutAZohoClientTheMessagesAskToSignInFirst()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    fixture.answerAccount("sam@example.com", "200", "South Shop");
    auto& session = fixture.start();
    // No Zoho client is given, while the organization matches the account's. The missing client is
    // thus the one thing left to complain about.
    session.configure(nullptr, organization("200", "South Shop"), ZohoRegion::us);
    // Until the account has been read, the setup message could be the one that says the sign-in is
    // being checked.
    QTRY_VERIFY(session.isAccountCurrent());
    QCOMPARE(session.setupMessage().value_or(""), std::string("Sign in to Brimmoral in Settings first."));
    QVERIFY(!packageAccess(session));
}

void PlanwrightSessionTests::anAccountOfAnotherOrganizationIsNamedInEveryMessage()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    fixture.answerAccount("sam@example.com", "100", "North Shop");
    auto& session = fixture.start();
    fixture.configure("200", "South Shop");
    // Configuring starts the account read, and its answer cannot be taken in before the event loop
    // runs. Until then the mismatch is unknown and the message says that the check is going on.
    QCOMPARE(session.setupMessage().value_or(""), std::string("Checking your Planwright sign-in…"));
    QTRY_VERIFY(session.isAccountCurrent());
    // The account has organization 100, North Shop, and the app has 200, South Shop. The text
    // names both, and the same text must come from all five messages.
    const std::string mismatch =
        "Your Planwright Zoho Books connection uses North Shop, not South Shop. Choose South Shop in the "
        "planwright, then choose Refresh in Settings → Brimmoral account.";
    QCOMPARE(session.setupMessage().value_or(""), mismatch);
    QCOMPARE(packageMessage(session).value_or(""), mismatch);
    QCOMPARE(salesOrdersMessage(session).value_or(""), mismatch);
    QCOMPARE(shopifyOrdersMessage(session).value_or(""), mismatch);
    QCOMPARE(squareSalesMessage(session).value_or(""), mismatch);
}

// A lease lets running work ask whether the session it began under still holds. It is shared by
// all accesses handed out under one key and ends when the key changes.
void PlanwrightSessionTests::theSquareLeaseLastsUntilTheKeyChanges()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    fixture.answerAccount("sam@example.com", "200", "South Shop");
    auto& session = fixture.start();
    fixture.configure("200", "South Shop");
    QVERIFY(!squareAccess(session));  // the account is being read
    QTRY_VERIFY(session.isAccountCurrent());
    const std::string key = session.salesOrderKey();
    QCOMPARE(key.size(), std::size_t{73});
    // The key equals its own upper-case form, so a single lower-case letter would fail here.
    QCOMPARE(key, QString::fromStdString(key).toUpper().toStdString());
    auto first = squareAccess(session);
    auto second = squareAccess(session);
    QVERIFY(first && second);
    QCOMPARE(first->lease, second->lease);
    QVERIFY(first->lease->isCurrent());

    // The same organization again, yet a new key: configuring ends the lease even when nothing
    // about the choice has changed. An access kept from before must be asked for anew.
    fixture.configure("200", "South Shop");
    QVERIFY(!first->lease->isCurrent());
    auto third = squareAccess(session);
    QVERIFY(third && third->lease != first->lease);
    QVERIFY(session.salesOrderKey() != key);
}

TARNEL_TEST_SUITE(PlanwrightSessionTests);

}  // namespace tarnel::testing

#include "PlanwrightSessionTests.moc"
