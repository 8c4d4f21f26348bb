/*
 * Checks how the client decodes token answers, renews an access token that is about to run out,
 * and saves or removes the sign-in. The table tests hand JSON bodies straight to the static
 * decoder at a fixed time, with no server. The fixture tests script the token endpoint of a
 * loopback server and read what was stored from a log or from callbacks of their own. Where
 * threads meet, a gate holds an answer or a save midway, so the order is forced instead of timed.
 * Such a test waits until the gate is reached, acts, opens it and only then collects its futures.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/planwright/PlanwrightAccount.h"
#include "core/planwright/PlanwrightAccountEndpoints.h"
#include "core/planwright/TransportError.h"
#include "core/planwright/PlanwrightSaveGate.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <future>
#include <utility>

namespace tarnel::testing {
namespace {

// Text of the signedOut error expected when the token endpoint refuses a renewal, as opposed to
// the "refused" that decode() passes in for the table tests.
constexpr const char* renewalRefused =
    "The Brimmoral sign-in expired or was disconnected. Sign in again in Settings → Brimmoral account.";

// Expiry times are counted from the fixed moment 1000, so a lifetime of 90.5 seconds ends at
// 1090.5 on every run. The last argument is the text that comes back inside the signedOut error
// for a refused grant, which is how the table of broken answers recognises it.
PlanwrightConnection decode(const std::string& body, int status = 200)
{
    return PlanwrightClient::decodeTokens(body, HTTPResponse{status, {}}, "https://p.example",
                                          Date::fromReferenceSeconds(1000), "refused");
}

// Hands the thrown error back by value so that rows can compare it with ==. A body that decodes
// without an error is recorded by ADD_FAILURE, which does not end the function, so some error
// still has to be returned after it.
PlanwrightError decodeError(const std::string& body, int status)
{
    try {
        decode(body, status);
    } catch (const PlanwrightError& error) {
        return error;
    }
    ADD_FAILURE() << "no error for " << body;
    return PlanwrightError::unsupported();
}

// Numbers are brought into the range of 60 to 3600 seconds: 7200 becomes 3600, while 30, 0 and -5
// become 60. A missing member or text that is no number gives the full hour, yet "120" in quotes
// is read as 120. The 90.5 row shows that fractions survive, so the lifetime must not pass through
// a whole number.
TEST(PlanwrightTokens, LifetimeIsClampedToOneMinuteToOneHour)
{
    struct Row {
        const char* name;
        const char* expiresIn;  // JSON text of the member, or nullptr for none
        double seconds;
    };
    const Row rows[] = {
        {"two hours", "7200", 3600},
        {"half a minute", "30", 60},
        {"missing", nullptr, 3600},
        {"not a number", R"("soon")", 3600},
        {"number as text", R"("120")", 120},
        {"zero", "0", 60},
        {"negative", "-5", 60},
        {"exactly a minute", "60", 60},
        {"fraction", "90.5", 90.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string body = R"({"access_token":"a","refresh_token":"r","token_type":"bearer")";
        // The text is pasted in as raw JSON, so a row decides for itself between a number and a
        // quoted string. With nullptr the member is left out altogether, which is a different case
        // from a member that can't be read.
        if (row.expiresIn) body += std::string(R"(,"expires_in":)") + row.expiresIn;
        body += "}";
        EXPECT_DOUBLE_EQ(decode(body).accessExpires.secondsSince(Date::fromReferenceSeconds(1000)), row.seconds);
    }
}

TEST(PlanwrightTokens, GrantsComeFromTheScopeWords)
{
    // The two spaces between the scope words are deliberate input: the gap must not upset the
    // splitting. A word with no matching flag, here offline_access, is passed over without an
    // error, and "Bearer" with a capital is accepted like the "bearer" of the other rows.
    const auto connection = decode(
        R"({"access_token":"a","refresh_token":"r","token_type":"Bearer","scope":"zoho  payments offline_access"})");
    EXPECT_TRUE(connection.zoho);
    EXPECT_TRUE(connection.payments);
    EXPECT_FALSE(connection.assistant || connection.designs || connection.salesOrders || connection.leadloomCapture);
    EXPECT_EQ(connection.baseURL, "https://p.example");

    // An answer without a scope member still makes a connection, with neither of these grants set.
    const auto none = decode(R"({"access_token":"a","refresh_token":"r","token_type":"bearer"})");
    EXPECT_FALSE(none.payments || none.zoho);
}

TEST(PlanwrightTokens, RefusedAndBrokenTokenAnswers)
{
    const auto unreadable =
        PlanwrightError::unavailable("The Planwright returned an unreadable sign-in response. Try again.");
    const auto busy = PlanwrightError::unavailable("The Planwright is busy. Try again in a few minutes.");
    const auto incomplete =
        PlanwrightError::unavailable("The Planwright returned an incomplete sign-in response. Try again.");
    struct Row {
        const char* name;
        int status;
        const char* body;
        PlanwrightError expected;
    };
    // Status and body decide together. A 400 counts as a refusal only when its body is readable
    // JSON with the error; the same status with an HTML page is merely unavailable, so an error
    // page from something in between does not sign the user out. 429 and 503 are busy even with
    // valid JSON, and a 200 must carry both tokens, neither missing nor empty as tried here, and a
    // bearer type.
    const Row rows[] = {
        {"html error page", 400, "<html>no</html>", unreadable},
        {"json array", 200, "[]", unreadable},
        {"refused", 400, R"({"error":"invalid_grant"})", PlanwrightError::signedOut("refused")},
        {"rate limited", 429, "{}", busy},
        {"server error", 503, "{}", busy},
        {"no refresh token", 200, R"({"access_token":"a","token_type":"bearer"})", incomplete},
        {"empty access token", 200, R"({"access_token":"","refresh_token":"r","token_type":"bearer"})", incomplete},
        {"other token type", 200, R"({"access_token":"a","refresh_token":"r","token_type":"mac"})", incomplete},
        {"no token type", 200, R"({"access_token":"a","refresh_token":"r"})", incomplete},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(decodeError(row.body, row.status), row.expected);
    }
}

// Adds a held renewal to the shared client fixture, for tests that need to act while a token
// request is under way.
class PlanwrightTokenLifecycle : public ClientTest {
protected:
    // A client whose token needs renewing, and a renewal answer that waits for the returned gate.
    std::shared_ptr<Gate> heldRenewal()
    {
        auto release = std::make_shared<Gate>();
        Answer renewed = Answer::json(200, tokenBody("access-2", "refresh-2", everyGrant));
        renewed.holdUntil = release;
        server.on("POST", tokenPath, renewed);
        // Ten seconds of remaining life is inside the last minute, so the first accessToken call
        // posts to the token endpoint and stays there until the gate opens. The answer is scripted
        // before the client exists, so no request can come too early for it.
        makeClient(signedIn(10));
        return release;
    }
};

// Pins the boundary from both sides: with 61 seconds left the stored token is returned and nothing
// is sent, and one second later, with exactly 60 left, the same call renews.
TEST_F(PlanwrightTokenLifecycle, RenewsOnlyWithinTheLastMinute)
{
    server.on("POST", tokenPath, Answer::json(200, tokenBody("access-2", "refresh-2", everyGrant)));
    makeClient(signedIn(61));
    EXPECT_EQ(client().accessToken(false, std::nullopt, false), "access-1");
    EXPECT_TRUE(requestsTo(tokenPath).empty());

    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(client().accessToken(false, std::nullopt, false), "access-2");
    const auto requests = requestsTo(tokenPath);
    ASSERT_EQ(requests.size(), 1u);
    // The whole form body is compared, so the order of the fields counts as well as their values.
    // The resource is the server's base URL, percent-encoded, and the refresh token sent is the
    // old one.
    EXPECT_EQ(requests[0].body,
              std::string("client_id=brimmoral-tarnel&grant_type=refresh_token&refresh_token=refresh-1&resource=") +
                  "http%3A%2F%2F127.0.0.1%3A" + std::to_string(server.port()));
    EXPECT_EQ(client().connection().refreshToken, "refresh-2");
    EXPECT_DOUBLE_EQ(client().connection().accessExpires.secondsSince(clock.now()), 3600);
    // One renewal makes one save, and what was saved equals what the client now holds. If the two
    // differed, a restart would bring back another sign-in than the one in use.
    ASSERT_EQ(log.saves().size(), 1u);
    EXPECT_EQ(log.saves()[0], client().connection());
}

TEST_F(PlanwrightTokenLifecycle, ThreeCallersShareOneRenewalAndOneSave)
{
    const auto release = heldRenewal();

    std::mutex mutex;
    std::condition_variable joined;
    int joins = 0;
    // The hook runs when a caller finds a renewal already under way. It counts under the mutex
    // because two callers may join at the same moment.
    client().whenJoiningRenewal([&] {
        std::lock_guard lock(mutex);
        ++joins;
        joined.notify_all();
    });

    auto first = std::async(std::launch::async, [&] { return client().accessToken(false, std::nullopt, false); });
    // The first caller must have its request at the server before the others start; otherwise it
    // would be open which of the three renews and which two join.
    ASSERT_TRUE(server.waitForRequests(1));
    auto second = std::async(std::launch::async, [&] { return client().accessToken(false, std::nullopt, false); });
    auto third = std::async(std::launch::async, [&] { return client().accessToken(true, std::nullopt, false); });
    {
        std::unique_lock lock(mutex);
        // The gate stays shut until both later callers have joined. One that came after the
        // renewal had ended would prove nothing about sharing. The third caller passes true as its
        // first argument and still joins instead of sending a request of its own.
        ASSERT_TRUE(joined.wait_for(lock, std::chrono::seconds(10), [&] { return joins == 2; }));
    }
    release->open();

    EXPECT_EQ(first.get(), "access-2");
    EXPECT_EQ(second.get(), "access-2");
    EXPECT_EQ(third.get(), "access-2");
    EXPECT_EQ(requestsTo(tokenPath).size(), 1u);
    EXPECT_EQ(joins, 2);
    ASSERT_EQ(log.saves().size(), 1u);
    EXPECT_EQ(log.saves()[0]->refreshToken, "refresh-2");
}

TEST_F(PlanwrightTokenLifecycle, RenewalForAReplacedSignInIsNotAdoptedButItsTokenIsReturned)
{
    const auto release = heldRenewal();

    auto caller = std::async(std::launch::async, [&] { return client().accessToken(false, std::nullopt, false); });
    ASSERT_TRUE(server.waitForRequests(1));
    PlanwrightConnection newer = signedIn();
    newer.refreshToken = "refresh-other";
    newer.accessToken = "access-other";
    // The sign-in is replaced while the answer to the old refresh token is still held. Adopting
    // that answer would overwrite the newer tokens in memory and in the store, so the client keeps
    // "refresh-other" and saves nothing. The waiting caller still gets the "access-2" it asked
    // for.
    client().setConnection(newer);
    release->open();

    EXPECT_EQ(caller.get(), "access-2");
    EXPECT_EQ(client().connection(), newer);
    EXPECT_TRUE(log.saves().empty());
}

TEST_F(PlanwrightTokenLifecycle, SettlingWaitsForTheRenewalAndSavesIt)
{
    const auto release = heldRenewal();
    auto caller = std::async(std::launch::async, [&] { return client().accessToken(false, std::nullopt, false); });
    ASSERT_TRUE(server.waitForRequests(1));
    auto settling = std::async(std::launch::async, [&] { client().settleAndSavePending(); });
    release->open();
    settling.get();
    EXPECT_EQ(caller.get(), "access-2");
    EXPECT_EQ(client().connection().refreshToken, "refresh-2");
    // Nothing orders the start of settling against the opening of the gate, so the test looks at
    // the last save and does not count them.
    ASSERT_FALSE(log.saves().empty());
    EXPECT_EQ(log.saves().back()->refreshToken, "refresh-2");
}

TEST_F(PlanwrightTokenLifecycle, AJoinerStoppedWhileWaitingForTheRenewalIsCancelledAndTheRenewalGoesOn)
{
    const auto release = heldRenewal();
    std::promise<void> joined;
    // A promise can be fulfilled only once, which fits here because a single caller joins; a
    // second join would make set_value throw.
    client().whenJoiningRenewal([&] { joined.set_value(); });

    auto renewing = std::async(std::launch::async, [&] { return client().accessToken(false, std::nullopt, false); });
    ASSERT_TRUE(server.waitForRequests(1));
    std::stop_source stop;
    auto joiner = std::async(std::launch::async, [&] {
        try {
            // The request needs an access token first, so it joins the held renewal and waits
            // there. A cancellation gives true; another transport error or an ordinary return
            // gives false.
            client().send("GET", "/api/tarnel/account", PlanwrightClient::Scope::payments, {}, stop.get_token());
        } catch (const TransportError& error) {
            return error.isCancellation();
        }
        return false;
    });
    joined.get_future().wait();
    stop.request_stop();

    // The joiner ends while the renewal is still held at the server.
    ASSERT_EQ(joiner.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(joiner.get());
    release->open();
    EXPECT_EQ(renewing.get(), "access-2");
    EXPECT_EQ(client().connection().refreshToken, "refresh-2");
    // The joiner was stopped before it had a token, so its own request must not have gone out,
    // while the renewal it waited for is completed and adopted.
    EXPECT_TRUE(requestsTo("/api/tarnel/account").empty());
}

TEST_F(PlanwrightTokenLifecycle, RemovalAtTheEndIsNeverOvertakenByAnEarlierSave)
{
    auto release = std::make_shared<Gate>();
    auto saveGate = std::make_shared<PlanwrightSaveGate>();
    bool first = true;
    std::vector<std::string> order;
    std::mutex mutex;
    client_ = std::make_unique<PlanwrightClient>(
        signedIn(), transport, nullptr,
        [&](const std::optional<PlanwrightConnection>& connection) {
            bool wait = false;
            {
                std::lock_guard lock(mutex);
                // Only the first save waits at the gate. The flag is taken under the mutex, but
                // the wait happens after it is released. With the mutex held, a removal running
                // too early would be stopped by this test's own lock, and a missing order in the
                // client would stay hidden.
                wait = std::exchange(first, false);
            }
            if (wait) release->pass();
            std::lock_guard lock(mutex);
            order.push_back(connection ? connection->refreshToken : "removed");
        },
        nullptr, clock, saveGate);

    auto saving = std::async(std::launch::async, [&] { client().persist(signedIn()); });
    ASSERT_TRUE(release->waitUntilReached());
    auto ending = std::async(std::launch::async, [&] { client().endSignIn(); });
    // The removal waits for its turn behind the save under way.
    EXPECT_TRUE(saveGate->waitUntilWaiting(1));
    release->open();
    saving.get();
    ending.get();
    // A save after the end must be dropped, so the list stays at one save followed by the removal.
    client().persist(signedIn());
    EXPECT_EQ(order, (std::vector<std::string>{"refresh-1", "removed"}));
}

// Both layers in place: the client saves a renewal through the sign-in's gate while the session
// writes a new sign-in through the same gate; the late renewal never overwrites the new one.
TEST_F(PlanwrightTokenLifecycle, ARenewalSavedWhileANewSignInIsWrittenNeverReplacesIt)
{
    server.on("POST", tokenPath, Answer::json(200, tokenBody("access-2", "refresh-2", everyGrant)));
    auto saveGate = std::make_shared<PlanwrightSaveGate>();
    auto inSave = std::make_shared<Gate>();
    std::mutex mutex;
    std::vector<std::string> stored;
    client_ = std::make_unique<PlanwrightClient>(
        signedIn(10), transport, nullptr,
        [&](const std::optional<PlanwrightConnection>& connection) {
            inSave->pass();
            std::lock_guard lock(mutex);
            stored.push_back(connection ? connection->refreshToken : "removed");
        },
        nullptr, clock, saveGate);

    auto renewing = std::async(std::launch::async, [&] { return client().accessToken(false, std::nullopt, false); });
    ASSERT_TRUE(inSave->waitUntilReached());
    // The session signs in anew: its write waits for the renewal's save, then closes the gate.
    auto signingIn = std::async(std::launch::async, [&] {
        saveGate->closeAfter([&] {
            std::lock_guard lock(mutex);
            stored.push_back("new-sign-in");
        });
    });
    // The new sign-in has to be queued behind the running save before that save may finish. This
    // fixes the order of the two entries, "refresh-2" and then "new-sign-in"; the late persist
    // further down adds no third one because the gate is closed by then.
    ASSERT_TRUE(saveGate->waitUntilWaiting(1));
    inSave->open();
    EXPECT_EQ(renewing.get(), "access-2");
    signingIn.get();
    // A later save of the old client (a retried pending save) lands nowhere.
    client().persist(client().connection());

    std::lock_guard lock(mutex);
    EXPECT_EQ(stored, (std::vector<std::string>{"refresh-2", "new-sign-in"}));
}

TEST_F(PlanwrightTokenLifecycle, ASaveThatFailsAfterTheSignInEndedLeavesNoNotice)
{
    auto release = std::make_shared<Gate>();
    std::promise<void> cleared;
    std::mutex mutex;
    int saves = 0;
    std::vector<std::optional<std::string>> problems;
    client_ = std::make_unique<PlanwrightClient>(
        signedIn(), transport, nullptr,
        [&](const std::optional<PlanwrightConnection>& connection) {
            // An empty connection means removal, which succeeds here; only real saves fail.
            if (!connection) return;
            bool wait = false;
            {
                std::lock_guard lock(mutex);
                // The first save fails at once and leaves a notice. The second waits at the gate,
                // so the sign-in can end while it is running, and throws only afterwards.
                wait = ++saves == 2;
            }
            if (wait) release->pass();
            throw std::runtime_error("The keychain is locked.");
        },
        [&](const std::optional<std::string>& problem) {
            {
                std::lock_guard lock(mutex);
                problems.push_back(problem);
            }
            if (!problem) cleared.set_value();
        },
        clock);

    client().persist(signedIn());
    auto saving = std::async(std::launch::async, [&] { client().persist(signedIn()); });
    ASSERT_TRUE(release->waitUntilReached());
    auto ending = std::async(std::launch::async, [&] { client().endSignIn(); });
    // The end clears the notice of the earlier failure at once, while the second save still runs.
    const bool clearedWhileSaving =
        cleared.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    release->open();
    saving.get();
    ending.get();
    EXPECT_TRUE(clearedWhileSaving);

    std::lock_guard lock(mutex);
    // Two entries: the failure of the first save and the empty one that clears it. The second
    // save's failure would be a third, about a sign-in that no longer exists.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_TRUE(problems[0]);
    EXPECT_FALSE(problems[1]);
}

TEST_F(PlanwrightTokenLifecycle, FailedSaveIsKeptAndRetriedWithTheNextRequest)
{
    server.on("POST", tokenPath, Answer::json(200, tokenBody("access-2", "refresh-2", everyGrant)));
    server.on("GET", "/api/tarnel/account", Answer::json(200, R"({"email":"a@b.example"})"));
    makeClient(signedIn(10));
    log.failWith("The keychain is locked.");

    // A save that fails does not fail the caller: the renewed token is returned and kept in
    // memory, and the user is told through a notice.
    EXPECT_EQ(client().accessToken(false, std::nullopt, false), "access-2");
    EXPECT_EQ(client().connection().refreshToken, "refresh-2");
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_EQ(*log.problems()[0],
              "Tarnel couldn't save its renewed Brimmoral sign-in (The keychain is locked.). It keeps working until "
              "Tarnel quits and is saved again with each request; if Tarnel quits first, sign in again in Settings → "
              "Brimmoral account.");

    log.failWith(std::nullopt);
    // An unrelated request is enough to save the pending sign-in again. Its success is reported as
    // an empty problem, which takes the notice away. The log lists only saves that succeeded,
    // hence one entry after two attempts.
    PlanwrightAccountEndpoints::account(client());
    ASSERT_EQ(log.saves().size(), 1u);
    EXPECT_EQ(log.saves()[0]->refreshToken, "refresh-2");
    ASSERT_EQ(log.problems().size(), 2u);
    EXPECT_FALSE(log.problems()[1]);
}

TEST_F(PlanwrightTokenLifecycle, RefusedRenewalEndsTheSignIn)
{
    server.on("POST", tokenPath, Answer::json(400, R"({"error":"invalid_grant"})"));
    makeClient(signedIn(10));
    try {
        client().accessToken(false, std::nullopt, false);
        FAIL() << "renewal was not refused";
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error, PlanwrightError::signedOut(renewalRefused));
    }
    ASSERT_EQ(log.saves().size(), 1u);
    // The recorded save is empty, meaning the stored sign-in was removed. After that neither
    // persist nor savePending may write anything, or a refused sign-in would come back at the next
    // start.
    EXPECT_FALSE(log.saves()[0]);
    client().persist(signedIn());
    client().savePending();
    EXPECT_EQ(log.saves().size(), 1u);
}

// Unlike a failed save, a failed removal leaves no notice, since the sign-in it concerns is
// already over.
TEST_F(PlanwrightTokenLifecycle, FailingRemovalAtTheEndIsNotReported)
{
    log.failWith("The keychain is locked.");
    client().endSignIn();
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(PlanwrightTokenLifecycle, UnreadableOrBusyRenewalKeepsTheSignIn)
{
    // The two answers serve the two calls below in turn. Neither is a clear refusal, so the client
    // throws but keeps its refresh token, and the second call can try again with it.
    server.on("POST", tokenPath,
              {Answer::text(400, "<html>Bad gateway</html>", "text/html"), Answer::json(503, R"({"error":"busy"})")});
    makeClient(signedIn(10));
    EXPECT_THROW(client().accessToken(false, std::nullopt, false), PlanwrightError);
    EXPECT_THROW(client().accessToken(false, std::nullopt, false), PlanwrightError);
    EXPECT_TRUE(log.saves().empty());
    EXPECT_EQ(client().connection(), signedIn(10));
}

TEST_F(PlanwrightTokenLifecycle, UnreachableTokenEndpointIsUnavailable)
{
    PlanwrightConnection connection = signedIn(10);
    connection.baseURL = LoopbackServer::closedPortURL();
    makeClient(connection);
    try {
        client().accessToken(false, std::nullopt, false);
        FAIL() << "no error";
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error, PlanwrightError::unavailable(
                             "The Planwright could not be reached. Check your connection and try again."));
    }
}

TEST_F(PlanwrightTokenLifecycle, ShopifyOrdersAndNeverRenewCallersNeverStartARenewal)
{
    // The token has already run out, so each call would need a renewal. The first is held back by
    // its scope and the second by its last argument; they are told apart by the codes
    // token_expired and renewal_pending. Passing true first does not override the scope.
    makeClient(signedIn(-1));
    try {
        client().accessToken(true, PlanwrightClient::Scope::shopifyOrders, false);
        FAIL() << "no error";
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error, PlanwrightError::declined(PlanwrightError::shopifyOrdersSignedOut, "token_expired", 0));
    }
    try {
        client().accessToken(false, std::nullopt, true);
        FAIL() << "no error";
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error, PlanwrightError::declined(PlanwrightError::awaitingRenewal, "renewal_pending", 0));
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(PlanwrightTokenLifecycle, CodeExchangeMakesTheConnection)
{
    server.on("POST", tokenPath, Answer::json(200, tokenBody("access-9", "refresh-9", "payments zoho", "7200")));
    // The base URL ends in a slash on purpose: the request must still reach the token path, and
    // the connection keeps the URL as given. The answer's 7200 seconds are cut to 3600, as in a
    // renewal.
    const auto connection =
        PlanwrightClient::exchange("the-code", "the-verifier", server.baseURL() + "/", *transport, clock.now());
    EXPECT_EQ(connection.accessToken, "access-9");
    EXPECT_EQ(connection.baseURL, server.baseURL() + "/");
    EXPECT_TRUE(connection.payments && connection.zoho && !connection.assistant);
    EXPECT_DOUBLE_EQ(connection.accessExpires.secondsSince(clock.now()), 3600);
    const auto body = requestsTo(tokenPath).at(0).body;
    EXPECT_NE(body.find("grant_type=authorization_code"), std::string::npos);
    EXPECT_NE(body.find("code_verifier=the-verifier"), std::string::npos);

    try {
        PlanwrightClient::exchange("c", "v", LoopbackServer::closedPortURL(), *transport, clock.now());
        FAIL() << "no error";
    } catch (const PlanwrightError& error) {
        // The wording differs from that of an unreachable renewal, because here there is no
        // earlier sign-in to go on with.
        EXPECT_EQ(error.errorDescription(),
                  "The Planwright could not be reached to finish signing in. Check your connection and sign in again.");
    }
}

}  // namespace
}  // namespace tarnel::testing
