#pragma once

// moc cannot read the core's and the coroutine library's concepts; it needs none of their types.
#ifndef Q_MOC_RUN
#include "app/models/DomainModel.h"
#include "app/models/ModelTask.h"
#include "app/models/session/SalesOrderService.h"
#include "core/common/Clock.h"
#include "core/salesorders/SalesOrderAction.h"
#include "core/salesorders/SalesOrderPipeline.h"
#include "core/salesorders/SalesOrderView.h"
#include "core/shell/ToastKind.h"

#include <QCoroTask>
#endif
#include "app/models/salesorders/SalesOrderPipelineRow.h"
#include "app/models/salesorders/SalesOrderPipelineRows.h"
#include "app/models/salesorders/SalesOrderRun.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarnel {

class PlanwrightClient;

// Paid quotes on their way to Books sales orders, for the current sign-in and organization: the
// newest known check view of each quote opened, the pipeline, the requests running with their
// texts and each quote's last failure. Nothing is ever sent again on its own; answers of an older
// sign-in are dropped, and a rising stamp keeps an older answer from replacing a newer one. A quote
// whose held view may be out of date is read again once no request runs for it.
class SalesOrderModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model makes the one sales-order model.")
    // Bindings that call the invokables below read it first, so they are evaluated again on a change.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY changed)
    Q_PROPERTY(bool isPreview READ isPreview NOTIFY changed)
    Q_PROPERTY(QString message READ messageText NOTIFY changed)
    Q_PROPERTY(bool pipelineShown READ pipelineShown NOTIFY changed)
    Q_PROPERTY(bool loadingPipeline READ loadingPipeline NOTIFY changed)
    Q_PROPERTY(QString pipelineNotice READ pipelineNoticeText NOTIFY changed)
    Q_PROPERTY(QString pipelineQuote READ pipelineQuoteText NOTIFY changed)
    Q_PROPERTY(bool hasPipeline READ hasPipeline NOTIFY changed)
    Q_PROPERTY(QList<tarnel::SalesOrderPipelineTile> tiles READ tiles NOTIFY changed)
    Q_PROPERTY(tarnel::SalesOrderPipelineRows* rows READ rowsModel CONSTANT)

public:
    using View = SalesOrderView;
    using Result = std::optional<SalesOrderView>;

    static constexpr std::string_view findKey = "find";
    static constexpr std::string_view checking = "Checking the quote…";
    static constexpr std::string_view finding = "Finding the quote…";
    static constexpr std::string_view rechecking = "Rechecking…";
    static constexpr std::string_view acknowledging = "Acknowledging…";
    static constexpr std::string_view updating = "Updating…";
    static constexpr std::string_view savingContact = "Saving to the customer…";
    static constexpr std::string_view overriding = "Overriding…";
    static constexpr std::string_view submitting = "Submitting to Zoho Books…";
    static constexpr std::string_view unavailable = "Sales orders aren't available right now.";
    static constexpr std::string_view pastShipmentDate = "Choose an expected shipment date from today on.";
    static constexpr std::string_view notAnAmount = "Enter the shipping charge as an amount, such as 150 or 0.";

    SalesOrderModel(SalesOrderService service, Clock& clock, QObject* parent = nullptr);
    ~SalesOrderModel() override;

    // DomainModel: the session's changes reach the model through its own watch.
    void configure(const ModelContext&) override {}
    void reset() override { sync(); }
    void useDemo(const ModelContext&) override { sync(); }

    // State.
    const std::optional<SalesOrderPipeline>& pipeline() const { return pipeline_; }
    bool loadingPipeline() const { return loadingPipeline_; }
    const std::optional<std::string>& pipelineNotice() const { return pipelineNotice_; }
    bool pipelineShown() const { return pipelineShown_; }
    const std::optional<std::string>& pipelineQuote() const { return pipelineQuote_; }
    const std::map<std::string, View>& views() const { return views_; }
    const std::map<std::string, std::string>& busy() const { return busy_; }
    const std::map<std::string, std::string>& notices() const { return notices_; }
    const std::set<std::string>& reopen() const { return reopen_; }
    const std::map<std::string, std::int64_t>& keptFrom() const { return keptFrom_; }
    std::int64_t stamp() const { return stamp_; }
    std::int64_t pipelineFrom() const { return pipelineFrom_; }
    std::int64_t navigation() const { return navigation_; }

    std::optional<std::string> message() const { return service_.message(); }
    AddressSuggesterService addressService() const { return service_.addresses(); }
    // None once the contents belong to an older sign-in.
    Result view(const std::string& estimateID) const;
    bool knows(const std::string& estimateID) const;

    // Requests; each gives the newest held view of the quote after its answer, none when nothing
    // was sent, the request failed or the answer was dropped.
    QCoro::Task<Result> open(std::string estimateID);
    QCoro::Task<Result> find(std::string number);
    QCoro::Task<Result> recheck(std::string estimateID);
    QCoro::Task<Result> choose(std::string estimateID, std::vector<SalesOrderChoice> choices);
    QCoro::Task<Result> chooseShipping(std::string estimateID, std::string text);
    QCoro::Task<Result> fixContact(std::string estimateID, SalesOrderContactFix fix);
    QCoro::Task<Result> acknowledge(std::string estimateID, std::string checkID, bool acknowledged);
    QCoro::Task<Result> override(std::string estimateID, std::string checkID, std::string reason);
    QCoro::Task<Result> submit(std::string estimateID);
    // Starts one of the requests above for a view's button; nothing waits for its answer.
    void start(std::function<QCoro::Task<Result>(SalesOrderModel&)> request);
    bool isBusy(const std::string& estimateID) const { return busy_.contains(estimateID); }
    Clock& clock() const { return clock_; }

    // Navigation.
    void openSalesOrder(const View& view);
    Q_INVOKABLE void showPipeline();
    Q_INVOKABLE void loadPipeline();
    Q_INVOKABLE void closePipeline();
    Q_INVOKABLE void backToPipeline();
    void openFromPipeline(const std::string& estimateID);
    Q_INVOKABLE void openFromPipeline(const QString& estimateID) { openFromPipeline(estimateID.toStdString()); }
    // Returns once no request and no load runs, or after 200 pauses of 2 ms.
    QCoro::Task<> idle();

    // Empties everything when the session's sign-in key moved on.
    void sync();
    // Stores the view under `stamp` unless a view of a larger stamp is held; gives the held view.
    View keepIfNewer(const View& view, std::int64_t stamp);
    void keep(const View& view, std::int64_t stamp);

    // The views' reads and actions. An action starts the model's request and returns at once; what
    // comes of it is published.
    int revision() const { return revision_; }
    bool isDemo() const { return service_.isDemo(); }
    bool isPreview() const { return service_.isPreview(); }
    bool hasPipeline() const { return current() && pipeline_.has_value(); }
    QList<SalesOrderPipelineTile> tiles() const;
    SalesOrderPipelineRows* rowsModel() { return &rows_; }
    // The quote's run as its view draws it now; not valid without a check answer.
    Q_INVOKABLE tarnel::SalesOrderRun run(const QString& estimateID) const;
    Q_INVOKABLE bool hasView(const QString& estimateID) const { return view(estimateID.toStdString()).has_value(); }
    // The request running under a key (an estimate ID or "find"), and the last failure under it.
    Q_INVOKABLE QString busyText(const QString& key) const;
    Q_INVOKABLE QString noticeText(const QString& key) const;
    // The pipeline's status line of the quote; empty when no loaded pipeline lists it.
    Q_INVOKABLE QString entrySummary(const QString& estimateID) const;
    Q_INVOKABLE void check(const QString& estimateID);
    Q_INVOKABLE void recheckQuote(const QString& estimateID);
    Q_INVOKABLE void submitQuote(const QString& estimateID);
    // Trims the typed number of white space and line breaks; sends nothing when none is left.
    Q_INVOKABLE void findQuote(const QString& typed);
    Q_INVOKABLE void openSalesOrderOf(const QString& estimateID);

    QString messageText() const { return QString::fromStdString(message().value_or("")); }
    QString pipelineNoticeText() const { return QString::fromStdString(pipelineNotice_.value_or("")); }
    QString pipelineQuoteText() const { return QString::fromStdString(pipelineQuote_.value_or("")); }

Q_SIGNALS:
    void changed();
    // A finished submission, for the application's toast.
    void status(const std::string& text, ToastKind kind);
    // Asks the application to show the Books sales order with that identifier.
    void openSalesOrderRequested(const std::string& salesOrderID);

private:
    bool live(const std::string& accessKey) const { return accessKey == service_.signInKey(); }
    bool current() const { return key_ == service_.signInKey(); }
    const View* held(const std::string& estimateID) const;
    bool offers(const std::string& estimateID, const std::vector<SalesOrderCheck::Fix>& fixes) const;
    QCoro::Task<Result> run(std::string key, std::string busyText, SalesOrderAction action);
    // A job of `action` whose result no one reads.
    static QCoro::Task<> settled(QCoro::Task<Result> action);
    // What a failure of the request means beyond its sentence: a refusal's view, an override that
    // is not allowed, a submission whose outcome is unknown. Gives the quote of a view it stored.
    std::optional<std::string> failed(const std::exception_ptr& error, const SalesOrderAction& action,
                                      std::int64_t started);
    std::optional<std::string> failure(const std::exception_ptr& error, const std::shared_ptr<PlanwrightClient>& client);
    void readAgainLater(const std::string& estimateID);
    void readAgain(const std::string& estimateID);
    QCoro::Task<> loadFrom(ServerAccess access, std::int64_t started, std::map<std::string, std::int64_t> before);
    void keepTask(ModelTask task);
    void publish();
    void start(QCoro::Task<Result> (SalesOrderModel::*request)(std::string), std::string argument);

    SalesOrderService service_;
    Clock& clock_;

    std::optional<SalesOrderPipeline> pipeline_;
    bool loadingPipeline_ = false;
    std::optional<std::string> pipelineNotice_;
    bool pipelineShown_ = false;
    std::optional<std::string> pipelineQuote_;
    std::map<std::string, View> views_;
    std::map<std::string, std::string> busy_;
    std::map<std::string, std::string> notices_;

    std::string key_;
    std::int64_t stamp_ = 0;
    std::map<std::string, std::int64_t> keptFrom_;
    std::int64_t pipelineFrom_ = 0;
    std::set<std::string> reopen_;
    std::int64_t navigation_ = 0;
    int revision_ = 0;
    SalesOrderPipelineRows rows_{clock_};
    ModelTasks tasks_;
};

}  // namespace tarnel
