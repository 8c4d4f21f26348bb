#pragma once

// moc cannot read the core's and the coroutine library's concepts; it needs none of their types.
#ifndef Q_MOC_RUN
#include "app/models/DomainModel.h"
#include "app/models/Generation.h"
#include "app/models/ModelTask.h"
#include "app/models/session/CheckoutService.h"
#include "core/checkout/DemoCheckouts.h"
#include "core/checkout/QuoteCheckouts.h"
#include "core/checkout/RegisterCheckout.h"
#include "core/checkout/RegisterCheckoutList.h"
#include "core/common/Clock.h"
#include "core/common/Date.h"
#include "core/documents/DocumentRecord.h"
#include "core/refunds/QuoteSale.h"
#include "core/shell/ToastKind.h"

#include <QCoroTask>
#endif
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace tarnel {

class CheckoutListRows;
class PlanwrightClient;
class QuoteSellers;
struct DocumentRecord;

// In-person checkouts on Square Register: every copy seen under the current sign-in, merged so that
// an older copy never replaces a newer one, and per quote the bookkeeping that tells the views
// whether its card can be trusted and which notice stands under it. A start is sent at most once
// per quote under an operation key kept until the start is known to be settled; a start whose answer
// was lost is resolved by asking the server about its key. Demo mode plays the server on disk.
// Request tasks are never cancelled while the model lives: a late answer is judged by the sign-in
// key, the account reads and the sequence numbers noted when it was sent.
class CheckoutModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model makes the one checkout model.")
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY changed)
    Q_PROPERTY(bool isPreview READ isPreview NOTIFY changed)
    Q_PROPERTY(QString message READ messageText NOTIFY changed)
    Q_PROPERTY(bool listShown READ listShown WRITE setListShown NOTIFY changed)
    Q_PROPERTY(bool loadingList READ loadingList NOTIFY changed)
    // The all-checkouts sheet: whether a list is shown, its failure text, its rows and paging.
    Q_PROPERTY(bool hasList READ hasList NOTIFY changed)
    Q_PROPERTY(bool listLive READ listLive NOTIFY changed)
    Q_PROPERTY(bool listHasOlder READ listHasOlder NOTIFY changed)
    Q_PROPERTY(QString listNotice READ listNotice NOTIFY changed)
    Q_PROPERTY(tarnel::CheckoutListRows* listRows READ listRows CONSTANT)
    Q_MOC_INCLUDE("app/models/checkout/CheckoutListRows.h")

public:
    // Why Checkout cannot be chosen for a quote while an unanswered start is resolved.
    enum class StartWait { checking, preparing, held, stalled };

    // The clocks and the wait, replaceable so that tests move time by hand.
    struct Timing {
        std::function<Date()> now;
        // Seconds of a monotonic clock.
        std::function<double()> uptime;
        // Waits the seconds given (a negative value counts as 0); a stop ends it early.
        std::function<QCoro::Task<>(double seconds, std::stop_token stop)> pause;

        // All three from `clock`: its wall time, its monotonic reading and alarms on it.
        static Timing on(Clock& clock);
    };

    static constexpr double shownWithin = 15;
    static constexpr double startSettlesAfter = 120;
    static constexpr double registerStepsFreshFor = 30;
    static constexpr std::string_view notLiveUnsent =
        "In-person checkout was turned off on the Planwright, so nothing was sent.";
    static constexpr std::string_view notSent =
        "Tarnel was checking your Planwright sign-in, so nothing was sent. Try again.";
    static constexpr std::string_view notSaved =
        "Tarnel couldn't save the demo checkout on this computer, so it won't be here after you quit Tarnel.";
    static constexpr std::string_view startFailed = "The Planwright couldn't start this Checkout. Try again.";

    // Every start asks `sellers` whether another sale of the quote stands in its way.
    CheckoutModel(CheckoutService service, std::filesystem::path demoFile, Timing timing, QuoteSellers& sellers,
                  QObject* parent = nullptr);
    ~CheckoutModel() override;

    static std::filesystem::path defaultDemoFile(const std::filesystem::path& storageFolder);

    // DomainModel: the session's changes reach the model through its own watch; a reset of the
    // work in hand closes the list.
    void configure(const ModelContext&) override {}
    void reset() override { closeList(); }
    void useDemo(const ModelContext&) override {}

    // Visible state.
    std::optional<bool> live() const { return live_; }
    bool loadingList() const { return loadingList_; }
    bool listShown() const { return listShown_; }
    void setListShown(bool shown);
    const std::set<std::string>& busy() const { return busy_; }
    const std::map<std::string, std::string>& notices() const { return notices_; }
    const std::map<std::string, std::int64_t>& doubted() const { return doubted_; }
    std::optional<bool> keysTaken() const { return keysTaken_; }
    bool isDemo() const { return service_.isDemo(); }
    bool isPreview() const { return service_.isPreview(); }
    std::optional<std::string> message() const { return service_.message(); }
    const std::vector<RegisterCheckout>& demoCheckouts() const { return demo_.checkouts; }
    // Checkout `id` as last read under this sign-in (on demo data, as the demo holds it); none when
    // it hasn't been read.
    std::optional<RegisterCheckout> held(const std::string& id) const;
    // The checkout a demo exchange collects what its customer still owes with, as the server would
    // start it for the replacement quote: waiting on Register, or recorded once `paid`.
    void demoDifference(const DemoCheckouts::Difference& difference, bool paid);
    const Timing& timing() const { return timing_; }
    Generation generation() const { return life_; }

    // Replaceable settings; the application keeps the defaults.
    std::function<std::string()> newOperationKey;
    double startPollAfter = 3;
    double resumeMaxDelay = 60;
    double resumeGivesUpAfter = 600;

    // Queries of the views.
    void sync();
    std::optional<RegisterCheckout> checkout(const std::string& quoteID) const;
    // The same checkout where the model holds it, without a copy; valid until the model changes.
    // Chosen by the one rule of `QuoteCheckouts::shown`, on demo data as signed in.
    const RegisterCheckout* shown(const std::string& quoteID) const;
    std::optional<RegisterCheckoutList> list() const;
    // Every checkout of quote `quoteID` as last read under this sign-in (on demo data, as the demo
    // holds them), with whether a read of the quote has answered since the last doubt.
    QuoteCheckouts ofQuote(const std::string& quoteID) const;
    // Where the quote's sellers are known, for the views that show them.
    QuoteSellers& sellers() const { return sellers_; }
    bool isBusy(const std::string& id) const { return busy_.count(id) > 0; }
    bool isUncertain(const std::string& quoteID) const;
    bool registerStale(const std::string& quoteID) const;
    std::optional<StartWait> startWait(const std::string& quoteID) const;
    std::optional<std::string> notice(const std::string& quoteID) const;

    // Operations of the views.
    void load(const std::string& quoteID);
    // Reads the quote's checkouts for another screen that follows one of them (an exchange's
    // difference), without counting the quote as shown.
    void follow(const std::string& quoteID);
    void start(const DocumentRecord& record);
    void check(const RegisterCheckout& checkout);
    void cancel(const RegisterCheckout& checkout);
    void checkAgain(const std::string& quoteID);
    Q_INVOKABLE void showList();
    Q_INVOKABLE void loadList();
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void closeList();

    // The quote a checkout belongs to: its quote, else its invoice, else itself.
    static std::string quoteOf(const RegisterCheckout& checkout);
    // "<id>|<state case>|<updatedAt>"; empty for none.
    static std::string baseline(const std::optional<RegisterCheckout>& checkout);
    static bool startMayHaveLanded(const std::exception_ptr& failure);
    static bool permits(const RegisterCheckout& checkout, RegisterCheckoutAction action);

    bool hasList() const { return list().has_value(); }
    bool listLive() const;
    bool listHasOlder() const;
    QString listNotice() const;
    CheckoutListRows* listRows() const { return listRows_; }
    QString messageText() const { return QString::fromStdString(message().value_or("")); }

Q_SIGNALS:
    void changed();
    // A one-line status for the application's toast, with what it tells.
    void status(const std::string& text, ToastKind kind);
    // A checkout was seen completed for the first time: an exchange waiting on it can follow.
    void completed(const tarnel::RegisterCheckout& checkout);

private:
    struct StartScope {
        std::int64_t owner = 0;
        std::string organizationID;
        std::string quoteID;
        auto operator<=>(const StartScope&) const = default;
    };
    struct Owner {
        std::weak_ptr<PlanwrightClient> client;
        std::int64_t number = 0;
    };
    struct ActionNotice {
        std::optional<std::string> id;
        std::string baseline;
    };
    enum class SimpleNotice { read, refusal, save };
    using NoticeKind = std::variant<ActionNotice, SimpleNotice>;
    // An unanswered start being resolved.
    struct Resuming {
        std::string operationKey;
        double gaveUp = 0;
        Date since;
        int attempt = 0;
        std::optional<ModelTask> timer;
        bool sending = false;
    };
    struct StartOut {
        std::weak_ptr<PlanwrightClient> client;
        std::string organizationID;
        std::string operationKey;
    };
    // What a request noted when it was sent.
    struct Sent {
        ServerAccess access;
        std::int64_t number = 0;
        std::int64_t accountChecks = 0;
    };

    std::string currentKey() const;
    bool keyCurrent() const { return key_ == currentKey(); }
    void store(const RegisterCheckout& checkout);
    void merge(const RegisterCheckout& checkout);
    void settle(const std::string& quoteID, std::int64_t number);
    void reconcile(const std::string& quoteID, bool card);
    bool showsCard(const std::string& quoteID) const;
    std::int64_t owner(const std::shared_ptr<PlanwrightClient>& client);
    StartScope scope(const ServerAccess& access, const std::string& quoteID);
    void actionFailed(const std::exception_ptr& failure, const std::string& quoteID,
                      const std::shared_ptr<PlanwrightClient>& client, const std::optional<std::string>& id,
                      const std::string& baseline);
    bool answered(const std::string& quoteID, const std::optional<std::string>& id, const std::string& baseline) const;
    bool failed(const std::exception_ptr& failure, const std::string& id, const std::shared_ptr<PlanwrightClient>& client);
    bool speaks(const std::string& quoteID, const RegisterCheckout& checkout) const;
    void saveDemo(const std::string& quoteID);
    void startSettled(const std::string& quoteID);
    void setNotice(const std::string& id, std::string text, std::optional<NoticeKind> kind);
    void dropNotice(const std::string& id);
    std::optional<SimpleNotice> simpleKind(const std::string& id) const;
    bool startNotSent(const std::exception_ptr& failure) const;
    void retire(const StartScope& scope, const std::string& key);
    void hold(const StartScope& scope, double until);
    void keep(ModelTask task);
    // The access and account read a request was sent under are still the session's.
    bool stillSent(const Sent& sent) const;
    // Tells the session when the server ended the sign-in; true then.
    bool reportSignedOut(const std::exception_ptr& failure, const std::shared_ptr<PlanwrightClient>& client);
    // Without access: why, under `id`, or no notice when nothing says why.
    void noAccessNotice(const std::string& id);

    // The requests, each one coroutine.
    QCoro::Task<> read(std::string quoteID, Sent sent, double sentAt);
    QCoro::Task<> send(DocumentRecord record, Sent sent, std::string key, StartScope scope, std::string baseline);
    void startEnded(const std::string& quoteID, const std::string& key, const std::string& accessKey);
    QCoro::Task<> act(RegisterCheckoutAction action, RegisterCheckout sentCopy, Sent sent, StartScope scope);
    void actEnded(const std::string& id, const StartScope& scope, const std::string& accessKey);
    // By value: the copy a view passes may be the one the model replaces.
    void request(RegisterCheckoutAction action, RegisterCheckout checkout);
    QCoro::Task<> readList(Sent sent, std::optional<long long> before);
    void absorbPage(const std::vector<RegisterCheckout>& page, std::int64_t began);
    void showDemoList();
    void listEnded(const std::string& accessKey, bool stale);

    // Resolving an unanswered start.
    std::optional<double> heldUntil(const std::string& quoteID);
    void resolveStart(const std::string& quoteID, const std::string& operationKey, const ServerAccess& access,
                      double gaveUp, bool again);
    QCoro::Task<> askStatus(std::string quoteID, std::string operationKey, Sent sent, double gaveUp);
    void resumeStart(const std::string& quoteID, const std::string& operationKey, double gaveUp);
    void waitToResume(const std::string& quoteID, const std::shared_ptr<Resuming>& record);
    QCoro::Task<> resumeAfter(std::string quoteID, std::weak_ptr<Resuming> record, double seconds, std::stop_token stop);
    void tryResume(const std::string& quoteID, const std::shared_ptr<Resuming>& record);
    void endResuming(const std::string& quoteID);
    bool keyReserved(const StartScope& scope, const std::string& key) const;

    void refreshRows();
    void announce();
    // The starts that wait on a read of their quote's sellers go on once it has answered.
    void resumeWaiting();

    CheckoutService service_;
    QuoteSellers& sellers_;
    std::filesystem::path demoFile_;
    Timing timing_;
    const Generation life_ = Generation::fresh();
    DemoCheckouts demo_;
    std::string key_;

    std::optional<bool> live_;
    bool loadingList_ = false;
    bool listShown_ = false;
    std::set<std::string> busy_;
    std::map<std::string, std::string> notices_;
    std::map<std::string, RegisterCheckout> known_;
    // Per quote id, the ids of its checkouts in `known_`.
    std::map<std::string, std::set<std::string>> byQuote_;
    std::optional<std::vector<std::string>> listIDs_;
    std::map<std::string, std::int64_t> settled_;
    std::map<std::string, std::int64_t> doubted_;
    std::map<StartScope, double> startHeldUntil_;
    std::map<std::string, StartWait> resolving_;

    std::optional<long long> listNext_;
    std::int64_t listChecks_ = 0;
    bool listReload_ = false;
    std::map<std::string, NoticeKind> kinds_;
    std::int64_t sequence_ = 0;
    std::map<std::string, std::int64_t> doubtedByRequest_;
    std::map<std::string, double> confirmedAt_;
    std::int64_t liveShown_ = 0;
    std::map<const PlanwrightClient*, Owner> owners_;
    std::int64_t ownersMade_ = 0;
    std::set<StartScope> actionsOut_;
    std::map<std::string, std::vector<StartOut>> startsOut_;
    std::map<StartScope, std::string> startKeys_;
    std::set<std::string> settledWhileStarting_;
    std::map<std::string, std::shared_ptr<Resuming>> resuming_;
    std::map<std::string, Date> lastShown_;
    // By quote: a start refused only while a read of its sellers was under way.
    std::map<std::string, DocumentRecord> waiting_;
    std::optional<bool> keysTaken_;

    // Checkouts stored completed since the last announcement, told then.
    std::vector<RegisterCheckout> finished_;

    ModelTasks requests_;
    CheckoutListRows* listRows_ = nullptr;
};

}  // namespace tarnel
