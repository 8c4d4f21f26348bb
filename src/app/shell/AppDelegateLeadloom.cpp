#include "app/shell/AppDelegate.h"

#include "app/models/leadcapture/LeadloomCaptureModel.h"
#include "core/leadcapture/KeychainLeadloomTokens.h"
#include "core/leadcapture/LeadloomCaptureError.h"
#include "core/leadcapture/LeadloomCaptureSignIn.h"
#include "core/storage/InMemoryKeychain.h"

#include <QPointer>

namespace tarnel {

namespace {

QCoro::Task<std::string> subjectToken(QPointer<PlanwrightPaymentModel> payments)
{
    if (!payments)
        throw LeadloomCaptureError(LeadloomCaptureError::Kind::signIn, std::string(LeadloomNeedsBrimmoralSignIn::message),
                                   "brimmoral_signed_out");
    co_return co_await payments->leadloomSubjectToken();
}

}  // namespace

std::unique_ptr<LeadloomCaptureModel> AppDelegate::makeCapture()
{
    // A test copy never touches the installation's keyring; the model takes that by default.
    std::shared_ptr<LeadloomCaptureTokenStore> store;
    if (settings_.testCopy) store = std::make_shared<KeychainLeadloomTokens>(std::make_shared<InMemoryKeychain>());
    const QPointer<AppDelegate> self(this);
    const QPointer<PlanwrightPaymentModel> payments(&model_->payments());
    auto capture = std::make_unique<LeadloomCaptureModel>(LeadloomCaptureModel::Dependencies{
        settings_.defaults, std::move(store), {}, [self] { return !self || self->model_->isDemo(); }, {},
        [payments] { return subjectToken(payments); }, [payments] { return payments && payments->isConnected(); },
        {}});
    const QPointer<LeadloomCaptureModel> weak(capture.get());
    model_->payments().onSignInChanged = [weak] {
        if (weak) weak->forgetToken();
    };
    return capture;
}

}  // namespace tarnel
