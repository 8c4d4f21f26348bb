#pragma once

#include "app/models/Generation.h"
#include "app/models/ModelTask.h"
#include "core/common/Clock.h"
#include "core/quotecustomer/CRMDealOptions.h"
#include "core/quoteediting/QuoteUndoState.h"
#include "core/storage/NewCustomerQuoteSnapshot.h"
#include "core/zoho/CRMCampaign.h"
#include "core/zoho/CRMPipeline.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class ZohoClient;
namespace testing {
class QuoteModelTests;
class QuoteCustomerViewTests;
}

// The CRM deal of a new customer's quote: pipelines and campaigns synced from Zoho CRM, their
// defaults and the staff's choices, the tidied deal amount, and what of them blocks creation. Part of
// the quote model, whose new-customer form it changes only through `Quote`.
class QuoteCRMChoices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The CRM choices belong to the quote.")
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY changed)
    Q_PROPERTY(QString selectedPipelineID READ selectedPipelineIDValue NOTIFY changed)
    Q_PROPERTY(QString selectedCampaignID READ selectedCampaignIDValue NOTIFY changed)
public:
    static constexpr std::string_view campaignNotChosen = choiceoptions::campaignNotChosen;

    // What the CRM choices may read and change of their quote.
    struct Quote {
        std::function<Generation()> generation;
        // CRM may be read now: signed in, not the demo, and no creation under way.
        std::function<bool()> canSync;
        std::function<std::shared_ptr<ZohoClient>()> client;
        std::function<bool()> isNewCustomer;
        std::function<const NewCustomerQuoteForm&()> form;
        std::function<const NewCustomerQuoteProgress&()> progress;
        // A creation or a quote load holds the quote.
        std::function<bool()> isHeld;
        std::function<bool()> canEditDraft;
        std::function<void(NewCustomerQuoteForm)> setForm;
        // A change of the form the staff did not make.
        std::function<void(bool marksEdited, const std::function<void(NewCustomerQuoteForm&)>&)> absorbFormUpdate;
        std::function<void(const std::function<void(QuoteUndoState&)>&)> endUndoIfStepsChange;
        std::function<void()> markEdited;
        // The deal's closing date follows the campaign: a changed campaign works it out anew.
        std::function<void()> clearClosingDate;
        // Keeps the new-customer checkpoint up to date once the run has started.
        std::function<void()> keepCheckpoint;
        // Announces a change of the quote.
        std::function<void()> changed;
    };

    QuoteCRMChoices(Quote quote, Clock& clock, QObject* parent = nullptr);
    ~QuoteCRMChoices() override;

    // Reads the pipelines and campaigns when due, or at once when forced.
    void sync(bool force);
    // Stops the sync under way; its answers are dropped.
    void cancel();
    // Stops the sync under way and says no sync runs.
    void stop();
    // Forgets what was synced, and when it was tried.
    void forget();

    void selectDefaultPipelineIfNeeded();
    void refreshCampaignName();
    void selectDefaultCampaignIfNeeded();
    std::string selectedPipelineID() const;
    void selectPipeline(const std::string& id);
    std::string selectedCampaignID() const;
    void selectCampaign(const std::string& id);
    void finishEditingDealAmount();
    std::optional<std::string> pipelineSelectionBlocker() const;
    std::optional<std::string> campaignSelectionBlocker() const;

    const std::vector<CRMPipeline>& pipelines() const { return pipelines_; }
    const std::vector<CRMCampaign>& campaigns() const { return campaigns_; }
    const std::optional<std::string>& pipelineSyncError() const { return pipelineSyncError_; }
    const std::optional<std::string>& campaignSyncError() const { return campaignSyncError_; }
    bool campaignsLoaded() const { return campaignsLoaded_; }
    const std::optional<Date>& pipelinesSyncedAt() const { return pipelinesSyncedAt_; }
    bool isSyncing() const { return isSyncing_; }
    // The sync under way, for those that wait for it.
    std::optional<ModelTask> runningTask() const { return isSyncing_ ? task_ : std::nullopt; }
    Generation generation() const { return quote_.generation(); }

Q_SIGNALS:
    void changed();

private:
    friend class testing::QuoteModelTests;
    friend class testing::QuoteCustomerViewTests;

    QString selectedPipelineIDValue() const { return QString::fromStdString(selectedPipelineID()); }
    QString selectedCampaignIDValue() const { return QString::fromStdString(selectedCampaignID()); }
    // The pipeline and campaign may still change: the lead is not converted and no step is pending.
    bool dealChoicesOpen() const;
    QCoro::Task<> read(std::stop_token stop);

    Quote quote_;
    Clock* clock_;
    std::vector<CRMPipeline> pipelines_;
    bool isSyncing_ = false;
    std::optional<std::string> pipelineSyncError_;
    std::optional<Date> pipelinesSyncedAt_;
    std::vector<CRMCampaign> campaigns_;
    std::optional<std::string> campaignSyncError_;
    bool campaignsLoaded_ = false;
    std::optional<Date> lastAttempt_;  // none: the distant past
    std::optional<ModelTask> task_;
};

}  // namespace tarnel
