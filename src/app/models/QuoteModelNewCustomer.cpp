// A quote for a customer who is not in Zoho yet: the form, the progress of its Zoho steps and the
// recovery checkpoint, which is never deleted while it may be the only trace of Zoho records.
#include "app/models/QuoteModel.h"

#include "core/common/Format.h"
#include "core/common/TarnelError.h"
#include "core/quoteediting/NewCustomerRun.h"

namespace tarnel {

// Gathers what is needed to resume the quote. Without an organization its ID is left empty, which
// is why saveNewCustomerCheckpoint demands both organizations before storing a snapshot.
NewCustomerQuoteSnapshot QuoteModel::newCustomerSnapshot() const
{
    return NewCustomerQuoteSnapshot{booksOrganization_ ? booksOrganization_->id : "",
                                    inventoryOrganization_ ? inventoryOrganization_->id : "",
                                    region_,
                                    newCustomerForm_,
                                    newCustomerProgress_,
                                    draft_,
                                    pendingCustomerTaxDefaultsForID_,
                                    invalidatedTaxSelection_,
                                    usesDefaultTax_,
                                    preservesImportedChoices_,
                                    preservedRateLineIDs_,
                                    sheet_};
}

// Returns the model to a quote without a new customer. It discards the progress in memory, so
// replaceDraft calls it just after the checkpoint has been cleared or set aside.
void QuoteModel::leaveNewCustomerWorkflow()
{
    isNewCustomer_ = false;
    setNewCustomerForm(NewCustomerQuoteForm{});
    setNewCustomerProgress(NewCustomerQuoteProgress{});
    workflowStatus_.reset();
    sourceCustomerPhone_.clear();
    shipping_->resetCalculator();
}

void QuoteModel::saveNewCustomerCheckpoint()
{
    if (!booksOrganization_ || !inventoryOrganization_)
        throw TarnelError("Connect your Zoho organization before continuing.");
    // The storage hooks are optional: without one, nothing is stored and no error is raised.
    if (storage_.saveCheckpoint) storage_.saveCheckpoint(newCustomerSnapshot());
}

// Returns true when the caller may replace the quote. False means that the deletion or setting
// aside failed, or that a question now waits for the user; either way the caller must leave the
// quote alone.
bool QuoteModel::clearNewCustomerCheckpoint()
{
    setAsideNote_.clear();
    // Checkpoints are found by both organization IDs and the region, so without the organizations
    // there is nothing to look up.
    if (!booksOrganization_ || !inventoryOrganization_) return true;
    const std::string& booksID = booksOrganization_->id;
    const std::string& inventoryID = inventoryOrganization_->id;
    NewCustomerQuoteProgress recorded = newCustomerProgress_;
    // The stored checkpoint is consulted when memory shows no possible Zoho records, since the
    // disk may hold progress that this session has not loaded. The cautious answer of the two
    // decides.
    if (!recorded.mayHaveZohoRecords() && storage_.loadCheckpoint)
        if (auto stored = storage_.loadCheckpoint(booksID, inventoryID, region_)) recorded = stored->progress;
    if (!recorded.mayHaveZohoRecords()) {
        try {
            if (storage_.clearCheckpoint) storage_.clearCheckpoint(booksID, inventoryID, region_);
            return true;
        } catch (const std::exception&) {
            report("The saved quote could not be cleared on this computer. Check folder permissions and try again.");
            return false;
        }
    }
    // The checkpoint may be the only record of what Zoho holds: ask, then set it aside, never delete it.
    if (!checkpointSetAsideConfirmed_) {
        checkpointQuestion_ =
            "This new customer's quote may already have records in Zoho: " + recorded.recordedRecords() +
            ". Its saved record will be set aside on this computer, not deleted. Confirm to go on, "
            "or keep the quote.";
        report(*checkpointQuestion_);
        Q_EMIT quoteChanged();
        return false;
    }
    // The consent is spent before the attempt and covers one setting aside; if that fails, the
    // user is asked again.
    checkpointSetAsideConfirmed_ = false;
    checkpointQuestion_.reset();
    std::optional<std::string> name;
    try {
        if (storage_.setAsideCheckpoint) name = storage_.setAsideCheckpoint(booksID, inventoryID, region_);
    } catch (const std::exception&) {
        report("The saved quote could not be set aside on this computer. Check folder permissions and try again.");
        return false;
    }
    setAsideNote_ = (name ? "The saved new-customer quote was set aside on this computer as “" + *name + "”. " : "") +
                    "These records remain in Zoho: " + recorded.recordedRecords() + ".";
    if (onStatus) onStatus(setAsideNote_);
    return true;
}

// Adds the note to one message and then forgets it, so it is not repeated in later ones.
std::string QuoteModel::withSetAsideNote(std::string text)
{
    if (setAsideNote_.empty()) return text;
    text += " " + setAsideNote_;
    setAsideNote_.clear();
    return text;
}

void QuoteModel::confirmCheckpointSetAside()
{
    if (!checkpointQuestion_) return;
    checkpointSetAsideConfirmed_ = true;
    checkpointQuestion_.reset();
    // The retry is moved out and the member emptied before it runs, because the repeated action
    // may store a new checkpointRetry_, as changeToNewCustomer does. Run in place, the function
    // would overwrite itself while executing.
    auto retry = std::move(checkpointRetry_);
    checkpointRetry_ = nullptr;
    if (retry) {
        retry();
        // Consent that the retry did not use is withdrawn, so a later replacement asks afresh.
        // Without a stored retry it stays set for the action that the user repeats by hand.
        checkpointSetAsideConfirmed_ = false;
    } else {
        setNotice("Confirmed. Do it again to set the saved quote aside.");
    }
    Q_EMIT quoteChanged();
}

void QuoteModel::keepCheckpoint()
{
    checkpointQuestion_.reset();
    checkpointSetAsideConfirmed_ = false;
    checkpointRetry_ = nullptr;
    setNotice("The new customer's quote was kept.");
    Q_EMIT quoteChanged();
}

void QuoteModel::beginNewCustomer()
{
    if (isPricing_ || isCreating_ || isLoadingQuote_) return;
    show();
    // A new customer's quote that is still being worked on is just shown. Once the current draft
    // has been created, the same command starts over for another customer.
    if (isNewCustomer_ && !hasCreatedCurrentDraft()) return;
    changeToNewCustomer();
}

void QuoteModel::changeToNewCustomer()
{
    if (isPricing_ || isCreating_ || isLoadingQuote_) return;
    // Read before the progress is reset below, as it decides whether the notice mentions existing
    // records.
    const bool hadStarted = newCustomerStarted();
    checkpointRetry_ = [this] { changeToNewCustomer(); };
    if (!replaceCustomer(std::nullopt, std::nullopt)) return;
    cancelCustomerMatch();
    isNewCustomer_ = true;
    // The form is blanked first and the amount is then filled from the draft's total before tax.
    // If that total cannot be worked out, the amount stays empty.
    setNewCustomerForm(NewCustomerQuoteForm{});
    NewCustomerQuoteForm form = newCustomerForm_;
    const auto total = draft_.preTaxTotal();
    form.amount = total ? Format::amountText(*total) : "";
    setNewCustomerForm(std::move(form));
    setNewCustomerProgress(NewCustomerQuoteProgress{});
    std::optional<std::string> notice;
    if (hadStarted) notice = "Quote items were kept for a different customer. Existing records remain in Zoho.";
    setNotice(setAsideNote_.empty() ? notice : std::optional(withSetAsideNote(notice.value_or(""))));
    // The defaults need an empty form, cleared progress and isNewCustomer_ already set; run
    // earlier, they would see the previous customer's choices or refuse to act.
    crm_->selectDefaultPipelineIfNeeded();
    crm_->selectDefaultCampaignIfNeeded();
    markEdited();
    show();
}

void QuoteModel::cancelNewCustomer() { clearCustomer(); }

void QuoteModel::retryCheckedNewCustomerStep()
{
    if (isCreating_ || isLoadingQuote_ || !newCustomerProgress_.pendingStep) return;
    NewCustomerQuoteProgress progress = newCustomerProgress_;
    // The pending step goes first because campaign choices stay closed while one is set. The
    // closing date is also dropped unless the deal is already converted, in which case it must
    // stay as recorded.
    progress.pendingStep.reset();
    if (!progress.converted) progress.closingDate.reset();
    newCustomerProgress_ = std::move(progress);
    crm_->refreshCampaignName();
    crm_->selectDefaultCampaignIfNeeded();
    try {
        saveNewCustomerCheckpoint();
        setNotice("Ready to retry the checked step. Completed records will be reused.");
    } catch (const std::exception& error) {
        setNotice(std::string(error.what()));
    }
    Q_EMIT quoteChanged();
}

// Stops the running Zoho tasks and also withdraws an open checkpoint question with its consent and
// retry, so that an answer given later cannot restart an action from before the cancellation.
void QuoteModel::cancelZohoWork()
{
    for (std::optional<ModelTask>* task : zohoTasks()) cancelTask(*task);
    references_->cancel();
    crm_->cancel();
    crm_->forget();
    unconfirmedCreation_ = false;
    checkpointQuestion_.reset();
    checkpointSetAsideConfirmed_ = false;
    checkpointRetry_ = nullptr;
    setAsideNote_.clear();
}

}  // namespace tarnel
