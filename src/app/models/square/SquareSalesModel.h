#pragma once

// moc cannot read the core's and the coroutine library's concepts; it needs none of their types.
#ifndef Q_MOC_RUN
#include "app/models/DomainModel.h"
#include "app/models/ModelTask.h"
#include "app/models/session/SquareSalesService.h"
#include "app/models/square/SquareClaimDocument.h"
#include "app/models/square/SquareHold.h"
#include "core/common/Clock.h"
#include "core/planwright/SquareWriteRefusal.h"
#include "core/refunds/QuoteSale.h"
#include "core/shell/ToastKind.h"
#include "core/square/SquareActionOutcome.h"
#include "core/square/SquareHealth.h"
#include "core/square/SquareHoldStore.h"
#include "core/square/SquareReviewAnswer.h"
#include "core/square/SquareReviewItem.h"
#include "core/square/SquareSale.h"

#include <QCoroTask>
#endif
#include "app/models/square/SquareHealthCard.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

class QTimer;

namespace tarnel {

class DocumentModel;
class PlanwrightClient;
class QuoteSellers;
class SquareReviewRows;
class SquareSaleRows;
struct DocumentRecord;

// Square Register sales the Planwright imported: the unclaimed sales and the review queue with
// their paging, claims for the open invoice or quote and review actions, and the import health.
// Every write is held in memory and on disk before it is sent and stays held, under its operation
// key, until its outcome is known: from its answer, from the server's record of the key, or from
// later reads. Nothing is ever sent again on its own. Answers are applied only while the read key
// they were sent under is live; counters order first pages, later pages, health reads and answers.
class SquareSalesModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model makes the one Square sales model.")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString tab READ tabText WRITE setTabText NOTIFY changed)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY changed)
    Q_PROPERTY(bool isPreview READ isPreview NOTIFY changed)
    Q_PROPERTY(QString message READ messageText NOTIFY changed)
    Q_PROPERTY(QString notice READ noticeText NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool showResolved READ showResolved NOTIFY changed)
    Q_PROPERTY(QString salesTitle READ salesTitle NOTIFY changed)
    Q_PROPERTY(QString reviewTitle READ reviewTitle NOTIFY changed)
    Q_PROPERTY(bool salesEmptyShown READ salesEmptyShown NOTIFY changed)
    Q_PROPERTY(bool salesHasMore READ salesHasMore NOTIFY changed)
    Q_PROPERTY(bool reviewHasMore READ reviewHasMore NOTIFY changed)
    Q_PROPERTY(QString reviewEmptyLine READ reviewEmptyLine NOTIFY changed)
    Q_PROPERTY(bool claimOpen READ claimOpen NOTIFY changed)
    Q_PROPERTY(QString claimLine READ claimLine NOTIFY changed)
    Q_PROPERTY(QString claimRefused READ claimRefused NOTIFY changed)
    Q_PROPERTY(bool claimAsksOnPress READ claimAsksOnPress NOTIFY changed)
    Q_PROPERTY(bool claimEmptyShown READ claimEmptyShown NOTIFY changed)
    Q_PROPERTY(bool claimReviewShown READ claimReviewShown NOTIFY changed)
    Q_PROPERTY(tarnel::SquareHealthCard healthCard READ healthCard NOTIFY changed)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
    Q_PROPERTY(tarnel::SquareSaleRows* saleRows READ saleRows CONSTANT)
    Q_PROPERTY(tarnel::SquareSaleRows* claimRows READ claimRows CONSTANT)
    Q_PROPERTY(tarnel::SquareReviewRows* reviewRows READ reviewRows CONSTANT)
    Q_PROPERTY(tarnel::SquareReviewRows* claimItemRows READ claimItemRows CONSTANT)
    Q_MOC_INCLUDE("app/models/square/SquareSaleRows.h")
    Q_MOC_INCLUDE("app/models/square/SquareReviewRows.h")

public:
    using Tab = SquareTab;
    using Hold = SquareHold;
    using Path = SquareHoldPath;
    using Legacy = SquareLegacy;
    using ClaimDocument = SquareClaimDocument;

    // The answer of one write: a claim's sale, a review action's answer, the item an operation
    // record carried, and the echo of the operation key.
    struct Answer {
        std::optional<SquareSale> sale;
        std::optional<SquareReviewAnswer> reviewAnswer;
        std::optional<SquareReviewItem> item;
        std::optional<SquareOperationEcho> echo;
    };
    // When the next status of a held write may be asked.
    struct Asked {
        int count = 0;
        Date next;
    };

    static constexpr std::string_view salesOrderUnconfirmedCode = "sales_order_unconfirmed";
    static constexpr double healthEvery = 900;
    static constexpr std::string_view checking = "Checking your Planwright sign-in…";
    static constexpr std::string_view unavailable = "Square sales aren't available right now.";
    static constexpr std::string_view demoLine =
        "Fictional demo sales: claims and actions change this computer only.";

    // `store` none keeps the holds in memory only; `clock` is the store's clock too.
    // A claim for a quote asks `sellers` whether another sale stands in its way, and tells it the
    // claims answered.
    SquareSalesModel(SquareSalesService service, std::optional<SquareHoldStore> store, Clock& clock,
                     QuoteSellers& sellers, QObject* parent = nullptr);
    ~SquareSalesModel() override;

    // DomainModel: the session's changes reach the model through its own watch.
    void configure(const ModelContext&) override {}
    void reset() override { closeClaim(); }
    void useDemo(const ModelContext&) override { sync(); }

    // State and reads.
    bool shown() const { return shown_; }
    Tab tab() const { return tab_; }
    const std::vector<SquareSale>& sales() const { return sales_; }
    const std::optional<std::string>& salesNext() const { return salesNext_; }
    const std::optional<SquareReviewPage>& review() const { return review_; }
    bool showResolved() const { return showResolved_; }
    const std::optional<SquareHealth>& health() const { return health_; }
    bool loading() const { return loading_; }
    const std::optional<std::string>& notice() const { return notice_; }
    const std::map<std::string, std::string>& notices() const { return notices_; }
    const std::set<std::string>& salesOrderUnconfirmed() const { return salesOrderUnconfirmed_; }
    const std::optional<ClaimDocument>& claimFor() const { return claimFor_; }
    // The claims for quote `quoteID` sent and kept on disk until their outcome is known.
    int claimsSent(const std::string& quoteID) const;
    // What the open quote still owes in minor units, the figure every seller of it weighs; an
    // invoice's balance. None where unknown, and while what it rests on is still being read.
    std::optional<std::int64_t> owedMinor() const;
    // The open quote's sale as its sellers record it now; none for an invoice.
    std::optional<QuoteSale> claimSale() const;
    // The open quote's figure as the one-sale rule works it out; empty for an invoice and while what
    // it rests on is still being read.
    QuoteSale::Owed quoteOwed() const;
    // The open claim sheet follows its document as it now stands (a demo invoice's balance laid anew).
    void claimDocumentChanged(const ClaimDocument& document);
    const std::map<std::string, Hold>& held() const { return held_; }
    const std::map<std::string, Asked>& asked() const { return asked_; }
    bool operationsKnown() const { return operationsKnown_; }
    bool legacyKnown() const { return legacyKnown_; }
    int runs() const { return runs_; }
    bool isDemo() const { return service_.isDemo(); }
    bool isPreview() const { return service_.isPreview(); }
    std::optional<std::string> message() const { return service_.message(); }

    void sync();
    Q_INVOKABLE void show(const QString& tab = {});
    void show(std::optional<Tab> tab);
    Q_INVOKABLE void close();
    Q_INVOKABLE void refresh();
    // Started only when a page may be read now.
    std::optional<ModelTask> loadMore(Tab list);
    Q_INVOKABLE void loadMoreNamed(const QString& list);
    Q_INVOKABLE void toggleResolved();
    // The sheet opened asks for the reads its refusal waits on; nothing it shows reads.
    void openClaim(const ClaimDocument& document);
    // The claim sheet for the record a document mode shows.
    Q_INVOKABLE void openClaimFor(tarnel::DocumentModel* documents);
    Q_INVOKABLE void closeClaim();
    std::vector<SquareSale> claimable() const;
    std::vector<SquareReviewItem> claimableItems() const;
    bool allowed(const SquareReviewItem& item, SquareReviewAction action) const;

    // Writes. Each gives whether it was sent; `writeEnded` tells its end.
    bool claim(const std::string& paymentID);
    bool act(const std::string& id, SquareReviewAction action, const std::string& reason,
             const std::string& booksRecord, bool noSalesOrder);
    bool retry(const std::string& key);
    bool forget(const std::string& key);
    Q_INVOKABLE void claimSale(const QString& paymentID) { claim(paymentID.toStdString()); }
    Q_INVOKABLE void actOn(const QString& id, const QString& action, const QString& reason,
                           const QString& booksRecord, bool noSalesOrder);
    Q_INVOKABLE void retryKey(const QString& key) { retry(key.toStdString()); }
    Q_INVOKABLE void forgetKey(const QString& key) { forget(key.toStdString()); }
    static std::string done(SquareReviewAction action);
    static std::string label(SquareReviewAction action);
    static std::optional<SquareExpected> expected(const SquareSale& sale);

    // Holds.
    std::map<std::string, std::string> busy() const;
    bool resendable(const std::string& key) const;
    bool clearable(const std::string& key) const;
    Date now() const;

    // Health.
    void refreshHealth(bool force);
    std::optional<SquareHealth> banner();
    // The search panel appeared: reads the health unless recent, and from then on every 900 s.
    Q_INVOKABLE void panelAppeared();
    Q_INVOKABLE void openReview() { show(Tab::review); }

    // The form of a review action, for the views.
    Q_INVOKABLE QString actionTitle(const QString& id, const QString& action) const;
    Q_INVOKABLE QString actionDetail(const QString& id, const QString& action) const;
    Q_INVOKABLE QString recordPlaceholder(const QString& id, const QString& action) const;
    Q_INVOKABLE bool asksNoSalesOrder(const QString& id, const QString& action) const;
    Q_INVOKABLE bool canConfirm(const QString& id, const QString& action, const QString& reason,
                                const QString& booksRecord) const;
    // The claim button of a document mode's record: shown, enabled and its help.
    Q_INVOKABLE bool claimOffered(tarnel::DocumentModel* documents) const;
    Q_INVOKABLE bool claimEnabled(tarnel::DocumentModel* documents) const;
    Q_INVOKABLE QString claimHelp(tarnel::DocumentModel* documents) const;

    QString tabText() const { return QString::fromUtf8(rawValue(tab_).data()); }
    void setTabText(const QString& tab);
    QString messageText() const { return QString::fromStdString(message().value_or("")); }
    QString noticeText() const { return QString::fromStdString(notice_.value_or("")); }
    QString salesTitle() const;
    QString reviewTitle() const;
    bool salesEmptyShown() const { return sales_.empty() && !loading_; }
    bool salesHasMore() const { return salesNext_.has_value(); }
    bool reviewHasMore() const { return review_ && review_->next; }
    QString reviewEmptyLine() const;
    bool claimOpen() const { return claimFor_.has_value(); }
    QString claimRefused() const;
    // Why no Square sale may be claimed for the open document now (a quote sold another way, or what
    // its figure rests on still being read); none lets it. It only reports: the sheet opened and a
    // press ask the reads.
    std::optional<std::string> claimRefusal() const;
    // The refusal is only a read no longer asked by itself: a press of a sale asks it again.
    bool claimAsksOnPress() const;
    QString claimLine() const;
    bool claimEmptyShown() const { return claimable().empty() && !loading_; }
    bool claimReviewShown() const { return !claimableItems().empty() || reviewHasMore(); }
    SquareHealthCard healthCard() const;
    QString bannerText() const;
    SquareSaleRows* saleRows() const { return saleRows_; }
    SquareSaleRows* claimRows() const { return claimRows_; }
    SquareReviewRows* reviewRows() const { return reviewRows_; }
    SquareReviewRows* claimItemRows() const { return claimItemRows_; }

Q_SIGNALS:
    void changed();
    // A one-line status for the application's toast, with what it tells.
    void status(const std::string& text, ToastKind kind);
    // A write ended; `answered` when the server's answer was read while its session was current.
    void writeEnded(const QString& key, bool answered);

private:
    struct Fresh {
        Tab list = Tab::sales;
        std::string key;
        std::int64_t after = 0;
        std::optional<SquareSale> sale;
        std::optional<SquareReviewItem> item;
    };
    // A read's access with its read key.
    using Access = SquareAccess;

    // Session and reads (SquareSalesModel.cpp).
    std::string sessionKey() const;
    std::string readKey(const std::string& accessKey) const;
    std::optional<Access> readAccess();
    bool live(const std::string& key);
    void fillDemo();
    void clearShown();
    void sessionChanged();
    std::optional<std::string> readFailure(const std::exception_ptr& error, const std::shared_ptr<PlanwrightClient>& client);
    bool reportSignedOut(const std::exception_ptr& error, const std::shared_ptr<PlanwrightClient>& client);
    QCoro::Task<> readFirstPages(Access access, std::int64_t stamp, std::int64_t token, std::int64_t timeline,
                                 bool resolved, std::stop_token stop);
    QCoro::Task<> readPage(Access access, Tab list, std::string cursor, std::int64_t token, std::int64_t timeline,
                           std::int64_t shownStamp, bool resolved, std::stop_token stop);
    void applySalesPage(const SquareSalesPage& page, bool later, std::int64_t timeline);
    void applyReviewPage(const SquareReviewPage& page, bool later, std::int64_t timeline);
    // Sales a page read at `timeline` shows waiting for a claim: claimed for nothing, whatever this
    // computer kept of them.
    void shownWaiting(std::vector<std::string> paymentIDs, std::int64_t timeline);
    bool forOpenDocument(const std::string& key) const;
    void keep(ModelTask task);
    void publish();
    // A claim pressed: the refusal with the reads it waits on asked.
    std::optional<std::string> pressedRefusal();
    // A demo invoice's balance is laid from the claims kept here: the sentence while they can't tell it.
    std::optional<std::string> invoiceHold() const;
    // Takes the demo sales claimed on this computer out of the list; whether any were.
    bool dropClaimedDemoSales();
    void showRows();

    // Holds (SquareSalesModelHolds.cpp).
    void applyFresh(Tab list, std::int64_t timeline, bool page);
    void reconciled(Tab list, std::int64_t timeline, const std::vector<SquareSale>& sales,
                    const std::vector<SquareReviewItem>& items, bool page);
    bool saveHolds(const std::optional<std::string>& organization);
    SquareHolds restore(const std::string& organization);
    bool recoverHolds(const std::string& organization);
    void showNow(Tab list, const std::string& key, const std::optional<SquareSale>& sale,
                 const std::optional<SquareReviewItem>& item);
    void recordFresh(Tab list, const std::string& key, std::optional<SquareSale> sale,
                     std::optional<SquareReviewItem> item);
    // The holds of an organization, current or parked; none when it has neither.
    SquareHolds* holdsOf(const std::string& organization, SquareHolds& current);
    void putBack(const std::string& organization, const SquareHolds& holds);

    // Writes and their answers (SquareSalesModelWrites.cpp).
    bool run(const std::string& key, const std::string& label, Tab list, std::optional<SquareReviewAction> action,
             std::optional<std::string> subject, SquareSentRequest request, std::optional<Hold> previous, int picker);
    QCoro::Task<> send(Access access, std::string key, Tab list, std::optional<SquareReviewAction> action,
                       SquareSentRequest request, std::optional<Hold> previous, int picker, int number,
                       std::stop_token stop);
    std::optional<Answer> finish(const Access& access, const std::string& key, const SquareSentRequest& request,
                                 const std::optional<Hold>& previous, int picker, int number,
                                 const Answer* answer, const std::exception_ptr& error);
    std::optional<Hold> endedFailure(const std::exception_ptr& error, const std::string& key, const Hold& hold,
                                     const SquareSentRequest& request, const std::optional<Hold>& previous,
                                     bool isLive, const std::shared_ptr<PlanwrightClient>& client,
                                     SquareHolds& holds);
    std::optional<Hold> endedAnswer(const Answer& answer, const std::string& key, const Hold& hold,
                                    const SquareSentRequest& request, int picker, bool isLive, SquareHolds& holds);
    void settled(const std::string& key, const Hold& hold, const SquareSentRequest& request, const Answer& answer,
                 int picker);
    void showCurrent(Tab list, const std::string& key, const std::optional<SquareWriteRefusal::Current>& current);
    std::optional<std::string> failure(const std::exception_ptr& error, const std::shared_ptr<PlanwrightClient>& client);
    static std::optional<SquareActionOutcome> outcome(const Hold& hold, const SquareSentRequest& request,
                                                      const Answer& answer);
    void announce(const SquareActionOutcome& outcome, const Hold& hold, int picker);
    static std::optional<Answer> answer(const Hold& hold, const std::string& subject, const Json* result);
    void demoClaim(const SquareSale& sale);
    void demoAct(const SquareReviewItem& item, SquareReviewAction action);

    // Following held writes (SquareSalesModelFollow.cpp).
    void resolveOperations(const Access& access);
    QCoro::Task<> resolveOperation(Access access, std::string key, SquareSentRequest request, int attempt,
                                   std::stop_token stop);
    void keepWaiting(const std::string& key, const SquareSentRequest& request, SquareOperationState state);
    void operationFailed(const std::string& key, const SquareOperationStatus& operation);
    void operationSucceeded(const std::string& key, const Hold& hold, const SquareSentRequest& request,
                            const SquareOperationStatus& operation);
    void readHealth(const Access& access);
    QCoro::Task<> healthRead(Access access, std::int64_t number, std::stop_token stop);

    SquareSalesService service_;
    // The sales answered claimed for each quote on this computer.
    QuoteSellers& sellers_;
    std::optional<SquareHoldStore> store_;
    Clock& clock_;

    bool shown_ = false;
    Tab tab_ = Tab::sales;
    std::vector<SquareSale> sales_;
    std::optional<std::string> salesNext_;
    std::optional<SquareReviewPage> review_;
    bool showResolved_ = false;
    std::optional<SquareHealth> health_;
    bool loading_ = false;
    std::optional<std::string> notice_;
    std::map<std::string, std::string> notices_;
    std::set<std::string> salesOrderUnconfirmed_;
    std::optional<ClaimDocument> claimFor_;
    // The claims on hold for quotes as last told to `sellers_`.
    std::string claimsMark_;
    std::string key_;
    bool keySeen_ = false;
    std::optional<Date> healthReadAt_;
    std::int64_t stamp_ = 0;
    std::int64_t shownStamp_ = 0;
    std::int64_t healthSeq_ = 0;
    std::int64_t healthShown_ = 0;
    std::int64_t loadToken_ = 0;
    int pickerToken_ = 0;
    std::int64_t epoch_ = 0;
    std::vector<SquareReviewItem> demoItems_;
    std::map<std::string, Hold> held_;
    bool operationsKnown_ = false;
    bool legacyKnown_ = false;
    std::optional<std::string> heldOrganization_;
    std::map<std::string, SquareHolds> parked_;
    std::set<std::string> unread_;
    int runs_ = 0;
    std::set<std::string> resolving_;
    std::map<std::string, Asked> asked_;
    std::int64_t timeline_ = 0;
    std::map<std::string, Fresh> fresh_;
    bool hadAccess_ = false;

    std::vector<ModelTask> tasks_;
    bool rowsPending_ = false;
    QTimer* healthTimer_ = nullptr;
    SquareSaleRows* saleRows_ = nullptr;
    SquareSaleRows* claimRows_ = nullptr;
    SquareReviewRows* reviewRows_ = nullptr;
    SquareReviewRows* claimItemRows_ = nullptr;
};

}  // namespace tarnel
