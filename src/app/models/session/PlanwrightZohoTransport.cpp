/*
 * Sends Zoho calls, texts and document links through the relay of one client, and looks at each
 * failure before the caller gets it. Failures that say the sign-in ended or lacks a scope go to
 * callbacks, and the exception then travels on unchanged. The payment model's factory at the end
 * supplies those callbacks. They may run on another thread than the model, so they post to it or
 * ask it, and compare clients there before touching its state.
 */
#include "app/models/session/PlanwrightZohoTransport.h"

#include "app/models/ModelThread.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightError.h"

namespace tarnel {

namespace {

// Adapts the check that takes a client to the one without arguments that the relay asks. The
// closure holds the client weakly, so it does not prolong its life, and a client already destroyed
// counts as not current.
std::function<bool()> askingCurrent(const PlanwrightZohoTransport::Current& current,
                                    const std::shared_ptr<PlanwrightClient>& client)
{
    // An empty check stays empty. Wrapped, it would look callable and throw std::bad_function_call
    // when asked.
    if (!current) return {};
    std::weak_ptr<PlanwrightClient> weak = client;
    return [current, weak] {
        auto still = weak.lock();
        return still && current(still);
    };
}

}  // namespace

// The client is copied into its member, not moved, because the relay's initializer still reads the
// parameter twice.
PlanwrightZohoTransport::PlanwrightZohoTransport(std::shared_ptr<PlanwrightClient> client, Ended ended,
                                                 Refused refused, Current current)
    : client_(client),
      ended_(std::move(ended)),
      refused_(std::move(refused)),
      relay_(client, askingCurrent(current, client))
{
}

template <class Call>
auto PlanwrightZohoTransport::noticing(Call call) -> decltype(call())
{
    try {
        return call();
    } catch (...) {
        notice(std::current_exception());
        // A bare throw passes on the same exception object with its own type, so callers can still
        // catch a PlanwrightError.
        throw;
    }
}

ZohoRelayResponse PlanwrightZohoTransport::zoho(const ZohoRelayRequest& request, std::stop_token stop)
{
    return noticing([&] { return relay_.zoho(request, stop); });
}

std::string PlanwrightZohoTransport::sendText(const std::string& to, const std::string& message, std::stop_token stop)
{
    return noticing([&] { return relay_.sendText(to, message, stop); });
}

DocumentLink PlanwrightZohoTransport::documentLink(DocumentKind kind, const std::string& id,
                                                   const std::string& organizationID, std::stop_token stop)
{
    return noticing([&] { return relay_.documentLink(kind, id, organizationID, stop); });
}

void PlanwrightZohoTransport::notice(const std::exception_ptr& error) const
{
    try {
        std::rethrow_exception(error);
    } catch (const PlanwrightError& failure) {
        // The signed-out case is tested first, so one failure leads to at most one report, even if
        // its code also names a scope.
        if (failure.errorCase() == PlanwrightError::Case::signedOut) {
            if (ended_) ended_(client_, failure.message());
        } else if (failure.code() == "insufficient_scope") {
            if (refused_) refused_(client_);
        }
    } catch (...) {
        // Other failures concern the request only.
    }
}

std::shared_ptr<ZohoTransport> PlanwrightPaymentModel::zohoTransport(std::shared_ptr<PlanwrightClient> client)
{
    QPointer<PlanwrightPaymentModel> self(this);
    // The reports are posted to the GUI thread and not awaited: the failing call goes on at once.
    auto ended = [self](const std::shared_ptr<PlanwrightClient>& from, const std::string& message) {
        std::weak_ptr<PlanwrightClient> weak = from;
        onModelThread(self, [weak, message](PlanwrightPaymentModel& model) {
            auto reported = weak.lock();
            // The report may run after the sign-in was replaced. If client A failed and the model
            // now holds client B, the comparison fails and B stays signed in.
            if (reported && reported == model.client()) model.signedOut(message);
        });
    };
    auto refused = [self](const std::shared_ptr<PlanwrightClient>& from) {
        std::weak_ptr<PlanwrightClient> weak = from;
        onModelThread(self, [weak](PlanwrightPaymentModel& model) {
            auto reported = weak.lock();
            if (!reported || reported != model.client() || !model.hasZoho()) return;
            model.setGrant(model.hasZoho_, false);
            Q_EMIT model.zohoAccessChanged(nullptr, std::nullopt);
            model.setSettingsMessage(std::string(PlanwrightError::noZoho));
        });
    };
    auto current = [self](const std::shared_ptr<PlanwrightClient>& asked) {
        // The answer is written through a reference to this local, so the lambda has to run before
        // the return. It stays false when the model is gone.
        bool answer = false;
        askOnGuiThread([&] { answer = self && self->client() == asked; });
        return answer;
    };
    return std::make_shared<PlanwrightZohoTransport>(std::move(client), std::move(ended), std::move(refused),
                                                     std::move(current));
}

}  // namespace tarnel
