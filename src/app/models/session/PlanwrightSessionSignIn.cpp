// The session's browser sign-in, sign-out and the saving of a renewed sign-in.

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/ModelThread.h"
#include "app/models/StaleGuard.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "core/common/Clock.h"
#include "core/common/TarnelError.h"
#include "core/planwright/OAuthProof.h"
#include "core/planwright/PlanwrightAPI.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightSignIn.h"
#include "core/planwright/TransportError.h"

namespace tarnel {

namespace {

constexpr std::string_view withoutPayments =
    "Brimmoral signed Tarnel in without payment links. Sign in again and approve Brimmoral Tarnel.";
constexpr std::string_view withoutZoho =
    "This Planwright doesn't let Tarnel reach Zoho yet. Ask your administrator to update the planwright, then "
    "sign in again.";

}  // namespace

void PlanwrightPaymentModel::revokeLater(std::shared_ptr<PlanwrightClient> client)
{
    // Fire and forget: the revocation never fails and nobody waits for it.
    (void)QtConcurrent::run(&blocking::networkThreadPool(), [client = std::move(client)] { client->revoke(); });
}

void PlanwrightPaymentModel::revokeUnused(const PlanwrightConnection& connection) const
{
    revokeLater(std::make_shared<PlanwrightClient>(
        connection, settings_.transports.request, nullptr, [](const std::optional<PlanwrightConnection>&) {},
        [](const std::optional<std::string>&) {}, Clock::system()));
}

QCoro::Task<> PlanwrightPaymentModel::signIn()
{
    if (isPreview()) {
        setSettingsMessage("PR previews use demo data only.");
        co_return;
    }
    if (isSigningIn_) co_return;
    const StaleGuard<PlanwrightPaymentModel> guard(this);
    const Generation attempt = Generation::fresh();
    signInAttempt_ = attempt;
    watchUnopenedBrowser();
    setSigningIn(true);
    setSettingsMessage(std::nullopt);

    std::exception_ptr failure;
    std::function<PlanwrightConnection()> exchange;
    try {
        signInStop_ = std::stop_source();
        exchange = browserExchange(signInStop_.get_token());
    } catch (...) {
        failure = std::current_exception();
    }
    std::optional<PlanwrightConnection> received;
    if (!failure) {
        auto call = startOnThreadPool(std::move(exchange));
        auto got = co_await call;
        failure = blocking::failure(got);
        if (!failure) received = std::move(blocking::value(got));
    }
    if (guard.gone()) co_return;
    if (!failure) failure = guard->acceptSignIn(attempt, *received);
    if (!failure) {
        // Saved before anything changes, on the thread pool (a keyring may take seconds to answer);
        // through the replaced sign-in's gate, whose close keeps its late saves from overwriting
        // the new entry.
        const Generation version = guard->signInVersion_;
        auto save = startOnThreadPool([credentials = guard->settings_.credentials, gate = guard->saveGate_,
                                       connection = *received] {
            if (gate)
                gate->closeAfter([&] { credentials.save(connection); });
            else
                credentials.save(connection);
        });
        auto saved = co_await save;
        if (guard.gone()) co_return;
        failure = blocking::failure(saved);
        if (failure)
            // Nobody holds the new refresh token once it is not kept: end it on the server.
            guard->revokeUnused(*received);
        else
            failure = guard->takeSignIn(version, *received);
    }
    if (failure && kindOf(failure) != ErrorKind::cancelled && guard->signInAttempt_ == attempt)
        guard->setSettingsMessage(Failures::sentence(failure, "The Brimmoral sign-in failed. Try again."));
    guard->setSigningIn(false);
}

void PlanwrightPaymentModel::watchUnopenedBrowser()
{
    if (!settings_.browser) return;
    settings_.browser->watchUnopened([self = QPointer<PlanwrightPaymentModel>(this)] {
        onModelThread(self, [](PlanwrightPaymentModel& model) { Q_EMIT model.signingInChanged(); });
    });
}

std::function<PlanwrightConnection()> PlanwrightPaymentModel::browserExchange(std::stop_token stop) const
{
    OAuthProof proof;
    const std::string base = settings_.baseURL;
    const std::string address = PlanwrightAPI::authorizationURL(base, proof.state, proof.challenge());
    PlanwrightSignIn* browser = settings_.browser;
    if (!browser) throw TransportError(TransportError::Code::cancelled);
    auto transport = settings_.transports.request;
    // The browser wait and the exchange are one blocking call; `cancelSignIn` ends the wait, also
    // when it comes before the wait has begun on the thread pool.
    return [browser, transport, address, state = proof.state, verifier = proof.verifier, base, stop] {
        const std::string callback = browser->authenticate(address, state, stop);
        const std::string code = PlanwrightAPI::authorizationCode(callback, state, base);
        return PlanwrightClient::exchange(code, verifier, base, *transport, Clock::system().now());
    };
}

std::exception_ptr PlanwrightPaymentModel::acceptSignIn(Generation attempt,
                                                      const PlanwrightConnection& connection) const
{
    if (signInAttempt_ != attempt) {
        // Cancelled or signed out while the exchange ran: nobody may hold these tokens.
        revokeUnused(connection);
        return std::make_exception_ptr(TransportError(TransportError::Code::cancelled));
    }
    if (!connection.payments) {
        revokeUnused(connection);
        return std::make_exception_ptr(TarnelError(std::string(withoutPayments)));
    }
    return nullptr;
}

std::exception_ptr PlanwrightPaymentModel::takeSignIn(Generation version, const PlanwrightConnection& connection)
{
    if (signInVersion_ != version) {
        // Signed out (its removal came after this save) or signed in anew while this was saved.
        revokeUnused(connection);
        return std::make_exception_ptr(TransportError(TransportError::Code::cancelled));
    }
    auto replaced = client_;
    use(connection);
    if (onSignInChanged) onSignInChanged();
    if (replaced) revokeLater(std::move(replaced));
    setAccount(std::nullopt);
    if (!notices_.empty()) {
        notices_.clear();
        Q_EMIT noticesChanged();
    }
    freshSignIn_ = signInVersion_;
    refreshAccount();
    if (!connection.zoho) setSettingsMessage(std::string(withoutZoho));
    Q_EMIT status("Signed in to Brimmoral", ToastKind::confirmation);
    return nullptr;
}

QString PlanwrightPaymentModel::unopenedSignInPage() const
{
    if (!isSigningIn_ || !settings_.browser) return {};
    const std::optional<std::string> page = settings_.browser->unopenedPage();
    return page ? QString::fromStdString(*page) : QString();
}

void PlanwrightPaymentModel::cancelSignIn()
{
    signInAttempt_ = Generation::fresh();
    stopSignIn();
}

void PlanwrightPaymentModel::stopSignIn()
{
    signInStop_.request_stop();
    if (settings_.browser) settings_.browser->cancel();
}

QCoro::Task<> PlanwrightPaymentModel::disconnect()
{
    const auto guard = StaleGuard<PlanwrightPaymentModel>::whileAlive(this);
    // A sign-in taken while the deletion runs is the one that holds.
    const StaleGuard<PlanwrightPaymentModel> sameSignIn(this, {}, &PlanwrightPaymentModel::signInVersion);
    auto signedOutClient = client_;
    // Deleted on the thread pool (a keyring may take seconds to answer); through the gate, whose
    // close keeps the client's late saves from storing the connection again.
    auto removal = startOnThreadPool([credentials = settings_.credentials, gate = saveGate_] {
        if (gate)
            gate->closeAfter([&] { credentials.deleteItem(); });
        else
            credentials.deleteItem();
    });
    auto removed = co_await removal;
    if (guard.gone()) co_return;
    if (const std::exception_ptr failure = blocking::failure(removed)) {
        guard->setSettingsMessage(Failures::sentence(failure));
        co_return;
    }
    if (sameSignIn.outdated()) co_return;
    guard->signInAttempt_ = Generation::fresh();
    if (guard->isSigningIn_) guard->stopSignIn();
    guard->signedOut(std::nullopt);
    if (signedOutClient) guard->revokeLater(std::move(signedOutClient));
}

bool PlanwrightPaymentModel::takeFreshSignIn()
{
    if (!account_ || !freshSignIn_) return false;
    const Generation taken = *freshSignIn_;
    freshSignIn_.reset();
    return taken == signInVersion_;
}

QCoro::Task<> PlanwrightPaymentModel::savePendingSignIn()
{
    auto client = client_;
    if (!client) co_return;
    auto call = startOnThreadPool([client] { client->settleAndSavePending(); });
    auto settled = co_await call;
    if (auto failure = blocking::failure(settled)) std::rethrow_exception(failure);
}

QCoro::Task<> PlanwrightPaymentModel::keepShopifyOrdersSignInSaved(std::shared_ptr<PlanwrightClient> client)
{
    if (!client || client != client_) return readyTask();
    auto save = [client] { client->savePending(); };
    return onThreadPool(std::move(save));
}

QCoro::Task<> PlanwrightPaymentModel::renewShopifyOrdersSignIn(std::shared_ptr<PlanwrightClient> client)
{
    if (!client || client != client_) return readyTask();
    return renewSignIn(std::move(client));
}

QCoro::Task<> PlanwrightPaymentModel::renewSignIn(std::shared_ptr<PlanwrightClient> client)
{
    const StaleGuard<PlanwrightPaymentModel> guard(this);
    auto call = startOnThreadPool([client] { client->renewSignIn(); });
    auto renewed = co_await call;
    const std::exception_ptr failure = blocking::failure(renewed);
    if (!failure) co_return;
    // Only a server ending the sign-in the session still uses signs it out.
    if (!guard.gone() && guard->client_ == client) guard->signOutIfEnded(failure);
    std::rethrow_exception(failure);
}

}  // namespace tarnel
