/*
 * Sends Zoho requests through the relay and tells the payment model about failures that concern
 * its sign-in. The `ended` and `refused` reports are queued to the GUI thread, while `current`
 * waits for that thread's answer. Each passes along the client it is about, so a report from a
 * client the model has since replaced changes nothing.
 */
#include "app/models/PlanwrightZohoTransport.h"

#include "app/models/ModelThread.h"
#include "app/models/PlanwrightPaymentModel.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightError.h"
#include "core/zoho/PlanwrightRelay.h"

namespace tarnel {

PlanwrightZohoTransport::PlanwrightZohoTransport(std::shared_ptr<PlanwrightClient> client, Ended ended,
                                                 Refused refused, Current current)
    : client_(std::move(client)), ended_(std::move(ended)), refused_(std::move(refused)), current_(std::move(current))
{
}

ZohoRelayResponse PlanwrightZohoTransport::zoho(const ZohoRelayRequest& request, std::stop_token stop)
{
    std::function<bool()> stillCurrent;
    // Captures copies and not `this`, so the check does not depend on the transport's lifetime.
    // Without `current_` the function handed on stays empty.
    if (current_) stillCurrent = [current = current_, client = client_] { return current(client); };
    try {
        return PlanwrightRelay::zoho(*client_, request, std::move(stillCurrent), std::move(stop));
    } catch (...) {
        notice(std::current_exception());
        // Rethrows the original exception: noticing a failure does not handle it for the caller.
        throw;
    }
}

void PlanwrightZohoTransport::notice(const std::exception_ptr& error) const
{
    try {
        std::rethrow_exception(error);
    } catch (const PlanwrightError& failure) {
        // Tested before the code, so one failure leads to at most one of the two reports.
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
    auto ended = [self](const std::shared_ptr<PlanwrightClient>& from, const std::string& message) {
        // Held weakly, so a report waiting in the queue does not keep a discarded client alive;
        // `lock` then gives null and the report is dropped.
        std::weak_ptr<PlanwrightClient> weak = from;
        onModelThread(self, [weak, message](PlanwrightPaymentModel& model) {
            auto reported = weak.lock();
            if (reported && reported == model.client()) model.signedOut(message);
        });
    };
    auto refused = [self](const std::shared_ptr<PlanwrightClient>& from) {
        std::weak_ptr<PlanwrightClient> weak = from;
        onModelThread(self, [weak](PlanwrightPaymentModel& model) {
            auto reported = weak.lock();
            // The state is read when the report runs, not when the request failed: by then the
            // model may have another client or no Zoho access to withdraw.
            if (!reported || reported != model.client() || !model.hasZoho()) return;
            model.setGrant(model.hasZoho_, false);
            if (model.onZohoAccess) model.onZohoAccess(nullptr, std::nullopt);
            model.setSettingsMessage(std::string(PlanwrightError::noZoho));
        });
    };
    auto current = [self](const std::shared_ptr<PlanwrightClient>& asked) {
        bool answer = false;
        // `self` is read on the GUI thread only, where the model cannot vanish between the check
        // and the use. Capturing `answer` by reference works because `askOnGuiThread` returns
        // after the lambda has run; a model that is gone leaves it false.
        askOnGuiThread([&] { answer = self && self->client() == asked; });
        return answer;
    };
    return std::make_shared<PlanwrightZohoTransport>(std::move(client), std::move(ended), std::move(refused),
                                                     std::move(current));
}

}  // namespace tarnel
