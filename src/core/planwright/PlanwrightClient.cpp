/*
 * Keeps one sign-in usable by holding its connection, renewing the tokens, saving renewed ones and
 * ending the sign-in when a renewal is refused. accessToken is the hub: it hands out the stored
 * token while that is fresh enough, and otherwise one caller runs renew while the others wait on
 * the shared future in renewal_. A failed save leaves a copy in unsaved_, which savePending tries
 * again. exchange makes a first connection from an authorization code, through the same
 * decodeTokens that reads renewals.
 */
#include "core/planwright/PlanwrightClient.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightAPI.h"
#include "core/planwright/TransportError.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace tarnel {

namespace {

constexpr std::string_view renewalRefused =
    "The Brimmoral sign-in expired or was disconnected. Sign in again in Settings → Brimmoral account.";

std::set<std::string> scopeWords(std::string_view scope)
{
    std::set<std::string> words;
    std::size_t start = 0;
    while (start <= scope.size()) {
        // After the last word find gives npos, which min turns into the text's size; `start` then
        // passes the size and ends the loop. For "a b" the pieces are 0 to 1 and 2 to 3, then
        // `start` is 4. Doubled spaces give empty pieces, which are skipped.
        const std::size_t end = std::min(scope.find(' ', start), scope.size());
        if (end > start) words.emplace(scope.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

}  // namespace

// paymentsHeld_ is filled from connection_, as the parameter has been moved from by then, so
// connection_ must stay declared before it.
PlanwrightClient::PlanwrightClient(PlanwrightConnection connection, std::shared_ptr<RequestTransport> transport,
                                   std::shared_ptr<ByteStreamTransport> streamTransport, Save save,
                                   SaveProblem saveProblem, Clock& clock,
                                   std::shared_ptr<PlanwrightSaveGate> saveGate)
    : connection_(std::move(connection)), paymentsHeld_(connection_.payments), transport_(std::move(transport)),
      streamTransport_(std::move(streamTransport)), save_(std::move(save)), saveProblem_(std::move(saveProblem)),
      saveGate_(saveGate ? std::move(saveGate) : std::make_shared<PlanwrightSaveGate>()), clock_(clock)
{
}

PlanwrightConnection PlanwrightClient::connection() const
{
    std::lock_guard lock(mutex_);
    return connection_;
}

void PlanwrightClient::setConnection(PlanwrightConnection connection)
{
    std::lock_guard lock(mutex_);
    setConnectionLocked(std::move(connection));
}

// The caller must hold mutex_. The atomic copy of the payments grant changes together with the
// connection, which lets holdsPayments answer without the lock.
void PlanwrightClient::setConnectionLocked(PlanwrightConnection connection)
{
    connection_ = std::move(connection);
    paymentsHeld_.store(connection_.payments);
}

void PlanwrightClient::whenJoiningRenewal(std::function<void()> joining)
{
    std::lock_guard lock(mutex_);
    joiningRenewal_ = std::move(joining);
}

// Success drops an earlier unsaved copy and clears its notice; failure keeps this connection for
// savePending and shows the error text. A save the gate skipped changes nothing.
void PlanwrightClient::persist(const PlanwrightConnection& connection)
{
    std::optional<std::string> problem;
    bool ran = false;
    try {
        // The gate runs saves one after another and skips them once the sign-in ended, so a
        // removal at the end is never overtaken by a save that began before it.
        ran = saveGate_->whileOpen([&] {
            if (save_) save_(connection);
        });
    } catch (const std::exception& error) {
        // A save that threw did run; without this the failure would pass for a skipped save and be
        // lost at the check below.
        ran = true;
        problem = error.what();
    } catch (...) {
        ran = true;
        problem = "unknown error";
    }
    if (!ran) return;

    std::unique_lock lock(mutex_);
    // A sign-in that ended during the save keeps nothing of it: no pending copy, no notice.
    const bool ended = ended_;
    bool clearNotice = false;
    if (!ended && problem) {
        unsaved_ = connection;
    } else if (!ended && unsaved_) {
        unsaved_.reset();
        clearNotice = true;
    }
    lock.unlock();

    if (!saveProblem_ || ended) return;
    if (problem) {
        saveProblem_("Tarnel couldn't save its renewed Brimmoral sign-in (" + *problem +
                     "). It keeps working until Tarnel quits and is saved again with each request; if Tarnel "
                     "quits first, sign in again in Settings → Brimmoral account.");
    } else if (clearNotice) {
        saveProblem_(std::nullopt);
    }
}

// ended_ is set before the gate closes, so a save still running finds it set in persist and leaves
// neither a pending copy nor a notice. Calling save_ with no connection then removes the stored
// sign-in.
void PlanwrightClient::endSignIn()
{
    std::unique_lock lock(mutex_);
    ended_ = true;
    const bool hadUnsaved = unsaved_.has_value();
    unsaved_.reset();
    lock.unlock();
    if (hadUnsaved && saveProblem_) saveProblem_(std::nullopt);

    try {
        saveGate_->closeAfter([this] {
            if (save_) save_(std::nullopt);
        });
    } catch (...) {
        // The removal is best effort: the sign-in is over either way.
        saveGate_->close();
    }
}

void PlanwrightClient::savePending()
{
    std::unique_lock lock(mutex_);
    if (ended_ || !unsaved_) return;
    // A copy is taken because persist locks mutex_ itself, and locking it twice on one thread is
    // not allowed.
    const PlanwrightConnection pending = *unsaved_;
    lock.unlock();
    persist(pending);
}

// Saves on both sides of the wait, because the renewal's own save may fail and leave a new pending
// copy.
void PlanwrightClient::settleAndSavePending()
{
    savePending();
    std::unique_lock lock(mutex_);
    if (renewal_) {
        // The renewal adopts and saves its own result before it ends. Waited on through a copy:
        // the renewal drops its entry while this waits.
        const auto running = *renewal_;
        awaitRenewal(lock, running, {});
    }
    lock.unlock();
    savePending();
}

void PlanwrightClient::awaitRenewal(std::unique_lock<std::mutex>& lock,
                                    const std::shared_future<PlanwrightConnection>& running, std::stop_token stop)
{
    // Tests the future and not renewal_, which may by then be empty or belong to a later renewal.
    const auto finished = [&running] { return running.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
    renewalDone_.wait(lock, stop, finished);
    // A stop that arrives together with the result does not count: a ready future is taken as
    // finished. A failed renewal is finished too, and its error appears only when the caller uses
    // get().
    if (!finished()) throw TransportError(TransportError::Code::cancelled);
}

// Renews however fresh the token is, or joins a renewal already running.
void PlanwrightClient::renewSignIn() { accessToken(true, std::nullopt, false, {}); }

// The checks run in order. Scope::shopifyOrders neither renews nor waits: it takes an unexpired
// token or throws. Next, a token with enough time left is returned unless `force` is set. After
// that the caller joins a running renewal or, unless `neverRenew` is set, starts one.
std::string PlanwrightClient::accessToken(bool force, std::optional<Scope> scope, bool neverRenew,
                                          std::stop_token stop)
{
    std::unique_lock lock(mutex_);
    const Date expires = connection_.accessExpires;
    const Date now = clock_.now();

    if (scope == Scope::shopifyOrders) {
        if (expires > now) return connection_.accessToken;
        throw PlanwrightError::declined(PlanwrightError::shopifyOrdersSignedOut, "token_expired", 0);
    }
    // With 61 seconds left the token is handed out; with exactly 60 it is not.
    if (!force && expires.secondsSince(now) > 60) return connection_.accessToken;

    if (neverRenew) {
        const auto awaiting = PlanwrightError::declined(PlanwrightError::awaitingRenewal, "renewal_pending", 0);
        if (!renewal_) throw awaiting;
        const auto running = *renewal_;
        awaitRenewal(lock, running, stop);
        lock.unlock();
        try {
            // A failed renewal makes get() throw, and this caller then receives the
            // renewal_pending error instead of the renewal's own.
            return running.get().accessToken;
        } catch (...) {
            throw awaiting;
        }
    }

    if (renewal_) {
        const auto running = *renewal_;
        const auto joining = joiningRenewal_;
        lock.unlock();
        if (joining) joining();
        // The renewal may finish while the lock is released for the callback. That does no harm,
        // since the wait tests the future before sleeping.
        lock.lock();
        // A joiner's stop wakes only this caller; the renewal goes on for the others.
        awaitRenewal(lock, running, stop);
        lock.unlock();
        return running.get().accessToken;  // the renewal's own error, unchanged
    }

    // The sign-in can be replaced while the request runs unlocked, so `base` records which one
    // this renewal began from. `started` is taken before the request, so time spent on the network
    // counts against the token's lifetime.
    const PlanwrightConnection base = connection_;
    const Date started = clock_.now();
    std::promise<PlanwrightConnection> promise;
    // Set before the lock is released, so a second caller can't start a renewal of its own in
    // between.
    renewal_ = promise.get_future().share();
    lock.unlock();

    // Joiners are released only once the renewal is adopted and saved, so whoever waited for it
    // finds its result in place.
    const auto finish = [this, &promise](auto settle) {
        // The entry is dropped and the promise settled under one lock, so a waiter can't miss the
        // notification between its test and its sleep.
        std::lock_guard done(mutex_);
        renewal_.reset();
        settle(promise);
        renewalDone_.notify_all();
    };
    PlanwrightConnection result;
    try {
        result = renew(base, started);
    } catch (...) {
        const auto failure = std::current_exception();
        // Needed on failure too: otherwise renewal_ would stay set and later callers would join a
        // renewal that is over.
        finish([&failure](std::promise<PlanwrightConnection>& settled) { settled.set_exception(failure); });
        throw;
    }

    lock.lock();
    // The one rule of adoption: a renewal replaces only the sign-in it began from.
    const bool adopt = connection_.refreshToken == base.refreshToken;
    // If another sign-in was set meanwhile, the result is neither stored nor saved, yet this
    // caller and the joiners still receive its access token.
    if (adopt) setConnectionLocked(result);
    lock.unlock();
    if (adopt) persist(result);
    finish([&result](std::promise<PlanwrightConnection>& settled) { settled.set_value(result); });
    return result.accessToken;
}

void PlanwrightClient::revoke(std::stop_token stop)
{
    std::unique_lock lock(mutex_);
    if (renewal_) {
        // A renewal under way is adopted first, so the token revoked is the one the server holds.
        const auto running = *renewal_;
        const auto joining = joiningRenewal_;
        lock.unlock();
        if (joining) joining();
        lock.lock();
        // Only a stop makes this wait throw, and then no revocation is sent. After a failed
        // renewal the code goes on with the token still held.
        try {
            awaitRenewal(lock, running, stop);
        } catch (const TransportError&) {
            return;
        }
    }
    const PlanwrightConnection current = connection_;
    lock.unlock();

    HTTPRequest request = PlanwrightAPI::tokenRequest(
        current.baseURL, {{"client_id", std::string(PlanwrightAPI::clientID)}, {"token", current.refreshToken}});
    request.url = PlanwrightAPI::origin(current.baseURL) + "/api/oauth/revoke";
    try {
        transport_->send(request, stop);
    } catch (...) {
        // Sign-out goes on whatever became of the revocation.
    }
}

// Call it without holding mutex_, because a refusal runs endSignIn, which locks it.
PlanwrightConnection PlanwrightClient::renew(const PlanwrightConnection& base, Date started)
{
    const std::map<std::string, std::string> form{
        {"grant_type", "refresh_token"},
        {"client_id", std::string(PlanwrightAPI::clientID)},
        {"refresh_token", base.refreshToken},
        {"resource", PlanwrightAPI::origin(base.baseURL)},
    };
    TransportAnswer answer;
    try {
        // The renewal is shared by every waiting caller, so no single caller's stop ends it.
        answer = transport_->send(PlanwrightAPI::tokenRequest(base.baseURL, form), std::stop_token());
    } catch (...) {
        throw PlanwrightError::unavailable("The Planwright could not be reached. Check your connection and try again.");
    }
    try {
        return decodeTokens(answer.body, answer.response, base.baseURL, started, renewalRefused);
    } catch (const PlanwrightError& error) {
        // Only a refusal ends the sign-in. An unreachable or busy server or an unreadable answer
        // leaves it in place, so a later call can try again.
        if (error.errorCase() == PlanwrightError::Case::signedOut) endSignIn();
        throw;
    }
}

// Needs no client and saves nothing; the caller gets the connection to keep. Under PKCE,
// `verifier` must match the challenge sent when the code was requested.
PlanwrightConnection PlanwrightClient::exchange(std::string_view code, std::string_view verifier, std::string_view base,
                                                RequestTransport& transport, Date now, std::stop_token stop)
{
    const std::map<std::string, std::string> form{
        {"grant_type", "authorization_code"},
        {"client_id", std::string(PlanwrightAPI::clientID)},
        {"code", std::string(code)},
        {"code_verifier", std::string(verifier)},
        {"redirect_uri", std::string(PlanwrightAPI::callbackURI)},
        {"resource", PlanwrightAPI::origin(base)},
    };
    TransportAnswer answer;
    try {
        answer = transport.send(PlanwrightAPI::tokenRequest(base, form), stop);
    } catch (...) {
        throw PlanwrightError::unavailable(
            "The Planwright could not be reached to finish signing in. Check your connection and sign in again.");
    }
    return decodeTokens(answer.body, answer.response, base, now,
                        "The Planwright did not accept this sign-in. Sign in again.");
}

PlanwrightConnection PlanwrightClient::decodeTokens(std::string_view body, const HTTPResponse& response,
                                                    std::string_view base, Date now, std::string_view failure)
{
    const auto json = parseJson(body);
    // The body is checked before the status, so a 502 with an HTML page is reported as unreadable,
    // not as busy.
    if (response.status < 100 || !json || !json->is_object()) {
        throw PlanwrightError::unavailable("The Planwright returned an unreadable sign-in response. Try again.");
    }
    if (response.status != 200) {
        // These statuses are kept apart from a refusal because renew ends the sign-in on
        // signedOut. Other statuses except 200, such as 400 or 401, count as refusals.
        if (response.status == 429 || response.status >= 500) {
            throw PlanwrightError::unavailable("The Planwright is busy. Try again in a few minutes.");
        }
        throw PlanwrightError::signedOut(failure);
    }

    const auto access = JSONValue::string(*json, "access_token");
    const auto refresh = JSONValue::string(*json, "refresh_token");
    const auto type = JSONValue::string(*json, "token_type");
    if (!access || access->empty() || !refresh || refresh->empty() || !type || text::lowercased(*type) != "bearer") {
        throw PlanwrightError::unavailable("The Planwright returned an incomplete sign-in response. Try again.");
    }

    // A missing lifetime counts as 3600 seconds, and others are held between 60 and 3600: 7200
    // becomes 3600 and 10 becomes 60. A token given only 60 seconds is already due for renewal at
    // its next ordinary use, since accessToken wants more than that.
    Decimal lifetime = JSONValue::number(*json, "expires_in").value_or(Decimal(3600));
    if (lifetime > Decimal(3600)) lifetime = Decimal(3600);
    if (!(lifetime >= Decimal(60))) lifetime = Decimal(60);

    // Grants are matched as whole words, and an answer without "scope" grants none of them.
    const auto words = scopeWords(JSONValue::string(*json, "scope").value_or(""));
    const auto granted = [&](const char* word) { return words.count(word) > 0; };
    // The values are matched by position, so their order must follow the members of
    // PlanwrightConnection; two swapped grants would still compile.
    return PlanwrightConnection{
        std::string(base),
        *refresh,
        *access,
        now.advanced(lifetime.toDouble()),
        granted("payments"),
        granted("assistant"),
        granted("designs.read"),
        granted("sales.orders"),
        granted("zoho"),
        granted("leadloom.capture"),
    };
}

}  // namespace tarnel
