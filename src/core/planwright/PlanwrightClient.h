#pragma once

#include "core/common/Clock.h"
#include "core/common/Json.h"
#include "core/planwright/ByteStreamTransport.h"
#include "core/planwright/HTTPRequest.h"
#include "core/planwright/PlanwrightConnection.h"
#include "core/planwright/PlanwrightDispatch.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/PlanwrightLease.h"
#include "core/planwright/PlanwrightScope.h"
#include "core/planwright/RequestTransport.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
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
struct LinkedDesign;
struct PlanwrightAccount;
struct PlanwrightAssistantRequest;
struct ShippingEstimate;
struct AddressSuggestion;
struct PlanwrightPaymentLink;
struct PlanwrightPayable;
struct PlanwrightQuoteLinks;
enum class PlanwrightLinkAction;
struct BooksPriceList;
struct PriceListRateLine;
class Decimal;

// The one client of the Planwright server for one sign-in. Its operations may be called from
// several threads: the state is guarded by one mutex that is never held while the network, a
// renewal, or any callback (save, saveProblem, joiningRenewal, stillCurrent) runs.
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
    using Seconds = std::chrono::duration<double>;

    // Members of a relayed PDF result: the bytes (a binary value) and the HTTP status. The leading
    // NUL keeps them apart from every member of a JSON answer.
    static const std::string relayedPDFKey;
    static const std::string relayedStatusKey;

    // A refused sales-order request that carries the server's current view of the sales order.
    class RefusedWithView : public std::exception {
    public:
        RefusedWithView(std::string message, int status, std::shared_ptr<const Json> view)
            : message_(std::move(message)), status_(status), view_(std::move(view))
        {
        }
        const std::string& message() const { return message_; }
        int status() const { return status_; }
        const Json& view() const { return *view_; }
        const char* what() const noexcept override { return message_.c_str(); }

    private:
        std::string message_;
        int status_;
        std::shared_ptr<const Json> view_;
    };

    struct SendOptions {
        QueryItems query;
        const Json* body = nullptr;          // a JSON object, encoded compactly
        std::optional<std::string> rawBody;  // used only without `body`
        bool retried = false;                // callers leave it false
        std::optional<Seconds> timeout;      // none: 60 s
        std::shared_ptr<AnswerStream> stream;
        Dispatch* dispatch = nullptr;
        bool pdf = false;
        std::function<bool()> stillCurrent;  // asked once, just before sending
        std::shared_ptr<RequestTicket> ticket;
        std::shared_ptr<Lease> lease;
        bool keepsSignIn = false;  // never renew, retry or end the sign-in
    };

    // The answer of the screen-link endpoint, whatever its status.
    struct ScreenLinkAnswer {
        int status = 0;
        std::shared_ptr<const Json> json;  // the answer object; null when the body is not one
    };

    PlanwrightClient(PlanwrightConnection connection, std::shared_ptr<RequestTransport> transport,
                     std::shared_ptr<ByteStreamTransport> streamTransport, Save save, SaveProblem saveProblem = {},
                     Clock& clock = Clock::system());
    PlanwrightClient(const PlanwrightClient&) = delete;
    PlanwrightClient& operator=(const PlanwrightClient&) = delete;

    PlanwrightConnection connection() const;
    void setConnection(PlanwrightConnection connection);
    // The payments grant, readable from any thread without waiting for the client.
    bool holdsPayments() const { return paymentsHeld_.load(); }
    // Run each time a caller joins a running renewal.
    void whenJoiningRenewal(std::function<void()> joining);

    void persist(const PlanwrightConnection& connection);
    void endSignIn();
    void renewSignIn();
    void savePending();
    // Waits for a running renewal and saves what is pending; never throws.
    void settleAndSavePending();
    // A valid access token, renewing the sign-in when needed; one renewal runs at a time and
    // other callers share its result.
    std::string accessToken(bool force, std::optional<Scope> scope, bool neverRenew);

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

    // Endpoint operations.
    PlanwrightAccount account(std::stop_token stop = {});
    PlanwrightQuoteLinks links(std::string_view organizationID, std::string_view estimateID, std::stop_token stop = {});
    std::pair<PlanwrightPaymentLink, PlanwrightPayable> payable(std::string_view id, std::stop_token stop = {});
    PlanwrightPaymentLink act(PlanwrightLinkAction action, std::string_view id, std::optional<std::string> note,
                              std::stop_token stop = {});
    std::vector<LinkedDesign> designs(std::string_view estimateID, std::optional<std::string> reference,
                                      std::optional<std::string> customerID, std::string_view organizationID,
                                      std::stop_token stop = {});
    ShippingEstimate shipping(std::string_view destination, std::stop_token stop = {});
    std::vector<AddressSuggestion> addressSuggestions(std::string_view typed, std::string_view session,
                                                      std::stop_token stop = {});
    // The "address" object of the chosen place, for the customer address fields.
    Json address(std::string_view placeID, std::string_view session, std::stop_token stop = {});
    // The AI's answer text; `onText` receives streamed fragments when the client can stream.
    std::string assistant(const PlanwrightAssistantRequest& request,
                          std::function<void(const std::string&)> onText = {}, std::stop_token stop = {});

    ScreenLinkAnswer screenLink(std::string_view method, const ScreenLinkQuery& query, const Json* body,
                                std::optional<Seconds> timeout = std::nullopt, bool retried = false,
                                std::stop_token stop = {});
    std::string leadloomSubjectToken();

    // Price lists, worked out by the server. The most lines one rates request carries:
    static constexpr std::size_t priceListBatch = 150;
    std::vector<BooksPriceList> priceLists(std::string_view organizationID, std::stop_token stop = {});
    // One rate per line, in order; none where the price list has no rate. Batches go one at a time.
    std::vector<std::optional<Decimal>> priceListRates(std::string_view organizationID, std::string_view priceListID,
                                                       const std::vector<PriceListRateLine>& lines,
                                                       std::stop_token stop = {});

private:
    enum class TransportFailure { cancelled, notHTTP, other };
    // What the failure being handled (inside a catch block) means for the caller.
    static TransportFailure currentTransportFailure(const std::stop_token& stop);

    PlanwrightConnection renew(const PlanwrightConnection& base, Date started);
    void setConnectionLocked(PlanwrightConnection connection);
    void clearGrantAndSave(bool PlanwrightConnection::*grant);
    // Waits for the client's turn to save; returns false (without the turn) once the sign-in ended.
    bool takeSaveTurn(std::unique_lock<std::mutex>& lock, bool evenWhenEnded);
    [[noreturn]] void refuse(int status, const HTTPHeaders& headers, const Json* object, Scope scope);
    HTTPRequest authorisedRequest(std::string_view method, std::string_view path, const ScreenLinkQuery& query,
                                  const Json* body, const std::optional<std::string>& rawBody,
                                  std::optional<Seconds> timeout, const std::string& token) const;

    mutable std::mutex mutex_;
    std::condition_variable saveTurn_;
    bool saving_ = false;
    PlanwrightConnection connection_;
    std::atomic<bool> paymentsHeld_;
    std::shared_ptr<RequestTransport> transport_;
    std::shared_ptr<ByteStreamTransport> streamTransport_;
    Save save_;
    SaveProblem saveProblem_;
    Clock& clock_;
    std::optional<std::shared_future<PlanwrightConnection>> renewal_;
    std::optional<PlanwrightConnection> renewalBase_;
    std::function<void()> joiningRenewal_;
    std::optional<PlanwrightConnection> unsaved_;
    bool ended_ = false;
};

}  // namespace tarnel
