/*
 * Holds the session's connection to the Planwright server: it restores the saved sign-in, builds
 * the client, reads the account, and clears what depended on them at a sign-out or a change of
 * organization. A stored connection goes from restore to use, which installs a client under a new
 * version; configure resets the organization's state and may start an account read, which ends in
 * accountAnswered. Two tokens sort out late answers: signInVersion_ is renewed with the sign-in,
 * generation_ on a reset as well. Keyring and account calls run on the thread pool, and their
 * results are applied only after a check. The setters at the end signal real changes, and several
 * also renew the Square lease.
 */
#include "app/models/session/PlanwrightPaymentModel.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/ModelThread.h"
#include "app/models/StaleGuard.h"
#include "app/models/session/SquareAccess.h"
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightAccountEndpoints.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightError.h"
#include "core/storage/KeychainStore.h"
#include "core/zoho/ZohoClient.h"

#include <QCoroFuture>
#include <QPointer>

#include <chrono>

namespace tarnel {

namespace {

constexpr std::string_view unreadableSignIn = "The saved Planwright sign-in could not be read. Sign in again.";

}  // namespace

PlanwrightPaymentModel::PlanwrightPaymentModel(Settings settings, QuoteSellers& sellers, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), sellers_(sellers)
{
    if (isPreview()) return;  // a preview never touches the keyring
    // Set before the task starts, so that nobody takes the sign-in for absent while the keyring is
    // still being read.
    readingStoredSignIn_ = true;
    ModelTask::startIn(restoring_, [this](std::stop_token stop) { return restore(stop); });
}

QCoro::Task<> PlanwrightPaymentModel::restore(std::stop_token stop)
{
    // configure may run during the wait and renew generation_, which must not cost the user the
    // stored sign-in. The answer is therefore judged by signInVersion_, which a reset leaves
    // alone.
    const auto guard = StaleGuard<PlanwrightPaymentModel>::whileAlive(this, stop);
    // A keyring may take seconds to answer, or never: the windows go on meanwhile.
    const Generation before = signInVersion_;
    auto call = startOnThreadPool([credentials = settings_.credentials] { return credentials.read(); });
    auto got = co_await call;
    if (guard.stale()) co_return;
    // A sign-in made, under way or ended meanwhile is the one that holds.
    if (signInVersion_ == before && !isSigningIn_) {
        if (const std::exception_ptr failure = blocking::failure(got)) {
            try {
                std::rethrow_exception(failure);
            } catch (const KeyringUnavailable&) {
                // A desktop without a keyring holds no saved sign-in: nothing was saved to be read.
            } catch (const TarnelError& error) {
                // The store's sentences are fixed and never quote the stored bytes.
                setSettingsMessage(std::string(unreadableSignIn) + " " + error.errorDescription());
            } catch (const std::exception&) {
                // Anything else may carry a decoder's text that quotes tokens: the fixed sentence only.
                setSettingsMessage(std::string(unreadableSignIn));
            }
        } else if (const auto& stored = blocking::value(got); stored && stored->baseURL == settings_.baseURL) {
            // A connection for another server is kept for it, and not used here.
            use(*stored, false);
        }
    }
    // Reached whether a sign-in was used, none was found or the read failed, so whoever waits for
    // restored hears of each of these.
    readingStoredSignIn_ = false;
    Q_EMIT restored();
    // The old token is only tidied away, after the sign-in is in use; a failure changes nothing.
    auto tidy = startOnThreadPool([credentials = settings_.credentials] { credentials.removeLegacySquareToken(); });
    (void)co_await tidy;
    if (guard.stale()) co_return;
    restoring_.reset();
}

PlanwrightPaymentModel::~PlanwrightPaymentModel()
{
    // The account read is not among these tasks; readAccount finds the model gone after its await
    // and returns.
    cancelTask(restoring_);
    cancelTasks();
}

std::shared_ptr<PlanwrightClient> PlanwrightPaymentModel::makeClient(const PlanwrightConnection& connection,
                                                                     Generation version,
                                                                     std::shared_ptr<PlanwrightSaveGate> gate)
{
    // The client may outlive the model and calls back from its own thread. The callbacks therefore
    // hold a QPointer, reach the model through onModelThread, and carry their own copy of the
    // credentials store.
    QPointer<PlanwrightPaymentModel> self(this);
    // Called by the client on its own thread, inside the save gate's turn.
    auto save = [self, version, credentials = settings_.credentials](const std::optional<PlanwrightConnection>& kept) {
        if (kept && !kept->payments) {
            // Views re-read the messages that depend on the client's payments grant.
            onModelThread(self, [version](PlanwrightPaymentModel& model) {
                // A client that has since been replaced carries an older version, and its news is
                // dropped.
                if (model.signInVersion_ == version) Q_EMIT model.accessChanged();
            });
        }
        if (kept)
            credentials.save(*kept);
        else
            credentials.deleteItem();
    };
    auto saveProblem = [self, version](const std::optional<std::string>& message) {
        onModelThread(self,
                      [message, version](PlanwrightPaymentModel& model) { model.showSaveProblem(message, version); });
    };
    return std::make_shared<PlanwrightClient>(connection, settings_.transports.request, settings_.transports.stream,
                                              std::move(save), std::move(saveProblem), Clock::system(),
                                              std::move(gate));
}

void PlanwrightPaymentModel::use(const PlanwrightConnection& connection, bool announce)
{
    // The version is made before the client because the client's callbacks carry it. Those of the
    // earlier client keep the old one, which is how showSaveProblem tells them apart.
    const Generation version = Generation::fresh();
    saveGate_ = std::make_shared<PlanwrightSaveGate>();
    auto client = makeClient(connection, version, saveGate_);
    setClient(std::move(client));
    setSignInVersion(version);
    // The grants follow setClient, so a listener woken by one of them already finds the new
    // client.
    setGrant(hasAssistant_, connection.assistant);
    setGrant(hasDesigns_, connection.designs);
    setEditSignIn(customerEditSignIn_, std::nullopt);
    setEditSignIn(recordEditSignIn_, std::nullopt);
    setEditSignIn(catalogEditSignIn_, std::nullopt);
    setEditSignIn(moneyEditSignIn_, std::nullopt);
    setEditSignIn(receiptEditSignIn_, std::nullopt);
    setGrant(hasSalesOrders_, connection.salesOrders);
    setGrant(hasZoho_, connection.zoho);
    setGrant(hasLeadloomCapture_, connection.leadloomCapture);
    setLoadingAccount(false);
    // Renewed before the tasks are cancelled: a call that has already finished on the pool can no
    // longer be stopped, but its answer then meets a stale guard.
    setGeneration(Generation::fresh());
    cancelTasks();
    // restore passes false here and emits restored itself.
    if (announce) Q_EMIT zohoAccessChanged(client_, std::nullopt);
}

void PlanwrightPaymentModel::showSaveProblem(const std::optional<std::string>& message, Generation version)
{
    if (version != signInVersion_) return;
    // No message means the save problem is over. The settings message is then cleared only if it
    // is still that problem's sentence; one set since by something else stays.
    if (message)
        setSettingsMessage(*message);
    else if (settingsMessage_ == saveProblem_)
        setSettingsMessage(std::nullopt);
    saveProblem_ = message;
}

void PlanwrightPaymentModel::cancelTasks()
{
    // Clearing the map also means that idle no longer waits for these tasks.
    for (auto& [key, task] : tasks_) task.cancel();
    tasks_.clear();
    dropLinkWork();
    // Noted before the clearing, so designsChanged goes out once, and only when designs, loading
    // marks or notices were there.
    const bool hadDesigns = !designs_.empty() || !loadingDesigns_.empty() || !designNotices_.empty();
    designs_.clear();
    loadingDesigns_.clear();
    designNotices_.clear();
    designLinkage_.clear();
    if (hadDesigns) Q_EMIT designsChanged();
}

// Lifecycle ------------------------------------------------------------------------------------

void PlanwrightPaymentModel::signedOut(std::optional<std::string> message)
{
    // Comes first, so that answers still under way and listeners woken by the signals below
    // already meet the new generation.
    setGeneration(Generation::fresh());
    cancelTasks();
    setGrant(hasDesigns_, false);
    setGrant(hasSalesOrders_, false);
    setGrant(hasLeadloomCapture_, false);
    // Closes the form but keeps the typed text, whereas reset drops both.
    setForm(std::nullopt, amountText_);
    if (saveGate_) saveGate_->close();  // a late save of the old client must not write again
    saveGate_.reset();
    setClient(nullptr);
    setGrant(hasAssistant_, false);
    setGrant(hasZoho_, false);
    setAccount(std::nullopt);
    setLoadingAccount(false);
    forgetQuotes();
    // This change is what accountAnswered looks for after handle, to see that its own failure
    // ended the sign-in.
    setSignInVersion(Generation::fresh());
    setEditSignIn(customerEditSignIn_, std::nullopt);
    setEditSignIn(recordEditSignIn_, std::nullopt);
    setEditSignIn(catalogEditSignIn_, std::nullopt);
    setEditSignIn(moneyEditSignIn_, std::nullopt);
    setEditSignIn(receiptEditSignIn_, std::nullopt);
    setSettingsMessage(std::move(message));
    saveProblem_.reset();
    // Listeners are told last, once client, grants and account are all cleared, so none of them
    // reads a half-ended session.
    Q_EMIT zohoAccessChanged(nullptr, std::nullopt);
    if (onSignInChanged) onSignInChanged();
}

void PlanwrightPaymentModel::configure(std::shared_ptr<ZohoClient> zoho, std::optional<Organization> organization,
                                       ZohoRegion region)
{
    // Clears the earlier organization's links, notices, form and tasks before the new values go
    // in. client_ and account_ are left alone, so the sign-in outlasts a change of organization.
    reset();
    zoho_ = std::move(zoho);
    organization_ = std::move(organization);
    region_ = region;
    if (!isPreview() && organization_) {
        const LegacyPaymentLinks& legacy = settings_.legacy ? *settings_.legacy : LegacyPaymentLinks::standard();
        setLeftovers(legacy.unfinished(organization_->id, region_));
    }
    // The fields above are assigned directly and not through a setter, so the lease and the signal
    // have to be seen to here.
    renewSquareLease();
    Q_EMIT accessChanged();
    // An account that is already known is kept; only a missing one is read.
    if (isConnected() && !account_) refreshAccount();
}

void PlanwrightPaymentModel::configure(const ModelContext& context)
{
    configure(context.zoho, context.books, context.region);
}

void PlanwrightPaymentModel::reset()
{
    setGeneration(Generation::fresh());
    cancelTasks();
    if (!notices_.empty()) {
        notices_.clear();
        Q_EMIT noticesChanged();
    }
    setLeftovers({});
    forgetQuotes();
    setForm(std::nullopt, std::string());
    setDemo(false);
    // Noted before the pointers are dropped, so resetting a model that had neither emits no
    // accessChanged.
    const bool hadZoho = zoho_ || organization_;
    zoho_.reset();
    organization_.reset();
    renewSquareLease();
    if (hadZoho) Q_EMIT accessChanged();
}

void PlanwrightPaymentModel::useDemo()
{
    reset();
    setDemo(true);
}

void PlanwrightPaymentModel::useDemo(const ModelContext&) { useDemo(); }

void PlanwrightPaymentModel::refreshAccount()
{
    if (!client_ || isLoadingAccount_) return;
    // Kept outside tasks_, so cancelTasks does not stop it when the organization changes; the
    // answer depends on the sign-in alone.
    accountTask_ = ModelTask::start([this](std::stop_token) { return readAccount(); });
}

QCoro::Task<> PlanwrightPaymentModel::idle()
{
    const StaleGuard<PlanwrightPaymentModel> guard(this);
    // Work that a job starts as it ends is waited for in turn.
    while (!guard.gone()) {
        // Takes one unfinished job, waits for it and looks again, because the map may change
        // during the await. The job is copied out, as its entry may be erased before it ends.
        std::optional<ModelTask> running;
        if (guard->accountTask_ && !guard->accountTask_->isFinished()) running = guard->accountTask_;
        for (const auto& [key, task] : guard->tasks_)
            if (!running && !task.isFinished()) running = task;
        if (!running) co_return;
        QFuture<void> ended = running->ended();
        co_await ended;
    }
}

QCoro::Task<> PlanwrightPaymentModel::readAccount()
{
    const StaleGuard<PlanwrightPaymentModel> guard(this);
    // The version and message as they stand before the call: accountAnswered drops an answer for
    // another sign-in and clears the message only if it is still this one.
    const Generation version = signInVersion_;
    const auto previousMessage = settingsMessage_;
    auto client = client_;
    setLoadingAccount(true);
    setAccountCurrent(false);
    ++accountChecks_;
    auto call = startOnThreadPool([client] { return PlanwrightAccountEndpoints::account(*client); });
    auto got = co_await call;
    // Asks whether the model is gone, not whether the guard is stale: a reset meanwhile renews the
    // generation, but the answer still holds for the same sign-in and the loading mark must still
    // be cleared.
    if (guard.gone()) co_return;
    std::optional<PlanwrightAccount> answer;
    const std::exception_ptr failure = blocking::failure(got);
    if (!failure) answer = std::move(blocking::value(got));
    guard->accountAnswered(version, previousMessage, client, answer, failure);
}

void PlanwrightPaymentModel::accountAnswered(Generation version, const std::optional<std::string>& previousMessage,
                                             const std::shared_ptr<PlanwrightClient>& client,
                                             const std::optional<PlanwrightAccount>& answer,
                                             const std::exception_ptr& failure)
{
    // The loading mark needs no clearing on this path, since use and signedOut both did that when
    // they renewed the version.
    if (signInVersion_ != version) return;  // an answer for an earlier sign-in
    if (failure) {
        accountReadFailed_ = true;
        handle(failure, false);
    } else {
        setAccount(answer);
        setAccountCurrent(true);
        accountReadFailed_ = false;
        // A message that appeared during the read, such as a save problem, is not this read's to
        // clear.
        if (settingsMessage_ == previousMessage) setSettingsMessage(std::nullopt);
        forgetQuotes();  // the links are read again for the account's settings
        Q_EMIT zohoAccessChanged(client, answer);
    }
    // handle or a listener may have changed the sign-in just now, and the loading mark then
    // belongs to the newer one.
    if (signInVersion_ == version) setLoadingAccount(false);
}

void PlanwrightPaymentModel::handle(std::exception_ptr error, bool cancelled)
{
    // A sign-out is acted on even for cancelled work, so it is tested first. Unlike the overload
    // that takes a quote id, this one writes to the settings message.
    try {
        std::rethrow_exception(error);
    } catch (const PlanwrightError& failure) {
        if (failure.errorCase() == PlanwrightError::Case::signedOut) {
            signedOut(failure.message());
            return;
        }
    } catch (...) {
    }
    if (!cancelled && kindOf(error) != ErrorKind::cancelled) setSettingsMessage(Failures::sentence(error));
}

// Derived values ---------------------------------------------------------------------------------

QString PlanwrightPaymentModel::signedInEmailText() const
{
    return QString::fromStdString(signedInEmail().value_or(std::string()));
}

QString PlanwrightPaymentModel::settingsMessageText() const
{
    return QString::fromStdString(settingsMessage_.value_or(std::string()));
}

std::optional<std::string> PlanwrightPaymentModel::signedInEmail() const
{
    if (!account_) return std::nullopt;
    return account_->email;
}

bool PlanwrightPaymentModel::assistantAvailable() const { return !isPreview() && !isDemo_ && client_ && hasAssistant_; }

std::optional<SalesRep> PlanwrightPaymentModel::salesRep() const
{
    // account_ may still hold an earlier answer after a failed read, and no sales rep is given out
    // from it.
    if (accountReadFailed_ || !account_) return std::nullopt;
    return account_->rep;
}

std::string PlanwrightPaymentModel::assistantName() const
{
    // During a new read account_ keeps the earlier answer but is not current, so the generic name
    // is used until the answer arrives.
    if (isAccountCurrent_) return PlanwrightAccount::assistantName(account_);
    return PlanwrightAccount::genericAssistant;
}

bool PlanwrightPaymentModel::chatgptAvailable() const { return !isPreview() && client_ && hasAssistant_; }

std::optional<std::string> PlanwrightPaymentModel::chatgptAccount() const
{
    if (!chatgptAvailable()) return std::nullopt;
    // Signed in but with no account read yet, the general wording takes the place of the address.
    return signedInEmail().value_or("your Brimmoral account");
}

std::shared_ptr<PlanwrightClient> PlanwrightPaymentModel::zohoClient() const
{
    // A preview, a missing Zoho grant and a signed-out session all give null, so callers have one
    // case to test.
    if (isPreview() || !hasZoho_) return nullptr;
    return client_;
}

// Observed fields and the Square lease ------------------------------------------------------------

void PlanwrightPaymentModel::renewSquareLease()
{
    // An unchanged key keeps the lease, so setters may call this freely. On a change the old lease
    // is retired before the new one takes its place, which ends it for those who still hold it.
    auto key = tarnel::squareKey(*this);
    if (key == squareLeaseKey_) return;
    squareLease_->retire();
    squareLease_ = std::make_shared<PlanwrightLease>();
    squareLeaseKey_ = std::move(key);
}

void PlanwrightPaymentModel::setAccount(std::optional<PlanwrightAccount> account)
{
    // Compared before the move empties the argument. The lease is renewed before the signal, so a
    // listener already finds the lease that fits the new state; the setters below keep the same
    // order.
    const bool changed = account != account_;
    account_ = std::move(account);
    renewSquareLease();
    if (changed) Q_EMIT accountChanged();
}

void PlanwrightPaymentModel::setLoadingAccount(bool loading)
{
    const bool changed = loading != isLoadingAccount_;
    isLoadingAccount_ = loading;
    renewSquareLease();
    if (changed) Q_EMIT accountChanged();
}

void PlanwrightPaymentModel::setAccountCurrent(bool current)
{
    const bool changed = current != isAccountCurrent_;
    isAccountCurrent_ = current;
    renewSquareLease();
    if (changed) Q_EMIT accountChanged();
}

void PlanwrightPaymentModel::setSettingsMessage(std::optional<std::string> message)
{
    const bool changed = message != settingsMessage_;
    settingsMessage_ = std::move(message);
    renewSquareLease();
    if (changed) Q_EMIT settingsMessageChanged();
}

void PlanwrightPaymentModel::setDemo(bool demo)
{
    const bool changed = demo != isDemo_;
    isDemo_ = demo;
    renewSquareLease();
    if (changed) Q_EMIT demoChanged();
}

void PlanwrightPaymentModel::setClient(std::shared_ptr<PlanwrightClient> client)
{
    const bool changed = client != client_;
    client_ = std::move(client);
    renewSquareLease();
    if (changed) Q_EMIT connectionChanged();
}

void PlanwrightPaymentModel::setGeneration(Generation generation)
{
    generation_ = generation;
    renewSquareLease();
}

void PlanwrightPaymentModel::setSignInVersion(Generation version)
{
    signInVersion_ = version;
    renewSquareLease();
}

void PlanwrightPaymentModel::setSigningIn(bool signingIn)
{
    if (signingIn == isSigningIn_) return;
    isSigningIn_ = signingIn;
    Q_EMIT signingInChanged();
}

void PlanwrightPaymentModel::setGrant(bool& grant, bool value)
{
    // The field comes in by reference, so one setter serves all the grants, and setting the same
    // value again stays silent.
    if (grant == value) return;
    grant = value;
    Q_EMIT connectionChanged();
}

void PlanwrightPaymentModel::setLeftovers(std::vector<LegacyPaymentLinks::Link> leftovers)
{
    if (leftovers == leftovers_) return;
    leftovers_ = std::move(leftovers);
    Q_EMIT leftoversChanged();
}

void PlanwrightPaymentModel::setEditSignIn(std::optional<std::string>& field, std::optional<std::string> value)
{
    if (field == value) return;
    field = std::move(value);
    Q_EMIT editSignInChanged();
}

}  // namespace tarnel

#include "moc_PlanwrightPaymentModel.cpp"
