// Admission of Zoho calls (spacing, pauses, hand-offs) and the relay of one call.
#include "core/zoho/ZohoClient.h"

#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/TransportError.h"
#include "core/zoho/CRMRequestError.h"
#include "core/zoho/ZohoRequestErrors.h"

#include <algorithm>
#include <chrono>

namespace tarnel {

// Both pauses begin at the earliest instant, so none applies until block sets one.
ZohoClient::ZohoClient(std::shared_ptr<ZohoTransport> transport, Clock& clock, double slotSpacingSeconds)
    : transport_(std::move(transport)),
      clock_(clock),
      gate_(clock, slotSpacingSeconds),
      blockedUntil_(Clock::Instant::min()),
      backgroundUntil_(Clock::Instant::min())
{
}

std::size_t ZohoClient::requestsWaitingForSlot() const { return gate_.waitingForSlot(); }

// A pause ends exactly at its instant: a call at that reading is admitted. Foreground calls ignore
// backgroundUntil_.
void ZohoClient::refuseWhilePaused(bool background) const
{
    const Clock::Instant now = clock_.monotonic();
    std::lock_guard lock(mutex_);
    if (now < blockedUntil_ || (background && now < backgroundUntil_)) throw ZohoRequestsPaused();
}

void ZohoClient::take(bool background, RequestHandoff* handoff, std::stop_token stop)
{
    if (stop.stop_requested()) throw TransportError(TransportError::Code::cancelled);
    // Checked before booking, so a paused call takes no slot, and again after the wait, since
    // another call may have started a pause meanwhile.
    refuseWhilePaused(background);
    const Clock::Instant slot = gate_.slot(stop);
    // From here on the slot is handed back on every refusal, so nobody waits for a start that never comes.
    if (stop.stop_requested()) {
        gate_.release(slot);
        throw TransportError(TransportError::Code::cancelled);
    }
    try {
        refuseWhilePaused(background);
    } catch (const ZohoRequestsPaused&) {
        gate_.release(slot);
        throw;
    }
    // Marked sent as the last step, so the owner can withdraw the read during the whole wait. A
    // withdrawn read ends like a cancelled one.
    if (handoff && !handoff->send()) {
        gate_.release(slot);
        throw TransportError(TransportError::Code::cancelled);
    }
}

std::string ZohoClient::failureText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return "The request failed.";
    }
}

// Sixty seconds is the floor: a Retry-After of 120 gives 120, while 10 or none gives 60.
double ZohoClient::rateLimitPause(const ZohoRelayResponse& response)
{
    const double asked = response.retryAfterSeconds().value_or(rateLimitPauseSeconds);
    return asked > rateLimitPauseSeconds ? asked : rateLimitPauseSeconds;
}

void ZohoClient::block(double seconds, bool background)
{
    const Clock::Instant until = clock_.monotonic() + std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                           std::chrono::duration<double>(seconds));
    std::lock_guard lock(mutex_);
    Clock::Instant& pause = background ? backgroundUntil_ : blockedUntil_;
    // A shorter pause never cuts a longer one: after 120 s set at time 0, a 60 s pause set at time
    // 10 leaves the end at 120.
    pause = std::max(pause, until);
}

// Admits the call, sends it through the transport and returns the answer whatever its status;
// judging the status is left to the caller. Failures are sorted by whether the request had gone
// out.
ZohoRelayResponse ZohoClient::relay(std::string_view path, const std::optional<std::string>& organizationID,
                                    const ZohoQuery& query, ZohoRelayService service, const RequestMethod& method,
                                    bool background, RequestHandoff* handoff, std::stop_token stop)
{
    try {
        take(background, handoff, stop);
    } catch (...) {
        // Nothing has been handed to the transport yet, so a write refused here is certainly not
        // done. That covers a pause and a cancellation too, both of which a read passes on as they
        // are.
        if (!method.isPost()) throw;
        throw CRMRequestError::rejected(failureText(std::current_exception()));
    }

    ZohoRelayRequest request;
    request.service = service;
    request.method = method.isPost() ? "POST" : "GET";
    request.path = std::string(path);
    request.organizationID = organizationID;
    request.query = query;
    request.body = method.postBody;

    ZohoRelayResponse response;
    try {
        response = transport_->zoho(request, stop);
    } catch (...) {
        // From here a write may have reached Zoho, so relayFailure decides between rejected and
        // uncertain.
        std::rethrow_exception(relayFailure(std::current_exception(), method.isPost()));
    }
    // A read's late answer is dropped; a write's never is, since Zoho has acted on it.
    if (!method.isPost() && stop.stop_requested()) throw TransportError(TransportError::Code::cancelled);
    return response;
}

// Rethrows the error to sort it by type. For a write, the result is rejected only where the
// request is known not to have been carried out; an unrecognized error counts as uncertain, so
// that nobody repeats a write that may have succeeded.
std::exception_ptr ZohoClient::relayFailure(std::exception_ptr error, bool write)
{
    constexpr std::string_view unconfirmed = "The Planwright did not confirm the result. Check Zoho before trying again. ";
    try {
        std::rethrow_exception(error);
    } catch (const TransportError& failure) {
        // A cancellation stays a TransportError even for a write; other transport failures leave a
        // write's result open.
        if (failure.isCancellation() || !write) return error;
        return std::make_exception_ptr(CRMRequestError::uncertain(std::string(unconfirmed) + failure.what()));
    } catch (const CRMRequestError&) {
        return error;
    } catch (const PlanwrightError& failure) {
        if (!write) return error;
        std::string text = failure.errorDescription();
        if (text.empty()) text = "The Planwright refused the request.";
        if (failure.code() == "uncertain") return std::make_exception_ptr(CRMRequestError::uncertain(text));
        // An unavailable Planwright or a streamed failure does not show that Zoho was left
        // untouched, so the text tells the user to check first.
        if (failure.errorCase() == PlanwrightError::Case::unavailable || failure.streamed()) {
            return std::make_exception_ptr(
                CRMRequestError::uncertain(text + " It may have reached Zoho: check Zoho before trying again."));
        }
        // What remains is a plain refusal by the Planwright, reported as not done.
        return std::make_exception_ptr(CRMRequestError::rejected(text));
    } catch (const TarnelError& failure) {
        // The transport could not prepare the request, so nothing went out.
        if (!write) return error;
        return std::make_exception_ptr(CRMRequestError::rejected(failure.errorDescription()));
    } catch (...) {
        if (!write) return error;
        return std::make_exception_ptr(CRMRequestError::uncertain(std::string(unconfirmed) + failureText(error)));
    }
}

}  // namespace tarnel
