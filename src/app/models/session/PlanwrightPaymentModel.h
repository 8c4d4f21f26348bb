#pragma once

#include "app/models/DomainModel.h"
#include "app/models/Generation.h"
#include "app/models/ModelTask.h"
#include "core/catalog/Organization.h"
#include "core/catalog/ZohoRegion.h"
#include "core/chatgpt/ChatGPTLinkReply.h"
#include "core/common/Decimal.h"
#include "core/planwright/LinkedDesign.h"
#include "core/planwright/PlanwrightAccount.h"
#include "core/planwright/PlanwrightAssistantRequest.h"
#include "core/planwright/PlanwrightConnection.h"
#include "core/planwright/PlanwrightLease.h"
#include "core/planwright/PlanwrightQuoteLinks.h"
#include "core/planwright/PlanwrightSaveGate.h"
#include "core/planwright/PlanwrightTransports.h"
#include "core/planwright/ShippingEstimate.h"
#include "core/quote/BooksQuoteRecords.h"
#include "core/quote/PriceListRateLine.h"
#include "core/records/RecordEditGate.h"
#include "core/shell/ToastKind.h"
#include "core/storage/LegacyPaymentLinks.h"
#include "core/storage/PlanwrightCredentialStore.h"
#include "core/trim/DesignTrim.h"

// moc cannot read the coroutine library's concepts; it needs none of its types.
#ifndef Q_MOC_RUN
#include <QCoroTask>
#endif
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tarnel {

struct DocumentRecord;
class PlanwrightClient;
class QuoteSellers;
class PlanwrightSignIn;
class ZohoClient;
class ZohoTransport;

// The one application-wide session with the Planwright server: the sign-in (restored from the
// keyring at start, made in the browser, signed out), the account and its grants, demo mode, and
// the access checks every feature model asks before it calls the server. Lives on the GUI thread.
//
// Asynchronous work runs as coroutines that await the client's blocking calls on the thread pool.
// After each await a coroutine compares the tokens it started under with the session's current
// ones (`generation`, `signInVersion`, `signInAttempt`) and drops, or turns into a "changed"
// error, an answer that belongs to an earlier sign-in or organization. Coroutines that may outlive
// the session hold it through a QPointer.
class PlanwrightPaymentModel final : public QObject, public DomainModel {
    Q_OBJECT
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY connectionChanged)
    Q_PROPERTY(bool isSigningIn READ isSigningIn NOTIFY signingInChanged)
    // The running sign-in's page when no browser opened it: the user opens it by hand.
    Q_PROPERTY(QString unopenedSignInPage READ unopenedSignInPage NOTIFY signingInChanged)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY demoChanged)
    Q_PROPERTY(bool isLoadingAccount READ isLoadingAccount NOTIFY accountChanged)
    Q_PROPERTY(QString signedInEmail READ signedInEmailText NOTIFY accountChanged)
    Q_PROPERTY(QString settingsMessage READ settingsMessageText NOTIFY settingsMessageChanged)
    Q_PROPERTY(bool hasZoho READ hasZoho NOTIFY connectionChanged)
    Q_PROPERTY(bool hasDesigns READ hasDesigns NOTIFY connectionChanged)
    Q_PROPERTY(bool hasSalesOrders READ hasSalesOrders NOTIFY connectionChanged)
    Q_PROPERTY(bool hasLeadloomCapture READ hasLeadloomCapture NOTIFY connectionChanged)
    // Payment links
    Q_PROPERTY(QString formQuoteID READ formQuoteIDText NOTIFY paymentFormChanged)
    Q_PROPERTY(QString amountText READ amountFieldText WRITE setAmountFieldText NOTIFY paymentFormChanged)

public:
    struct Settings {
        PlanwrightCredentialStore credentials;
        // Carries every request of every client; the stream carrier may be none.
        PlanwrightTransports transports;
        std::string baseURL;
        // The browser part of a sign-in; none: signing in fails as cancelled.
        PlanwrightSignIn* browser = nullptr;
        // The preview number of a PR preview build (AppStorageIdentity::preview() in the application).
        std::optional<std::string> preview;
        // The payment-link files of older versions; none: LegacyPaymentLinks::standard().
        std::optional<LegacyPaymentLinks> legacy = std::nullopt;
    };

    static constexpr std::string_view signInFirst = "Sign in to Brimmoral in Settings first.";

    // Restores the stored sign-in (not in a preview build): read from the keyring on the thread
    // pool, `restored` when it is in use or known to be none. A new link of a quote's own asks
    // `sellers` first; it outlives the session and follows it once both are made.
    PlanwrightPaymentModel(Settings settings, QuoteSellers& sellers, QObject* parent = nullptr);
    ~PlanwrightPaymentModel() override;

    // Callbacks set by the shell.
    std::function<void()> onSignInChanged;
    std::function<void(const std::string&)> openURL;

    // State.
    bool isConnected() const { return client_ != nullptr; }
    bool isSigningIn() const { return isSigningIn_; }
    QString unopenedSignInPage() const;
    // The stored sign-in is still being read, or an older token tidied away after it.
    bool isRestoring() const { return restoring_.has_value(); }
    // The stored sign-in is still being read: `restored` is still to come.
    bool isReadingStoredSignIn() const { return readingStoredSignIn_; }
    bool isDemo() const { return isDemo_; }
    bool isPreview() const { return settings_.preview.has_value(); }
    bool isLoadingAccount() const { return isLoadingAccount_; }
    bool isAccountCurrent() const { return isAccountCurrent_; }
    bool accountReadFailed() const { return accountReadFailed_; }
    std::int64_t accountChecks() const { return accountChecks_; }
    const std::optional<PlanwrightAccount>& account() const { return account_; }
    const std::optional<std::string>& settingsMessage() const { return settingsMessage_; }
    bool hasZoho() const { return hasZoho_; }
    bool hasDesigns() const { return hasDesigns_; }
    bool hasSalesOrders() const { return hasSalesOrders_; }
    bool hasLeadloomCapture() const { return hasLeadloomCapture_; }
    const std::shared_ptr<PlanwrightClient>& client() const { return client_; }
    const std::shared_ptr<ZohoClient>& zoho() const { return zoho_; }
    const std::optional<Organization>& organization() const { return organization_; }
    ZohoRegion region() const { return region_; }
    Generation generation() const { return generation_; }
    Generation signInVersion() const { return signInVersion_; }
    const std::optional<std::string>& customerEditSignIn() const { return customerEditSignIn_; }
    const std::optional<std::string>& recordEditSignIn() const { return recordEditSignIn_; }
    const std::optional<std::string>& moneyEditSignIn() const { return moneyEditSignIn_; }
    const std::optional<std::string>& receiptEditSignIn() const { return receiptEditSignIn_; }
    const std::optional<std::string>& catalogEditSignIn() const { return catalogEditSignIn_; }
    RecordEditSignIns editSignIns() const;
    const std::map<std::string, std::string>& notices() const { return notices_; }
    const std::map<std::string, std::vector<LinkedDesign>>& designs() const { return designs_; }
    const std::set<std::string>& loadingDesigns() const { return loadingDesigns_; }
    const std::map<std::string, std::string>& designNotices() const { return designNotices_; }
    QString signedInEmailText() const;
    QString settingsMessageText() const;

    // Derived values.
    std::optional<std::string> signedInEmail() const;
    bool assistantAvailable() const;
    std::optional<SalesRep> salesRep() const;
    std::string assistantName() const;
    bool chatgptAvailable() const;
    std::optional<std::string> chatgptAccount() const;
    // The client the application builds its Zoho client on; none in a preview build or without Zoho.
    std::shared_ptr<PlanwrightClient> zohoClient() const;
    // A Zoho transport bound to `client` that reports the end of its sign-in and a refused Zoho
    // grant back to this session.
    std::shared_ptr<ZohoTransport> zohoTransport(std::shared_ptr<PlanwrightClient> client);

    // Lifecycle.
    void signedOut(std::optional<std::string> message);
    void configure(std::shared_ptr<ZohoClient> zoho, std::optional<Organization> organization, ZohoRegion region);
    void configure(const ModelContext& context) override;
    void reset() override;
    void useDemo();
    void useDemo(const ModelContext& context) override;
    void refreshAccount();
    // Finishes once no task of the session runs and the account is not being read.
    QCoro::Task<> idle();

    // Sign-in and sign-out.
    QCoro::Task<> signIn();
    void cancelSignIn();
    // Signs out once the stored connection is deleted; a failed deletion keeps the sign-in and says why.
    QCoro::Task<> disconnect();
    bool takeFreshSignIn();
    QCoro::Task<> savePendingSignIn();
    // For the Shopify-orders model, about the client it works with: nothing unless it is still the
    // session's client.
    QCoro::Task<> keepShopifyOrdersSignInSaved(std::shared_ptr<PlanwrightClient> client);
    QCoro::Task<> renewShopifyOrdersSignIn(std::shared_ptr<PlanwrightClient> client);

    // What the features' access checks are built from (each feature's own in its file beside this
    // one): why payment links cannot be made now (`square`: also whether Square is set up and the
    // account current), the sentence while the account is read, and a mismatch of organizations.
    std::optional<std::string> setupMessage() const { return setupProblem(true); }
    std::optional<std::string> setupProblem(bool square) const;
    std::optional<std::string> checkingMessage() const;
    std::optional<std::string> organizationProblem() const;
    // "<generation>|<sign-in version>", both upper-case.
    std::string salesOrderKey() const;
    // The Square lease of the current sign-in, account and organization.
    std::shared_ptr<PlanwrightLease> squareLease();
    bool isCurrent(Generation version) const { return version == generation_; }
    // Asked from any thread: whether the session still exists, uses `client` and keeps its generation.
    std::function<bool()> stillCurrent(std::shared_ptr<PlanwrightClient> client);
    void salesOrdersNotAllowed(const std::shared_ptr<PlanwrightClient>& client);

    // Guarded server calls.
    QCoro::Task<std::string> askAssistant(PlanwrightAssistantRequest request,
                                          std::function<void(const std::string&)> onText = {});
    bool shippingAvailable() const;
    std::optional<std::string> trimMessage() const;
    QCoro::Task<DesignTrim> designTrim(std::string designID, bool toeKick, std::map<TrimRole, std::string> profiles);

    // Linked designs of a quote.
    std::optional<std::string> designsMessage() const;
    static std::string designLinkage(const DocumentRecord& document);
    void loadDesigns(const DocumentRecord& document);
    void openDesign(const LinkedDesign& design);

    // Screen link of the ChatGPT connector and the lead service's subject token: requests of other
    // features run under the current sign-in, an answer that outlives it refused.
    using ScreenLinkQuery = std::vector<std::pair<std::string, std::optional<std::string>>>;
    QCoro::Task<ChatGPTLinkReply> screenLink(std::string method, ScreenLinkQuery query,
                                             std::shared_ptr<const Json> body = nullptr);
    QCoro::Task<std::string> leadloomSubjectToken();

    // The guarded call features' services are built on (see models/session/): runs `call` with the
    // current client on the network thread pool. An answer that comes once the sign-in changed is
    // `late`: kept, the `changed` error, or a cancellation; a failure stays what it is. Without a
    // client it fails as cancelled and sends nothing.
    enum class LateAnswer { kept, changed, cancelled };
    struct GuardedRules {
        LateAnswer late = LateAnswer::kept;
        // The sentence of a `changed` answer; `changedError` where a TarnelError will not do.
        std::string changed = {};
        std::exception_ptr changedError = nullptr;
        // A failure that comes late goes on unchanged, or becomes a cancellation or the changed error.
        enum class LateFailure { unchanged, cancels, changes };
        LateFailure lateFailure = LateFailure::unchanged;
        // A change of organization makes an answer late too.
        bool watchesOrganization = false;
        // An answer is late once this holds of the session (say, once the feature cannot go on).
        std::function<bool(const PlanwrightPaymentModel&)> endsWhen = nullptr;
        // A refusal of the scope is kept as the edit sign-in text (see `customerEditMessage`).
        bool keepsEditScopeRefusal = false;
        // A refusal of the scope is kept in this record group's sign-in text (see `recordEditMessage`).
        std::optional<RecordEditGate::Key> keepsRecordScopeRefusal = std::nullopt;
    };
    QCoro::Task<> runGuarded(std::function<void(PlanwrightClient&)> call, GuardedRules rules);
    QCoro::Task<> runGuarded(std::function<void(PlanwrightClient&)> call, LateAnswer late, std::string changed = {});

    // Payment links that older versions left unfinished for the configured organization.
    const std::vector<LegacyPaymentLinks::Link>& leftovers() const { return leftovers_; }

    // Edit gate: why records cannot be edited through the Planwright now, none when they can.
    // `noun` is the plural of what is edited ("customers").
    std::optional<std::string> planwrightEditMessage(std::string_view noun) const;
    std::optional<std::string> customerEditMessage() const;
    // Why Books records of `kind` cannot be edited now; none in demo mode, where they are edited
    // on this computer.
    std::optional<std::string> recordEditMessage(PlanwrightRecordKind kind) const;
    // Why Inventory items and packages cannot be edited now; none in demo mode.
    std::optional<std::string> catalogEditMessage() const;
    // Payment links ------------------------------------------------------------------------------
    // Every copy action of the session; by default the system clipboard, as plain text.
    std::function<void(const std::string&)> copyText = &PlanwrightPaymentModel::copyToClipboard;
    static void copyToClipboard(const std::string& text);
    // The last known links of each quote; no entry: never read, or forgotten.
    const std::map<std::string, PlanwrightQuoteLinks>& quotes() const { return quotes_; }
    const std::set<std::string>& loadingQuotes() const { return loadingQuotes_; }
    // A link's ID while an action on it runs; "new:" and the quote's ID while a link is made.
    const std::set<std::string>& busyIDs() const { return busyIDs_; }
    bool isBusy(const std::string& key) const { return busyIDs_.count(key) > 0; }
    // The quote whose amount form is open (at most one) and the amount typed in it.
    const std::optional<std::string>& formQuoteID() const { return formQuoteID_; }
    const std::string& amountText() const { return amountText_; }
    void setAmountText(std::string text);
    QString formQuoteIDText() const;
    QString amountFieldText() const;
    void setAmountFieldText(const QString& text);
    std::vector<PlanwrightPaymentLink> links(const std::string& quoteID) const;
    // Any copy of a link (a package link is listed under each of its quotes).
    std::optional<PlanwrightPaymentLink> link(const std::string& id) const;
    void load(const std::string& quoteID);
    void beginRequest(const DocumentRecord& quote);
    void cancelRequest();
    // A typed amount: "$1,250.00", "1250", "12,345,678.9"; none for anything else, and for more
    // fraction digits (trailing zeros aside) than `fractionDigits`, a currency's minor digits.
    static std::optional<Decimal> amount(std::string_view text, int fractionDigits = 2);
    void requestPayment(const DocumentRecord& quote);
    void retry(const std::string& linkID);
    // A combined link made: a link of each quote it takes.
    void packageLinkMade(const PlanwrightPaymentLink& link);
    // A link answered in another form than asked (another quote, amount or order): nothing is
    // copied, but it is a link of each quote it or the request names until their links are read
    // again.
    void linkAnswered(const PlanwrightPaymentLink& link, const std::vector<std::string>& asked);
    // A write whose answer was lost may have made a link of each of `quoteIDs`: what was listed of
    // them no longer holds, so they count as unread, and their sales wait, until read again.
    void linksLost(const std::vector<std::string>& quoteIDs);
    std::optional<std::string> packageFailed(const std::exception_ptr& error, bool cancelled = false);
    void copyPackageLink(const std::string& url, const std::string& numbers);
    void check(const std::string& linkID);
    void cancel(const std::string& linkID);
    void closeByHand(const std::string& linkID, const std::string& note);
    void copyLink(const std::string& linkID);
    void openLink(const std::string& linkID);
    // The link as the server reports it now and what can be paid on it.
    QCoro::Task<std::pair<PlanwrightPaymentLink, PlanwrightPayable>> payableLink(std::string linkID);

Q_SIGNALS:
    // The client the application's Zoho client goes through changed (none: no Zoho access now),
    // with the account when one was just read.
    void zohoAccessChanged(std::shared_ptr<tarnel::PlanwrightClient> client,
                           std::optional<tarnel::PlanwrightAccount> account);
    // The stored sign-in read at start is in use, or there was none to use or it could not be read.
    void restored();
    // A sentence for the panel's toast.
    void status(const std::string& text, ToastKind kind);
    void connectionChanged();
    void signingInChanged();
    void demoChanged();
    void accountChanged();
    void settingsMessageChanged();
    void editSignInChanged();
    void designsChanged();
    void noticesChanged();
    // Something that an access message depends on changed without a published field changing.
    void accessChanged();
    void leftoversChanged();
    // Payment links
    void linksChanged();
    void paymentFormChanged();

private:
    // Takes a connection into use; `announce`: says so to the application's Zoho client.
    void use(const PlanwrightConnection& connection, bool announce = true);
    QCoro::Task<> restore(std::stop_token stop);
    void showSaveProblem(const std::optional<std::string>& message, Generation version);
    std::shared_ptr<PlanwrightClient> makeClient(const PlanwrightConnection& connection, Generation version,
                                                 std::shared_ptr<PlanwrightSaveGate> gate);
    // The browser part and the token exchange of a sign-in, as one blocking call, ended by `stop`.
    std::function<PlanwrightConnection()> browserExchange(std::stop_token stop) const;
    // The sign-in's state is shown again once the browser says it could not open the page.
    void watchUnopenedBrowser();
    // Ends the running sign-in's browser wait, whether or not it has begun on its thread.
    void stopSignIn();
    // Whether the exchanged connection may be saved: the attempt is current and grants payments;
    // gives the failure of the attempt, if any.
    std::exception_ptr acceptSignIn(Generation attempt, const PlanwrightConnection& connection) const;
    // Takes the saved connection into use, unless the session was signed out or signed in anew
    // (`version` changed) while it was saved; gives the failure of the attempt, if any.
    std::exception_ptr takeSignIn(Generation version, const PlanwrightConnection& connection);
    void accountAnswered(Generation version, const std::optional<std::string>& previousMessage,
                         const std::shared_ptr<PlanwrightClient>& client,
                         const std::optional<PlanwrightAccount>& answer, const std::exception_ptr& failure);
    void designsAnswered(const std::string& quote, std::optional<std::vector<LinkedDesign>> listed,
                         const std::exception_ptr& failure, bool cancelled);
    // Revokes `connection` on a client that nobody keeps; fire and forget.
    void revokeUnused(const PlanwrightConnection& connection) const;
    static void revokeLater(std::shared_ptr<PlanwrightClient> client);
    QCoro::Task<> readAccount();
    void handle(std::exception_ptr error, bool cancelled);
    void cancelTasks();
    // What a guarded call does once the client answered: the public rules, and the grant whose
    // scope refusal under the same sign-in clears it.
    struct Guard : GuardedRules {
        bool PlanwrightPaymentModel::*grant = nullptr;
    };
    // Runs `call` with the current client on the thread pool, as the guarded calls do.
    template <class Call>
    auto guardedCall(Call call, Guard guard) -> QCoro::Task<std::invoke_result_t<Call, PlanwrightClient&>>;
    void noticeFailure(const std::exception_ptr& failure, const Guard& guard);
    // Signs out when `failure` is the server ending the sign-in; any other failure is the caller's.
    void signOutIfEnded(const std::exception_ptr& failure);
    QCoro::Task<> listDesigns(DocumentRecord document, std::string linkage, std::shared_ptr<PlanwrightClient> client,
                              std::string organizationID, std::stop_token stop);

    // Screen link and subject token, once their gates let them go.
    QCoro::Task<ChatGPTLinkReply> sendScreenLink(std::shared_ptr<PlanwrightClient> client, std::string method,
                                                 ScreenLinkQuery query, std::shared_ptr<const Json> body);
    QCoro::Task<std::string> askSubjectToken(std::shared_ptr<PlanwrightClient> client);

    QCoro::Task<> renewSignIn(std::shared_ptr<PlanwrightClient> client);


    // Payment links
    using LinkCall = std::function<PlanwrightPaymentLink(PlanwrightClient&, std::stop_token)>;
    using LinkFollowUp = std::function<void(PlanwrightPaymentModel&, const PlanwrightPaymentLink&)>;
    using LinkReveal = std::function<void(PlanwrightPaymentModel&, const std::string& url)>;
    void run(const std::string& key, const std::string& quoteID, LinkCall call, LinkFollowUp after = {});
    QCoro::Task<> runLinkCall(std::string key, std::string quoteID, LinkCall call, LinkFollowUp after,
                              std::shared_ptr<PlanwrightClient> client, std::stop_token stop);
    QCoro::Task<> readLinks(std::string quoteID, Generation token, std::shared_ptr<PlanwrightClient> client,
                            std::string organizationID, std::stop_token stop);
    QCoro::Task<> makeLink(std::string quoteID, Decimal amount, std::shared_ptr<PlanwrightClient> client,
                           std::shared_ptr<ZohoClient> zoho, std::string organizationID, std::stop_token stop);
    QCoro::Task<> revealPayable(std::string linkID, std::string quoteID, LinkReveal action);
    // What `payableLink` gives, with its failure as a value rather than thrown.
    using PayableOutcome = std::variant<std::pair<PlanwrightPaymentLink, PlanwrightPayable>, std::exception_ptr>;
    QCoro::Task<PayableOutcome> askPayable(std::string linkID);
    void reveal(const std::string& linkID, LinkReveal action);
    void upsert(const PlanwrightPaymentLink& link);
    // Lets a running read of the quote go on, but never deliver.
    void forgetRead(const std::string& quoteID);
    void handle(const std::exception_ptr& error, const std::string& quoteID, bool cancelled);
    void setNotice(const std::string& quoteID, std::optional<std::string> notice);
    void setBusy(const std::string& key, bool busy);
    void setForm(std::optional<std::string> quoteID, std::string amountText);
    // What the lifecycle drops: the busy and loading marks of cancelled tasks, the links known.
    void dropLinkWork();
    void forgetQuotes();

    // Setters of the observed fields: they notify on a change and run the Square lease rule.
    void setAccount(std::optional<PlanwrightAccount> account);
    void setLoadingAccount(bool loading);
    void setAccountCurrent(bool current);
    void setSettingsMessage(std::optional<std::string> message);
    void setDemo(bool demo);
    void setClient(std::shared_ptr<PlanwrightClient> client);
    void setGeneration(Generation generation);
    void setSignInVersion(Generation version);
    void setSigningIn(bool signingIn);
    void setGrant(bool& grant, bool value);
    void setEditSignIn(std::optional<std::string>& field, std::optional<std::string> value);
    void renewSquareLease();

    Settings settings_;
    QuoteSellers& sellers_;

    bool isSigningIn_ = false;
    bool hasZoho_ = false;
    bool hasAssistant_ = false;
    bool hasDesigns_ = false;
    bool hasSalesOrders_ = false;
    bool hasLeadloomCapture_ = false;
    std::optional<PlanwrightAccount> account_;
    bool isLoadingAccount_ = false;
    std::int64_t accountChecks_ = 0;
    bool isAccountCurrent_ = false;
    bool accountReadFailed_ = false;
    std::optional<std::string> settingsMessage_;
    bool isDemo_ = false;

    std::map<std::string, std::string> notices_;
    std::map<std::string, std::vector<LinkedDesign>> designs_;
    std::set<std::string> loadingDesigns_;
    std::map<std::string, std::string> designNotices_;
    std::map<std::string, std::string> designLinkage_;
    // Running tasks by key ("designs:", "load:" or "new:" and the quote, or a link's ID); stopping
    // one cancels its request.
    std::map<std::string, ModelTask> tasks_;
    std::optional<ModelTask> accountTask_;
    std::optional<ModelTask> restoring_;
    bool readingStoredSignIn_ = false;

    std::shared_ptr<PlanwrightClient> client_;
    std::shared_ptr<ZohoClient> zoho_;
    std::optional<Organization> organization_;
    ZohoRegion region_ = ZohoRegion::us;
    Generation generation_ = Generation::fresh();
    Generation signInVersion_ = Generation::fresh();
    std::optional<Generation> freshSignIn_;
    Generation signInAttempt_ = Generation::fresh();
    // The running sign-in's stop: a cancel that comes before its wait has begun still ends it.
    std::stop_source signInStop_;

    std::optional<std::string> customerEditSignIn_;
    std::optional<std::string> recordEditSignIn_;
    std::optional<std::string> moneyEditSignIn_;
    std::optional<std::string> receiptEditSignIn_;
    std::optional<std::string> catalogEditSignIn_;

    std::shared_ptr<PlanwrightLease> squareLease_ = std::make_shared<PlanwrightLease>();
    std::optional<std::string> squareLeaseKey_;
    std::shared_ptr<PlanwrightSaveGate> saveGate_;
    std::optional<std::string> saveProblem_;

    std::vector<LegacyPaymentLinks::Link> leftovers_;
    void setLeftovers(std::vector<LegacyPaymentLinks::Link> leftovers);
    // Payment links
    std::map<std::string, PlanwrightQuoteLinks> quotes_;
    std::set<std::string> loadingQuotes_;
    std::set<std::string> busyIDs_;
    std::optional<std::string> formQuoteID_;
    std::string amountText_;
    // The read of each quote that may still deliver; the lifecycle leaves it alone.
    std::map<std::string, Generation> quoteReads_;
};

}  // namespace tarnel
