// The CRM deal of a new customer's quote: pipelines and campaigns synced from Zoho CRM, their
// defaults and choices, the tidied deal amount, and what of them blocks creation.
#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/QuoteModel.h"
#include "app/models/StaleGuard.h"

#include "core/common/Text.h"
#include "core/quoteediting/NewCustomerRun.h"
#include "core/quoteediting/QuoteReferenceSync.h"
#include "core/zoho/ZohoClient.h"

namespace tarnel {
namespace {

// The synced pipeline a form's choice names: by ID when it has one, else by its pipeline text.
std::optional<CRMPipeline> boundPipeline(const std::vector<CRMPipeline>& pipelines, const NewCustomerQuoteForm& form)
{
    // The count runs through the whole list instead of stopping at the first hit, because a second
    // match makes the choice ambiguous. If two pipelines of different layouts both have the text
    // "Standard" and the form has no ID, matches ends at 2 and the result is empty.
    std::optional<CRMPipeline> found;
    int matches = 0;
    const std::string text = text::trimmed(form.pipeline);
    for (const CRMPipeline& pipeline : pipelines) {
        // A form with an ID is matched on the ID alone, so a pipeline renamed in the CRM is still
        // found, and an ID that has gone is not replaced by a pipeline that happens to share the
        // text.
        if (form.pipelineID ? pipeline.id == *form.pipelineID : pipeline.actualValue == text) {
            ++matches;
            found = pipeline;
        }
    }
    return matches == 1 ? found : std::nullopt;
}

}  // namespace

// Gate for changes to pipeline and campaign. It closes once the progress is marked converted, and
// also while a step is pending. retryCheckedNewCustomerStep clears the pending step, which opens
// it again for a quote that is not converted.
bool QuoteModel::dealChoicesOpen() const
{
    return !newCustomerProgress_.converted && !newCustomerProgress_.pendingStep;
}

void QuoteModel::syncCRMPipelines(bool force)
{
    if (isDemo_ || isCreating_ || isSyncingPipelines_ || !client_) return;
    // The due check receives both the last attempt and the last success. The attempt time is
    // stored below before the outcome is known, so a failed read counts as an attempt too.
    if (!referencesync::pipelineSyncIsDue(force, clock_->now(), lastPipelineAttempt_, pipelinesSyncedAt_)) return;
    isSyncingPipelines_ = true;
    pipelineSyncError_.reset();
    lastPipelineAttempt_ = clock_->now();
    Q_EMIT quoteChanged();
    pipelineTask_ = ModelTask::start([&](std::stop_token stop) { return readPipelines(stop); });
}

// Reads pipelines first and campaigns second, applying each result as it arrives. A failure of the
// first is kept as a sentence for the form and does not prevent the second read. The client is
// held in a local shared pointer, so it outlives the thread pool calls even if the model lets go
// of it.
QCoro::Task<> QuoteModel::readPipelines(std::stop_token stop)
{
    const StaleGuard<QuoteModel> guard(this, stop);
    std::shared_ptr<ZohoClient> client = client_;
    std::optional<std::vector<CRMPipeline>> pipelines;
    std::optional<std::vector<CRMCampaign>> campaigns;
    std::optional<std::string> pipelineFailure;
    std::optional<std::string> campaignFailure;
    auto pipelinesCall = startOnThreadPool([client, stop] { return client->crmPipelines(stop); });
    auto pipelinesGot = co_await pipelinesCall;
    // An outdated read leaves without touching the model, the syncing flag included. replaceDraft,
    // which changes the generation and cancels this task, resets that flag itself. A read that was
    // merely stopped clears it a few lines below.
    if (guard.outdated()) co_return;
    if (auto failure = blocking::failure(pipelinesGot))
        pipelineFailure = Failures::sentence(failure);
    else
        pipelines = std::move(blocking::value(pipelinesGot));
    if (guard.stopped()) {
        guard->isSyncingPipelines_ = false;
        co_return;
    }
    if (pipelines) {
        guard->crmPipelines_ = *pipelines;
        guard->pipelinesSyncedAt_ = guard->clock_->now();
        // Undo must not bring back a pipeline the CRM no longer has. The callback fits an undo
        // state to the fresh list: a vanished ID is dropped while its text stays, and a known ID
        // takes over the current text and layout. States without an ID are left alone.
        guard->endUndoIfStepsChange([&pipelines](QuoteUndoState& state) {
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
            // Rebinding needs exactly one match. It gives an ID and layout to a form that so far
            // held just the pipeline's text, and refreshes both text and layout for a form that
            // already had the ID.
            if (boundPipeline(guard->crmPipelines_, guard->newCustomerForm_) && !guard->isCreating_ &&
                !guard->isLoadingQuote_) {
                const std::vector<CRMPipeline> synced = guard->crmPipelines_;
                guard->absorbFormUpdate(true, [&synced](NewCustomerQuoteForm& form) {
                    // The lookup is repeated on the form handed in instead of reusing the match
                    // found outside, so a form with another choice is bound to its own pipeline or
                    // left unchanged.
                    if (auto pipeline = boundPipeline(synced, form)) {
                        form.pipelineID = pipeline->id;
                        form.pipeline = pipeline->actualValue;
                        form.pipelineLayoutID = pipeline->layoutID;
                    }
                });
            }
            // Must follow the rebinding and the setting of pipelinesSyncedAt_: the default is
            // refused before a first successful sync, and a form that was just bound no longer
            // counts as empty.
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
    // Unlike the pipelines, a campaign result that arrives after a stop is dropped here, but
    // control still falls through to the end, where the syncing flag is cleared.
    if (campaigns && !stop.stop_requested()) {
        guard->crmCampaigns_ = *campaigns;
        guard->campaignSyncError_.reset();
        guard->campaignsLoaded_ = true;
        guard->endUndoIfStepsChange([&campaigns](QuoteUndoState& state) {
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
        // The name of a campaign already picked is brought up to date before the default is tried,
        // which acts just on forms where no choice has been made.
        guard->refreshCampaignName();
        guard->selectDefaultCampaignIfNeeded();
    } else if (campaignFailure && !stop.stop_requested()) {
        guard->campaignSyncError_ = campaignFailure;
        guard->campaignsLoaded_ = false;
    }
    guard->isSyncingPipelines_ = false;
    Q_EMIT guard->quoteChanged();
}

// Picks the first synced pipeline, and just for a form that is blank in ID, layout and text. Text
// without an ID also counts as a choice, so a pipeline that could not be bound is not silently
// swapped for the default.
void QuoteModel::selectDefaultPipelineIfNeeded()
{
    const NewCustomerQuoteForm& form = newCustomerForm_;
    if (!isNewCustomer_ || !pipelinesSyncedAt_ || pipelineSyncError_ || form.pipelineID || form.pipelineLayoutID ||
        !text::trimmed(form.pipeline).empty() || crmPipelines_.empty() || isCreating_ || isLoadingQuote_ ||
        !dealChoicesOpen())
        return;
    const CRMPipeline first = crmPipelines_.front();
    absorbFormUpdate(true, [&first](NewCustomerQuoteForm& edited) {
        // The blank test is made again inside the callback because it judges the form being edited
        // there, not the current form tested above.
        if (edited.pipelineID || edited.pipelineLayoutID || !text::trimmed(edited.pipeline).empty()) return;
        edited.pipelineID = first.id;
        edited.pipeline = first.actualValue;
        edited.pipelineLayoutID = first.layoutID;
    });
}

void QuoteModel::refreshCampaignName()
{
    if (!dealChoicesOpen() || !newCustomerForm_.campaignID) return;
    const std::string id = *newCustomerForm_.campaignID;
    auto found = std::find_if(crmCampaigns_.begin(), crmCampaigns_.end(),
                              [&id](const CRMCampaign& campaign) { return campaign.id == id; });
    if (found == crmCampaigns_.end() || newCustomerForm_.campaignName == found->name) return;
    const CRMCampaign campaign = *found;
    absorbFormUpdate(false, [&campaign](NewCustomerQuoteForm& form) {
        if (form.campaignID == campaign.id) form.campaignName = campaign.name;
    });
    NewCustomerQuoteProgress progress = newCustomerProgress_;
    // A changed campaign clears the stored closing date, here as in the default and manual
    // selection. The checkpoint is then saved if work has started, so that the saved copy agrees
    // with the form.
    progress.closingDate.reset();
    setNewCustomerProgress(std::move(progress));
    if (newCustomerStarted()) saveNewCustomerCheckpoint();
}

void QuoteModel::selectDefaultCampaignIfNeeded()
{
    // campaignChosen may be true with no campaign ID, which means that the user wanted none.
    // Testing this flag instead of the ID keeps the default from overruling that decision.
    if (!isNewCustomer_ || newCustomerForm_.campaignChosen == true || !dealChoicesOpen()) return;
    const auto campaign = CRMCampaign::defaultCampaign(crmCampaigns_);
    if (!campaign) return;
    absorbFormUpdate(false, [&campaign](NewCustomerQuoteForm& form) {
        if (form.campaignChosen == true) return;
        form.campaignID = campaign->id;
        form.campaignName = campaign->name;
        form.campaignChosen = true;
    });
    NewCustomerQuoteProgress progress = newCustomerProgress_;
    progress.closingDate.reset();
    setNewCustomerProgress(std::move(progress));
    if (newCustomerStarted()) saveNewCustomerCheckpoint();
}

std::string QuoteModel::selectedPipelineID() const { return newCustomerForm_.pipelineID.value_or(""); }

void QuoteModel::selectPipeline(const std::string& id)
{
    if (isCreating_ || isLoadingQuote_ || !dealChoicesOpen()) return;
    auto found = std::find_if(crmPipelines_.begin(), crmPipelines_.end(),
                              [&id](const CRMPipeline& pipeline) { return pipeline.id == id; });
    NewCustomerQuoteForm form = newCustomerForm_;
    // An ID that is not in the list clears the choice: ID, text and layout are emptied together.
    // The local form gathers the changes, so the last of the three calls passes on all of them.
    form.pipelineID = found != crmPipelines_.end() ? std::optional(found->id) : std::nullopt;
    setNewCustomerForm(form);
    form.pipeline = found != crmPipelines_.end() ? found->actualValue : "";
    setNewCustomerForm(form);
    form.pipelineLayoutID = found != crmPipelines_.end() ? std::optional(found->layoutID) : std::nullopt;
    setNewCustomerForm(form);
    markEdited();
}

// Tells three states apart for the picker: a chosen campaign gives its ID, a deliberate "none"
// gives an empty string, and an undecided form without an ID gives the campaignNotChosen marker.
std::string QuoteModel::selectedCampaignID() const
{
    if (newCustomerForm_.campaignChosen == true) return newCustomerForm_.campaignID.value_or("");
    return newCustomerForm_.campaignID.value_or(std::string(campaignNotChosen));
}

void QuoteModel::selectCampaign(const std::string& id)
{
    // The marker stands for the undecided state, so picking it changes nothing. An empty string,
    // in contrast, goes on and records "none" as a choice.
    if (id == campaignNotChosen) return;
    if (isCreating_ || isLoadingQuote_ || !dealChoicesOpen()) return;
    auto found = std::find_if(crmCampaigns_.begin(), crmCampaigns_.end(),
                              [&id](const CRMCampaign& campaign) { return !id.empty() && campaign.id == id; });
    NewCustomerQuoteForm form = newCustomerForm_;
    form.campaignID = found != crmCampaigns_.end() ? std::optional(found->id) : std::nullopt;
    setNewCustomerForm(form);
    form.campaignName = found != crmCampaigns_.end() ? std::optional(found->name) : std::nullopt;
    setNewCustomerForm(form);
    form.campaignChosen = true;
    setNewCustomerForm(form);
    NewCustomerQuoteProgress progress = newCustomerProgress_;
    progress.closingDate.reset();
    setNewCustomerProgress(std::move(progress));
    markEdited();
}

// Tidies the typed amount when editing ends. It stays out once a lead is recorded or a step is
// pending, and text that yields no tidied amount is left as typed.
void QuoteModel::finishEditingDealAmount()
{
    if (!canEditDraft() || newCustomerProgress_.lead || newCustomerProgress_.pendingStep) return;
    const auto tidied = tidiedDealAmount(newCustomerForm_);
    if (!tidied) return;
    NewCustomerQuoteForm form = newCustomerForm_;
    form.amount = *tidied;
    setNewCustomerForm(std::move(form));
}

}  // namespace tarnel
