// Requests that other features send through the session's sign-in: the ChatGPT screen link and
// the subject token that lead capture exchanges with the lead service.

#include "app/models/Blocking.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/StaleGuard.h"
#include "core/leadcapture/LeadloomCaptureError.h"
#include "core/leadcapture/LeadloomCaptureSignIn.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightError.h"

#include <QPointer>

#include <chrono>

namespace tarnel {

// Refuses before anything is sent when there is no client or this is a preview. The refusal is a
// signed-out error inside the task, so it reaches the caller at the await.
QCoro::Task<ChatGPTLinkReply> PlanwrightPaymentModel::screenLink(std::string method, ScreenLinkQuery query,
                                                                 std::shared_ptr<const Json> body)
{
    if (!client_ || isPreview())
        return failedTask<ChatGPTLinkReply>(
            std::make_exception_ptr(PlanwrightError::signedOut(std::string(chatgptSignInFirst))));
    // The client is handed over as a shared pointer, so the request finishes on the one it began
    // with even if client_ is replaced meanwhile.
    return sendScreenLink(client_, std::move(method), std::move(query), std::move(body));
}

QCoro::Task<ChatGPTLinkReply> PlanwrightPaymentModel::sendScreenLink(std::shared_ptr<PlanwrightClient> client,
                                                                     std::string method, ScreenLinkQuery query,
                                                                     std::shared_ptr<const Json> body)
{
    // Compares the sign-in version, not the generation that listDesigns goes by, as the reply
    // depends on who was signed in.
    const StaleGuard<PlanwrightPaymentModel> signIn(this, {}, &PlanwrightPaymentModel::signInVersion);
    auto call =
        startOnThreadPool([client, method = std::move(method), query = std::move(query), body = std::move(body)] {
            return client->screenLink(method, query, body.get(), std::chrono::seconds(40), false);
        });
    auto got = co_await call;
    // Whatever came back belongs to the sign-in it was sent under.
    if (signIn.stale()) throw ChatGPTSignInChanged();
    if (const auto failure = blocking::failure(got)) {
        signIn->signOutIfEnded(failure);
        std::rethrow_exception(failure);
    }
    // The status goes to the caller unjudged; only a thrown failure takes the path above.
    co_return ChatGPTLinkReply{blocking::value(got).status, blocking::value(got).json};
}

// Both refusals have the same kind and differ in text and code, so a caller that must tell a
// preview from a missing sign-in has to look at the code.
QCoro::Task<std::string> PlanwrightPaymentModel::leadloomSubjectToken()
{
    using Kind = LeadloomCaptureError::Kind;
    if (isPreview())
        return failedTask<std::string>(std::make_exception_ptr(
            LeadloomCaptureError(Kind::signIn, "PR previews don't send to Leadloom.", "preview")));
    if (!client_)
        return failedTask<std::string>(std::make_exception_ptr(LeadloomCaptureError(
            Kind::signIn, std::string(LeadloomNeedsBrimmoralSignIn::message), "brimmoral_signed_out")));
    return askSubjectToken(client_);
}

// Treats a replaced sign-in differently from sendScreenLink: a failure is still passed on as it
// came, and only a token that did arrive is turned into the replaced error.
QCoro::Task<std::string> PlanwrightPaymentModel::askSubjectToken(std::shared_ptr<PlanwrightClient> client)
{
    const StaleGuard<PlanwrightPaymentModel> signIn(this, {}, &PlanwrightPaymentModel::signInVersion);
    auto call = startOnThreadPool([client] { return client->leadloomSubjectToken(); });
    auto got = co_await call;
    // Read once after the wait and used for the rest of the method, which does not suspend again.
    // The pointer is null for a replaced sign-in, so it may be followed only where sameSignIn
    // holds.
    const bool sameSignIn = !signIn.stale();
    PlanwrightPaymentModel* const self = sameSignIn ? &*signIn : nullptr;
    if (const auto failure = blocking::failure(got)) {
        // A failure under a replaced sign-in goes on as it is and leaves the session alone.
        if (sameSignIn) {
            // The inner try only reads the error's type; the rethrow after it gives the caller the
            // original failure.
            try {
                std::rethrow_exception(failure);
            } catch (const PlanwrightError& error) {
                if (error.errorCase() == PlanwrightError::Case::signedOut) self->signedOut(error.message());
                // The client is compared besides the version, so the grant is withdrawn only while
                // the refused client is still in use. The refusal costs this one grant and leaves
                // the session signed in.
                if (error.code() == "insufficient_scope" && self->client_ == client)
                    self->setGrant(self->hasLeadloomCapture_, false);
            } catch (...) {
                // Passed on unchanged.
            }
        }
        std::rethrow_exception(failure);
    }
    // A token of a replaced sign-in is never handed out.
    if (!sameSignIn)
        throw LeadloomCaptureError(LeadloomCaptureError::Kind::signIn, std::string(PlanwrightError::replaced),
                                   "sign_in_replaced");
    co_return std::move(blocking::value(got));
}

}  // namespace tarnel
