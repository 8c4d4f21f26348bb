// A quote for a customer who is not in Zoho yet: the form, the progress of its Zoho steps and the
// recovery checkpoint, which is never deleted while it may be the only trace of Zoho records.
#include "app/models/quote/QuoteModel.h"

#include "core/common/Format.h"
#include "core/common/TarnelError.h"
#include "core/quoteediting/NewCustomerRun.h"

namespace tarnel {

// Packs the quote for the new-customer part, which gets it through the snapshot callback in
// newCustomerQuote. The values are matched to the snapshot's fields by position, so a field added
// or moved there must be added or moved here too. An organization not chosen yet gives an empty
// ID.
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

void QuoteModel::leaveNewCustomerWorkflow()
{
    isNewCustomer_ = false;
    setNewCustomerForm(NewCustomerQuoteForm{});
    setNewCustomerProgress(NewCustomerQuoteProgress{});
    newCustomer_->clearStatus();
    sourceCustomerPhone_.clear();
    shipping_->resetCalculator();
}

void QuoteModel::beginNewCustomer()
{
    if (isPricing_ || isCreating_ || isLoadingQuote_) return;
    show();
    // A new-customer quote that Zoho has not created yet is only shown again, so what was typed in
    // its form survives. Otherwise the form starts afresh.
    if (isNewCustomer_ && !hasCreatedCurrentDraft()) return;
    changeToNewCustomer();
}

void QuoteModel::changeToNewCustomer()
{
    if (isPricing_ || isCreating_ || isLoadingQuote_) return;
    // Read before the progress is replaced below, because the notice is about the work as it stood
    // until now.
    const bool hadStarted = newCustomerStarted();
    newCustomer_->askFor([this] { changeToNewCustomer(); });
    // If the replacement is refused, nothing below runs and the form, progress and notice stay as
    // they are.
    if (!replaceCustomer(std::nullopt, std::nullopt)) return;
    cancelCustomerMatch();
    isNewCustomer_ = true;
    setNewCustomerForm(NewCustomerQuoteForm{});
    NewCustomerQuoteForm form = newCustomerForm_;
    // The amount starts as the draft's pre-tax total. A draft without one leaves the field blank.
    const auto total = draft_.preTaxTotal();
    form.amount = total ? Format::amountText(*total) : "";
    setNewCustomerForm(std::move(form));
    setNewCustomerProgress(NewCustomerQuoteProgress{});
    std::optional<std::string> notice;
    if (hadStarted) notice = "Quote items were kept for a different customer. Existing records remain in Zoho.";
    setNotice(newCustomer_->hasSetAsideNote() ? std::optional(newCustomer_->withSetAsideNote(notice.value_or("")))
                                              : notice);
    // The defaults follow the resets because crm_ reads and sets the form through the callbacks
    // from crmQuote; resetting the form afterwards would wipe its choice.
    crm_->selectDefaultPipelineIfNeeded();
    crm_->selectDefaultCampaignIfNeeded();
    markEdited();
    show();
}

void QuoteModel::cancelNewCustomer() { clearCustomer(); }

void QuoteModel::cancelZohoWork()
{
    for (std::optional<ModelTask>* task : zohoTasks()) cancelTask(*task);
    references_->cancel();
    crm_->cancel();
    crm_->forget();
    newCustomer_->cancel();
    newCustomer_->forget();
    unconfirmedCreation_ = false;
}

}  // namespace tarnel
