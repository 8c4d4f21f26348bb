#include "core/leadcapture/LeadloomCaptureClient.h"

#include "core/common/Clock.h"
#include "core/leadcapture/LeadloomCapture.h"
#include "core/leadcapture/LeadloomCaptureError.h"
#include "core/leadcapture/LeadloomCaptureSignIn.h"
#include "core/leadcapture/LeadloomCaptureTokenStore.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/RequestTransport.h"

#include <chrono>
#include <utility>

namespace tarnel {

namespace {

// The store's failures never stop a send: a failed read counts as no token, a failed write is
// only a token that will be exchanged again.
std::optional<LeadloomCaptureToken> readQuietly(LeadloomCaptureTokenStore& store)
{
    try {
        return store.read();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

template <class Operation>
void quietly(Operation operation)
{
    try {
        operation();
    } catch (const std::exception&) {
    }
}

}  // namespace

LeadloomCaptureClient::LeadloomCaptureClient(Dependencies dependencies)
    : baseURL_(std::move(dependencies.baseURL)), store_(std::move(dependencies.store)),
      signIn_(std::move(dependencies.signIn)), transport_(std::move(dependencies.transport)),
      now_(dependencies.now ? std::move(dependencies.now) : [] { return Clock::system().now(); }),
      boundary_(dependencies.boundary ? std::move(dependencies.boundary) : &LeadloomCaptureClient::defaultBoundary),
      stillCurrent_(dependencies.stillCurrent ? std::move(dependencies.stillCurrent) : [] { return true; })
{
}

LeadloomCaptureReceipt LeadloomCaptureClient::send(const LeadloomCaptureBatch& batch, std::stop_token stop)
{
    batch.validate();
    // Too large a body is refused before any token is read or exchanged.
    HTTPRequest upload = request(batch, baseURL_, "", boundary_());

    LeadloomCaptureToken current = token(false, stop);
    upload.headers.set("Authorization", "Bearer " + current.accessToken);
    TransportAnswer answer = perform(upload, *transport_, true, stop);
    if (answer.response.status == 401) {
        quietly([&] { store_->remove(); });
        current = token(true, stop);
        upload.headers.set("Authorization", "Bearer " + current.accessToken);
        answer = perform(upload, *transport_, true, stop);
        // The next send starts with a new exchange.
        if (answer.response.status == 401) quietly([&] { store_->remove(); });
    }
    return receipt(answer.response.status, answer.body, baseURL_);
}

LeadloomCaptureToken LeadloomCaptureClient::token(bool renew, std::stop_token stop)
{
    if (!renew) {
        if (auto stored = readQuietly(*store_); stored && stored->usable(baseURL_, now_())) return *stored;
    }
    LeadloomCaptureToken fresh = signIn_->newToken(baseURL_, *transport_, now_(), stop);
    quietly([&] { store_->save(fresh); });
    if (stillCurrent_()) return fresh;

    // The owner moved on while the token was obtained: it must not stay behind for the next sign-in.
    if (const auto stored = readQuietly(*store_); stored && stored->accessToken == fresh.accessToken)
        quietly([&] { store_->remove(); });
    revoke(fresh, stop);
    throw LeadloomCaptureError(LeadloomCaptureError::Kind::signIn, std::string(PlanwrightError::replaced),
                               "sign_in_replaced");
}

HTTPRequest LeadloomCaptureClient::revocation(const LeadloomCaptureToken& token) const
{
    HTTPRequest request;
    request.method = "DELETE";
    request.url = LeadloomCapture::endpoint(baseURL_, "api/capture/token");
    request.headers.set("Authorization", "Bearer " + token.accessToken);
    request.timeout = std::chrono::seconds(15);
    return request;
}

void LeadloomCaptureClient::revoke(const LeadloomCaptureToken& token, std::stop_token stop)
{
    // A token goes back only to the service that issued it.
    if (token.leadloom != LeadloomCapture::origin(baseURL_)) return;
    try {
        transport_->send(revocation(token), stop);
    } catch (...) {
    }
}

void LeadloomCaptureClient::signOut(std::stop_token stop)
{
    const auto stored = readQuietly(*store_);
    quietly([&] { store_->remove(); });
    if (stored) revoke(*stored, stop);
}

}  // namespace tarnel
