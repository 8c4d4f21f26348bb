/*
 * Keeps the pipelines and campaigns read from Zoho CRM and fits the new-customer form to them.
 * sync() starts the coroutine read(), which fetches pipelines and then campaigns on the thread
 * pool. It applies each answer in turn, first to the undo states, then to the current form, and
 * last as a default where nothing is chosen. The form stays with the quote and is reached through
 * the callbacks in quote_, while the lists, errors and sync times are held here. The blockers
 * compare the form with those lists before a deal is created.
 */
#include "app/models/quote/QuoteCRMChoices.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"

#include "core/common/Text.h"
#include "core/quoteediting/NewCustomerRun.h"
#include "core/quoteediting/QuoteReferenceSync.h"
#include "core/zoho/ZohoClient.h"

#include <algorithm>

namespace tarnel {
namespace {

// The synced pipeline a form's choice names: by ID when it has one, else by its pipeline text.
std::optional<CRMPipeline> boundPipeline(const std::vector<CRMPipeline>& pipelines, const NewCustomerQuoteForm& form)
{
    // Matches are counted rather than the first one taken, because a choice has to name exactly
    // one pipeline. For a form without an ID, two pipelines that share its text give matches == 2
    // and so no binding.
    std::optional<CRMPipeline> found;
    int matches = 0;
    const std::string text = text::trimmed(form.pipeline);
    for (const CRMPipeline& pipeline : pipelines) {
        if (form.pipelineID ? pipeline.id == *form.pipelineID : pipeline.actualValue == text) {
            ++matches;
            found = pipeline;
        }
    }
    return matches == 1 ? found : std::nullopt;
}

}  // namespace

QuoteCRMChoices::QuoteCRMChoices(Quote quote, Clock& clock, QObject* parent)
    : QObject(parent), quote_(std::move(quote)), clock_(&clock)
{
}

QuoteCRMChoices::~QuoteCRMChoices() { cancelTask(task_); }

void QuoteCRMChoices::cancel() { cancelTask(task_); }

// Unlike cancel(), this clears the flag at once instead of leaving it to read(): while it is set,
// sync() refuses to start and pipelineSelectionBlocker() asks to wait.
void QuoteCRMChoices::stop()
{
    cancelTask(task_);
    isSyncing_ = false;
}

// With both times gone, pipelineSyncIsDue() has no earlier sync or attempt to go by. The flag and
// the task are left alone, so this does not end a running sync.
void QuoteCRMChoices::forget()
{
    pipelines_.clear();
    pipelineSyncError_.reset();
    pipelinesSyncedAt_.reset();
    campaigns_.clear();
    campaignSyncError_.reset();
    campaignsLoaded_ = false;
    lastAttempt_.reset();
}

bool QuoteCRMChoices::dealChoicesOpen() const
{
    const NewCustomerQuoteProgress& progress = quote_.progress();
    return !progress.converted && !progress.pendingStep;
}

void QuoteCRMChoices::sync(bool force)
{
    if (isSyncing_ || !quote_.canSync()) return;
    if (!referencesync::pipelineSyncIsDue(force, clock_->now(), lastAttempt_, pipelinesSyncedAt_)) return;
    isSyncing_ = true;
    pipelineSyncError_.reset();
    // Noted at the start, so a read that fails still counts as an attempt when the next unforced
    // sync is weighed.
    lastAttempt_ = clock_->now();
    quote_.changed();
    task_ = ModelTask::start([&](std::stop_token stop) { return read(stop); });
}

// The two reads are independent: when the pipelines fail, the campaigns are still fetched. A
// failure sets only its own error sentence and leaves the list from the last good read in place.
QCoro::Task<> QuoteCRMChoices::read(std::stop_token stop)
{
    const StaleGuard<QuoteCRMChoices> guard(this, stop);
    std::shared_ptr<ZohoClient> client = quote_.client();
    std::optional<std::vector<CRMPipeline>> pipelines;
    std::optional<std::vector<CRMCampaign>> campaigns;
    std::optional<std::string> pipelineFailure;
    std::optional<std::string> campaignFailure;
    // The lambda holds its own share of the client, so the blocking call can finish on the pool
    // thread even if this object is gone by then.
    auto pipelinesCall = startOnThreadPool([client, stop] { return client->crmPipelines(stop); });
    auto pipelinesGot = co_await pipelinesCall;
    // The guard is asked after each wait, before any member is touched. An outdated read leaves
    // without a trace, whereas a stopped one below first clears the flag so that sync() can start
    // again.
    if (guard.outdated()) co_return;
    if (auto failure = blocking::failure(pipelinesGot))
        pipelineFailure = Failures::sentence(failure);
    else
        pipelines = std::move(blocking::value(pipelinesGot));
    if (guard.stopped()) {
        guard->isSyncing_ = false;
        co_return;
    }
    if (pipelines) {
        guard->pipelines_ = *pipelines;
        guard->pipelinesSyncedAt_ = guard->clock_->now();
        // An ID missing from the new list is dropped while its text and layout stay. A known ID
        // takes the pipeline's present values: if the pipeline was renamed from "Sales" to
        // "Retail", undoing brings back "Retail".
        guard->quote_.endUndoIfStepsChange([&pipelines](QuoteUndoState& state) {
            NewCustomerQuoteForm& form = state.newCustomerForm;
            if (!form.pipelineID) return;
            auto found = std::find_if(pipelines->begin(), pipelines->end(),
                                      [&form](const CRMPipeline& pipeline) { return pipeline.id == *form.pipelineID; });
            if (found == pipelines->end()) {
                form.pipelineID.reset();
            } else if (form.pipelineLayoutID != found->layoutID || form.pipeline != found->actualValue) {
                form.pipeline = found->actualValue;
                form.pipelineLayoutID = found->layoutID;
            }
        });
        if (guard->dealChoicesOpen()) {
            // Binding is tried here first, so the quote is not touched when nothing matches, and
            // again inside on the form being edited. A form with just a text gains the ID and
            // layout of the one pipeline that has that text.
            if (boundPipeline(guard->pipelines_, guard->quote_.form()) && !guard->quote_.isHeld()) {
                const std::vector<CRMPipeline> synced = guard->pipelines_;
                guard->quote_.absorbFormUpdate(true, [&synced](NewCustomerQuoteForm& form) {
                    if (auto pipeline = boundPipeline(synced, form)) {
                        form.pipelineID = pipeline->id;
                        form.pipeline = pipeline->actualValue;
                        form.pipelineLayoutID = pipeline->layoutID;
                    }
                });
            }
            guard->selectDefaultPipelineIfNeeded();
        }
    } else if (pipelineFailure) {
        guard->pipelineSyncError_ = pipelineFailure;
    }
    auto campaignsCall = startOnThreadPool([client, stop] { return client->crmCampaigns(stop); });
    auto campaignsGot = co_await campaignsCall;
    if (guard.outdated()) co_return;
    if (auto failure = blocking::failure(campaignsGot))
        campaignFailure = Failures::sentence(failure);
    else
        campaigns = std::move(blocking::value(campaignsGot));
    // After a stop request both the answer and the failure are dropped, but the lines below still
    // clear the flag and announce the end of the sync.
    if (campaigns && !stop.stop_requested()) {
        guard->campaigns_ = *campaigns;
        guard->campaignSyncError_.reset();
        guard->campaignsLoaded_ = true;
        guard->quote_.endUndoIfStepsChange([&campaigns](QuoteUndoState& state) {
            NewCustomerQuoteForm& form = state.newCustomerForm;
            if (!form.campaignID) return;
            auto found = std::find_if(campaigns->begin(), campaigns->end(),
                                      [&form](const CRMCampaign& campaign) { return campaign.id == *form.campaignID; });
            if (found == campaigns->end()) {
                form.campaignID.reset();
            } else {
                form.campaignName = found->name;
            }
        });
        guard->refreshCampaignName();
        guard->selectDefaultCampaignIfNeeded();
    } else if (campaignFailure && !stop.stop_requested()) {
        guard->campaignSyncError_ = campaignFailure;
        // This keeps campaignSelectionBlocker() from judging the saved campaign against a list
        // that could not be refreshed.
        guard->campaignsLoaded_ = false;
    }
    guard->isSyncing_ = false;
    guard->quote_.changed();
}

void QuoteCRMChoices::selectDefaultPipelineIfNeeded()
{
    const NewCustomerQuoteForm& form = quote_.form();
    // Any remnant of a choice rules out the default. A form that lost its pipeline ID but kept the
    // text is therefore not moved silently to the first pipeline.
    if (!quote_.isNewCustomer() || !pipelinesSyncedAt_ || pipelineSyncError_ || form.pipelineID ||
        form.pipelineLayoutID || !text::trimmed(form.pipeline).empty() || pipelines_.empty() || quote_.isHeld() ||
        !dealChoicesOpen())
        return;
    const CRMPipeline first = pipelines_.front();
    quote_.absorbFormUpdate(true, [&first](NewCustomerQuoteForm& edited) {
        if (edited.pipelineID || edited.pipelineLayoutID || !text::trimmed(edited.pipeline).empty()) return;
        edited.pipelineID = first.id;
        edited.pipeline = first.actualValue;
        edited.pipelineLayoutID = first.layoutID;
    });
}

// Acts only when the saved ID is still listed under a different name. The update is not marked as
// an edit, but the closing date is cleared and the checkpoint kept, as for a new campaign.
void QuoteCRMChoices::refreshCampaignName()
{
    const NewCustomerQuoteForm& form = quote_.form();
    if (!dealChoicesOpen() || !form.campaignID) return;
    const std::string id = *form.campaignID;
    auto found = std::find_if(campaigns_.begin(), campaigns_.end(),
                              [&id](const CRMCampaign& campaign) { return campaign.id == id; });
    if (found == campaigns_.end() || form.campaignName == found->name) return;
    const CRMCampaign campaign = *found;
    quote_.absorbFormUpdate(false, [&campaign](NewCustomerQuoteForm& edited) {
        if (edited.campaignID == campaign.id) edited.campaignName = campaign.name;
    });
    quote_.clearClosingDate();
    quote_.keepCheckpoint();
}

void QuoteCRMChoices::selectDefaultCampaignIfNeeded()
{
    if (!quote_.isNewCustomer() || quote_.form().campaignChosen == true || !dealChoicesOpen()) return;
    const auto campaign = CRMCampaign::defaultCampaign(campaigns_);
    if (!campaign) return;
    quote_.absorbFormUpdate(false, [&campaign](NewCustomerQuoteForm& form) {
        if (form.campaignChosen == true) return;
        form.campaignID = campaign->id;
        form.campaignName = campaign->name;
        // Setting the flag with the default makes it a one-time pick: later syncs return early and
        // leave the campaign as it is.
        form.campaignChosen = true;
    });
    quote_.clearClosingDate();
    quote_.keepCheckpoint();
}

std::string QuoteCRMChoices::selectedPipelineID() const { return quote_.form().pipelineID.value_or(""); }

void QuoteCRMChoices::selectPipeline(const std::string& id)
{
    if (quote_.isHeld() || !dealChoicesOpen()) return;
    auto found = std::find_if(pipelines_.begin(), pipelines_.end(),
                              [&id](const CRMPipeline& pipeline) { return pipeline.id == id; });
    NewCustomerQuoteForm form = quote_.form();
    // An ID that is not in the list, the empty one included, clears the choice: no ID, an empty
    // text and no layout. The form is handed over after each field, so setForm() sees the steps in
    // between, and markEdited() follows the last.
    form.pipelineID = found != pipelines_.end() ? std::optional(found->id) : std::nullopt;
    quote_.setForm(form);
    form.pipeline = found != pipelines_.end() ? found->actualValue : "";
    quote_.setForm(form);
    form.pipelineLayoutID = found != pipelines_.end() ? std::optional(found->layoutID) : std::nullopt;
    quote_.setForm(form);
    quote_.markEdited();
}

// A settled choice without a campaign gives "", which stands for None, while an unsettled one
// gives campaignNotChosen. An ID that is present is returned in both cases.
std::string QuoteCRMChoices::selectedCampaignID() const
{
    const NewCustomerQuoteForm& form = quote_.form();
    if (form.campaignChosen == true) return form.campaignID.value_or("");
    return form.campaignID.value_or(std::string(campaignNotChosen));
}

void QuoteCRMChoices::selectCampaign(const std::string& id)
{
    if (id == campaignNotChosen) return;
    if (quote_.isHeld() || !dealChoicesOpen()) return;
    auto found = std::find_if(campaigns_.begin(), campaigns_.end(),
                              [&id](const CRMCampaign& campaign) { return !id.empty() && campaign.id == id; });
    // An empty or unknown ID stores None, with neither ID nor name. campaignChosen still becomes
    // true, so the next sync does not put the default campaign back.
    NewCustomerQuoteForm form = quote_.form();
    form.campaignID = found != campaigns_.end() ? std::optional(found->id) : std::nullopt;
    quote_.setForm(form);
    form.campaignName = found != campaigns_.end() ? std::optional(found->name) : std::nullopt;
    quote_.setForm(form);
    form.campaignChosen = true;
    quote_.setForm(form);
    quote_.clearClosingDate();
    quote_.markEdited();
}

void QuoteCRMChoices::finishEditingDealAmount()
{
    const NewCustomerQuoteProgress& progress = quote_.progress();
    // The amount is left alone once a lead exists or a step is pending.
    if (!quote_.canEditDraft() || progress.lead || progress.pendingStep) return;
    const auto tidied = tidiedDealAmount(quote_.form());
    if (!tidied) return;
    NewCustomerQuoteForm form = quote_.form();
    form.amount = *tidied;
    quote_.setForm(std::move(form));
}

// The order matters: a running sync, a failed one and one never done are reported before the lists
// are consulted, since until then the lists cannot tell whether the choice still exists.
std::optional<std::string> QuoteCRMChoices::pipelineSelectionBlocker() const
{
    const NewCustomerQuoteForm& form = quote_.form();
    if (isSyncing_) return "Wait for CRM pipelines to finish syncing.";
    if (pipelineSyncError_) return pipelineSyncError_;
    if (!pipelinesSyncedAt_) return "Sync CRM pipelines before creating a deal.";
    if (pipelines_.empty()) {
        // With no pipelines in CRM, a deal without one may go ahead; just a leftover text blocks.
        if (form.pipeline.empty()) return std::nullopt;
        return "The saved pipeline is no longer available. Clear the pipeline selection before continuing.";
    }
    const std::string chosen = form.pipelineID.value_or("");
    auto pipeline = std::find_if(pipelines_.begin(), pipelines_.end(),
                                 [&chosen](const CRMPipeline& candidate) { return candidate.id == chosen; });
    // The ID alone is not enough: text and layout must match the synced pipeline too, so a choice
    // that has fallen out of step has to be made again.
    if (pipeline == pipelines_.end() || pipeline->actualValue != form.pipeline ||
        form.pipelineLayoutID != pipeline->layoutID)
        return "Choose an available CRM pipeline for the new deal.";
    return std::nullopt;
}

std::optional<std::string> QuoteCRMChoices::campaignSelectionBlocker() const
{
    const auto& chosen = quote_.form().campaignID;
    // Having no campaign is allowed, and without a loaded list nothing can be said against the
    // saved one.
    if (!chosen || !campaignsLoaded_) return std::nullopt;
    const bool known = std::any_of(campaigns_.begin(), campaigns_.end(),
                                   [&chosen](const CRMCampaign& campaign) { return campaign.id == *chosen; });
    if (known) return std::nullopt;
    return "The saved campaign source is no longer in Zoho CRM. Choose another, or None.";
}

}  // namespace tarnel

#include "moc_QuoteCRMChoices.cpp"
