#pragma once

#include "core/common/Clock.h"
#include "core/common/Error.h"
#include "core/common/Json.h"
#include "core/planwright/ByteStreamTransport.h"
#include "core/planwright/HTTPRequest.h"
#include "core/planwright/PlanwrightConnection.h"
#include "core/planwright/PlanwrightDispatch.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/PlanwrightLease.h"
#include "core/planwright/PlanwrightSaveGate.h"
#include "core/planwright/PlanwrightScope.h"
#include "core/planwright/RequestTransport.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnel {

class AnswerStream;
class RequestTicket;

// The one client of the Planwright server for one sign-in. Its operations may be called from
// several threads: the state is guarded by one mutex that is never held while the network, a
// renewal, or any callback (save, saveProblem, joiningRenewal, stillCurrent) runs. Its saves take
// their turns at the sign-in's save gate, which the session shares (none given: a gate of its own).
class PlanwrightClient {
public:
    using Scope = PlanwrightScope;
    using Dispatch = PlanwrightDispatch;
    using Lease = PlanwrightLease;
    // Stores the connection, or removes the stored sign-in when given none; may throw.
    using Save = std::function<void(const std::optional<PlanwrightConnection>&)>;
    // Shows the text about a failed save, or clears it when given none.
    using SaveProblem = std::function<void(const std::optional<std::string>&)>;
    using QueryItems = std::vector<std::pair<std::string, std::string>>;
    // Query items of the screen link; an item without a value is sent as its name alone.
    using ScreenLinkQuery = std::vector<std::pair<std::string, std::optional<std::string>>>;

    // Members of a relayed PDF result: the bytes (a binary value) and the HTTP status. The leading
    // NUL keeps them apart from every member of a JSON answer.
    static const std::string relayedPDFKey;
    static const std::string relayedStatusKey;

    // A refused sales-order request that carries the server's current view of the sales order.
    class RefusedWithView : public Error {
    public:
        RefusedWithView(std::string message, int status, std::shared_ptr<const Json> view)
            : Error(ErrorKind::refused, std::move(message)), status_(status), view_(std::move(view))
        {
        }
        const std::string& message() const { return sentence(); }
        int status() const { return status_; }
        const Json& view() const { return *view_; }

    private:
        int status_;
        std::shared_ptr<const Json> view_;
    };

    struct SendOptions {
        QueryItems query;
        const Json* body = nullptr;                        // a JSON object, encoded compactly
        std::optional<std::string> rawBody;                // used only without `body`
        std::optional<std::chrono::milliseconds> timeout;  // none: HTTPRequest::defaultTimeout
        std::shared_ptr<AnswerStream> stream;
        Dispatch* dispatch = nullptr;
        bool pdf = false;
        std::function<bool()> stillCurrent;  // asked once, just before sending
        std::shared_ptr<RequestTicket> ticket;
        std::shared_ptr<Lease> lease;
        bool keepsSignIn = false;  // never renew, retry or end the sign-in
        // Reads a success answer's body in the caller's own way (a large page is read several
        // times faster straight from its text); when it takes the body, `send` answers null.
        std::function<bool(std::string& body)> readAnswer;
    };

    // The answer of the screen-link endpoint, whatever its status.
    struct ScreenLinkAnswer {
        int status = 0;
        std::shared_ptr<const Json> json;  // the answer object; null when the body is not one
    };

    PlanwrightClient(PlanwrightConnection connection, std::shared_ptr<RequestTransport> transport,
                     std::shared_ptr<ByteStreamTransport> streamTransport, Save save, SaveProblem saveProblem = {},
                     Clock& clock = Clock::system(), std::shared_ptr<PlanwrightSaveGate> saveGate = nullptr);
    PlanwrightClient(const PlanwrightClient&) = delete;
    PlanwrightClient& operator=(const PlanwrightClient&) = delete;

    PlanwrightConnection connection() const;
    void setConnection(PlanwrightConnection connection);
    // The payments grant, readable from any thread without waiting for the client.
    bool holdsPayments() const { return paymentsHeld_.load(); }
    // Run each time a caller (a request or the revocation) joins a running renewal.
    void whenJoiningRenewal(std::function<void()> joining);

    void persist(const PlanwrightConnection& connection);
    void endSignIn();
    void renewSignIn();
    void savePending();
    // Waits for a running renewal and saves what is pending; never throws.
    void settleAndSavePending();
    // A valid access token, renewing the sign-in when needed; one renewal runs at a time and
    // other callers share its result. `stop` ends a wait for another caller's renewal.
    std::string accessToken(bool force, std::optional<Scope> scope, bool neverRenew, std::stop_token stop = {});

    // Turns the authorization code of a browser sign-in into a connection.
    static PlanwrightConnection exchange(std::string_view code, std::string_view verifier, std::string_view base,
                                         RequestTransport& transport, Date now, std::stop_token stop = {});
    // Reads a token answer; `failure` is the sentence of a refused sign-in.
    static PlanwrightConnection decodeTokens(std::string_view body, const HTTPResponse& response, std::string_view base,
                                             Date now, std::string_view failure);

    // The error of a request whose grant the sign-in lacks; nothing when it has it.
    std::optional<PlanwrightError> grantRefusal(Scope scope) const;
    // The error for a refused answer that no rule of its own covers.
    static PlanwrightError refusal(int status, const Json* object, Scope scope);

    // The authorised request every endpoint operation goes through. Returns the answer object (or
    // the relayed PDF object); throws PlanwrightError, the refusal types, TarnelError for a body
    // that cannot be written, and TransportError(cancelled) when cancelled.
    Json send(std::string_view method, std::string_view path, Scope scope, const SendOptions& options,
              std::stop_token stop = {});
    Json send(std::string_view method, std::string_view path, Scope scope);

    // Whether streamed answers can be read as they arrive.
    bool hasStreamTransport() const { return streamTransport_ != nullptr; }
    // The grants of the current sign-in.
    bool hasAssistant() const { return connection().assistant; }
    bool hasDesigns() const { return connection().designs; }
    bool hasSalesOrders() const { return connection().salesOrders; }
    bool hasZoho() const { return connection().zoho; }

    // Asks the server to revoke the sign-in's refresh token (after a running renewal, the renewed
    // one) at sign-out; never fails and ignores the answer.
    void revoke(std::stop_token stop = {});

    ScreenLinkAnswer screenLink(std::string_view method, const ScreenLinkQuery& query, const Json* body,
                                std::optional<std::chrono::milliseconds> timeout = std::nullopt, bool retried = false,
                                std::stop_token stop = {});
    std::string leadloomSubjectToken();

private:
    enum class TransportFailure { cancelled, notHTTP, tooLarge, notConnected, other };
    // What the failure being handled (inside a catch block) means for the caller.
    static TransportFailure currentTransportFailure(const std::stop_token& stop);

    PlanwrightConnection renew(const PlanwrightConnection& base, Date started);
    void setConnectionLocked(PlanwrightConnection connection);
    void clearGrantAndSave(bool PlanwrightConnection::*grant);
    // Waits, under `lock`, until the renewal has finished; a stop ends the wait with a cancellation.
    void awaitRenewal(std::unique_lock<std::mutex>& lock, const std::shared_future<PlanwrightConnection>& running,
                      std::stop_token stop);
    // One attempt of `send`; `retried` marks the repeat after a first refused sign-in.
    Json sendAttempt(std::string_view method, std::string_view path, Scope scope, const SendOptions& options,
                     bool retried, std::stop_token stop);
    [[noreturn]] void refuse(int status, const HTTPHeaders& headers, const Json* object, Scope scope);
    HTTPRequest authorisedRequest(std::string_view method, std::string_view path, const ScreenLinkQuery& query,
                                  const Json* body, const std::optional<std::string>& rawBody,
                                  std::optional<std::chrono::milliseconds> timeout, const std::string& token) const;

    mutable std::mutex mutex_;
    std::condition_variable_any renewalDone_;
    PlanwrightConnection connection_;
    std::atomic<bool> paymentsHeld_;
    std::shared_ptr<RequestTransport> transport_;
    std::shared_ptr<ByteStreamTransport> streamTransport_;
    Save save_;
    SaveProblem saveProblem_;
    std::shared_ptr<PlanwrightSaveGate> saveGate_;
    Clock& clock_;
    std::optional<std::shared_future<PlanwrightConnection>> renewal_;
    std::function<void()> joiningRenewal_;
    std::optional<PlanwrightConnection> unsaved_;
    bool ended_ = false;
};

}  // namespace tarnel
