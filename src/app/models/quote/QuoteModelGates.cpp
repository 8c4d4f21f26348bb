// What the quote may do now, and the sentence that says why not.
#include "app/models/quote/QuoteModel.h"

#include "core/common/Format.h"
#include "core/pictures/QuoteSheetTotals.h"

namespace tarnel {
namespace {

// Works out from the quote's present state what may be done with it, without changing anything.
// canEditDraft decides whether the draft may be altered, creationBlocker gives the first reason it
// can't be created, and createButtonTitle names the step that comes next. They share a few
// answers, such as hasCreatedCurrentDraft and canRecoverBooksImport, so a change to one of those
// shifts several gates together. The formatted amounts and selected IDs are read from the same
// draft and sheet.
constexpr std::string_view creatingBooksQuoteStep = "Creating Books quote";
// Both step names are compared as text with newCustomerProgress_.pendingStep, so they must match
// its wording exactly. creationBlocker also shows that text to the user.
constexpr std::string_view linkingAccountStep = "Linking CRM account to Books";

std::string gatePrice(const std::optional<Decimal>& amount, const std::string& currency)
{
    return Format::price(amount, currency, 2);
}

}  // namespace

int QuoteModel::linkedLineCount() const
{
    return static_cast<int>(std::count_if(draft_.lines.begin(), draft_.lines.end(),
                                          [](const QuoteDraftLine& line) { return line.booksItemID.has_value(); }));
}

// An empty result means either no customer or an imported one with no Books ID yet;
// creationBlocker tells the two apart. The tax, exemption and location getters below work alike.
std::string QuoteModel::selectedCustomerID() const { return draft_.customer() ? draft_.customer()->id : ""; }
std::string QuoteModel::selectedTaxID() const { return draft_.tax() ? draft_.tax()->id : ""; }
std::string QuoteModel::selectedTaxExemptionID() const
{
    return draft_.taxExemption() ? draft_.taxExemption()->id : "";
}
std::string QuoteModel::selectedLocationID() const { return draft_.location ? draft_.location->id : ""; }

std::vector<BooksLocation> QuoteModel::activeLocations() const
{
    std::vector<BooksLocation> active;
    std::copy_if(locations_.begin(), locations_.end(), std::back_inserter(active),
                 [](const BooksLocation& location) { return location.isActive(); });
    return active;
}

// The created quote counts only for the revision it was made from: created at revision 7, it no
// longer matches once revision_ is 8.
bool QuoteModel::hasCreatedCurrentDraft() const
{
    return createdEstimate_ && createdRevision_ && *createdRevision_ == revision_;
}

// The quote just created from this revision comes before the one the draft already refers to.
std::optional<BooksQuoteReference> QuoteModel::currentBooksQuote() const
{
    if (hasCreatedCurrentDraft()) return BooksQuoteReference{createdEstimate_->id, createdEstimate_->number};
    return draft_.booksQuote;
}

// The first source present wins, even if its code is empty: an Inventory organization without a
// code gives "" and the Books organization isn't consulted.
std::string QuoteModel::currencyCode() const
{
    if (inventoryOrganization_) return inventoryOrganization_->currencyCode;
    if (booksOrganization_) return booksOrganization_->currencyCode;
    if (importedCurrencyCode_) return *importedCurrencyCode_;
    if (draft_.customer() && draft_.customer()->currencyCode) return *draft_.customer()->currencyCode;
    return "";
}

std::string QuoteModel::formattedSubtotal() const { return gatePrice(draft_.subtotal(), currencyCode()); }
std::string QuoteModel::formattedDiscount() const { return gatePrice(draft_.discountAmount(), currencyCode()); }
std::string QuoteModel::formattedShipping() const { return gatePrice(draft_.shippingCharge, currencyCode()); }
// Tax and total come from sheetTotals, not from the draft alone, because the sheet can carry a
// custom tax and an assembly amount.
std::string QuoteModel::formattedTax() const
{
    return gatePrice(sheetTotals(sheet_, draft_).tax.amount, currencyCode());
}
std::string QuoteModel::formattedTotal() const { return gatePrice(sheetTotals(sheet_, draft_).total, currencyCode()); }
std::optional<std::string> QuoteModel::formattedAssembly() const
{
    const auto assembly = sheetTotals(sheet_, draft_).assembly;
    if (!assembly || assembly->isZero()) return std::nullopt;
    return gatePrice(assembly, currencyCode());
}

// Tax and location are compared with the preferred ones, not with empty. A quote that holds just
// its default tax is unchanged, while one whose default tax was removed counts as changed.
bool QuoteModel::hasDraftChanges() const
{
    return isNewCustomer_ || isResolvingCustomer_ || isPricing_ || draft_.discount || draft_.priceList ||
           discountError_ || !draft_.lines.empty() || draft_.customer() || !draft_.shippingCharge.isZero() ||
           !shipping_->text().empty() || shipping_->error() ||
           draft_.tax() != preferredQuoteTax(taxes_, defaultTaxID_) || draft_.taxExemption() ||
           pendingCustomerTaxDefaultsForID_ || invalidatedTaxSelection_ ||
           draft_.location != preferredQuoteLocation(activeLocations(), defaultLocationID_) ||
           !(sheet_ == QuoteSheet{}) || draft_.designLink;
}

bool QuoteModel::canEditDraft() const
{
    if (isPricing_) return false;
    // A quote with a price list also needs its Books items and a settled customer before it can be
    // edited; one without can be edited meanwhile.
    if (draft_.priceList && (awaitsBooksItems() || isResolvingCustomer_)) return false;
    if (isLoadingQuote_ || isCreating_ || unconfirmedCreation_) return false;
    // For a new customer the draft is locked from the pending creation of the Books quote until
    // the saved quote's link is verified, so the draft can't drift from what was sent. With no
    // pending step the comparison is simply false.
    if (isNewCustomer_ && ((newCustomerProgress_.estimate && !newCustomerProgress_.linkVerified) ||
                           newCustomerProgress_.pendingStep == creatingBooksQuoteStep))
        return false;
    return true;
}

// The one unconfirmed step that can be resumed: the lead is converted, but the account's import
// into Books has no recorded result. creationBlocker lets this step through where it stops the
// others.
bool QuoteModel::canRecoverBooksImport() const
{
    return isNewCustomer_ && newCustomerProgress_.pendingStep == linkingAccountStep && newCustomerProgress_.converted &&
           !newCustomerProgress_.importedAccount;
}

// The order matters: work in progress hides all else, and a finished quote is offered for opening
// before any title for creating.
std::string QuoteModel::createButtonTitle() const
{
    if (isCreating_) return "Working in Zoho…";
    if (hasCreatedCurrentDraft()) return "Open in Quotes";
    if (canRecoverBooksImport()) return "Find customer & continue";
    if (!isNewCustomer_) return "Create & open in Quotes";
    if (newCustomerStarted()) return "Continue & open in Quotes";
    return "Create customer & quote";
}

// With one active location and no default nothing is asked; with two, or with a default set, a
// location is required unless imported choices are being preserved.
bool QuoteModel::needsLocationSelection() const
{
    return !preservesImportedChoices_ && (activeLocations().size() > 1 || defaultLocationID_) && !draft_.location;
}

// An empty code counts as unknown, not as different, so a mismatch needs two known codes.
bool QuoteModel::currencyMismatch() const
{
    return inventoryOrganization_ && booksOrganization_ && !inventoryOrganization_->currencyCode.empty() &&
           !booksOrganization_->currencyCode.empty() &&
           inventoryOrganization_->currencyCode != booksOrganization_->currencyCode;
}

bool QuoteModel::customerCurrencyMismatch() const
{
    if (!inventoryOrganization_ || inventoryOrganization_->currencyCode.empty() || !draft_.customer()) return false;
    const auto& code = draft_.customer()->currencyCode;
    return code && !code->empty() && *code != inventoryOrganization_->currencyCode;
}

// Returns the first reason that applies, or nothing when the button may go ahead. Passing states
// come first, then unconfirmed results, then choices the user must make, so a wait isn't reported
// as a missing choice.
std::optional<std::string> QuoteModel::creationBlocker() const
{
    if (isPricing_) return "Wait for Books price-list rates to finish loading.";
    if (discountError_) return discountError_;
    if (isLoadingQuote_) return "Wait for the selected quote to finish loading.";
    if (isResolvingCustomer_) return "Wait for the selected customer to finish matching in Zoho Books.";
    if (shipping_->isEstimating()) return "Wait for shipping by the mile to be worked out.";
    // No blocker here, because the button now opens the created quote. The later checks concern
    // creating and would only stand in its way.
    if (hasCreatedCurrentDraft()) return std::nullopt;
    if (unconfirmedCreation_)
        return "The last creation of this draft could not be confirmed. Check Zoho Books Quotes for it, then confirm "
               "that you checked before creating it again.";
    if (isNewCustomer_ && newCustomerProgress_.pendingStep && !canRecoverBooksImport())
        return "The result of " + *newCustomerProgress_.pendingStep +
               " is unconfirmed. Check Zoho before retrying that step.";
    // The Books quote already exists, so only the connection needed to verify it is checked; the
    // draft's own rules no longer apply.
    if (isNewCustomer_ && newCustomerProgress_.estimate) {
        if (!client_ || !booksOrganization_) return "Reconnect to verify the saved quote in Books.";
        return std::nullopt;
    }
    if (references_->isSyncing()) return "Wait for Zoho Books choices to finish syncing.";
    // An imported quote can name a customer, tax or location without a Books ID. Such a choice is
    // present but can't be sent, so each is refused separately from a missing one.
    if (draft_.customer() && draft_.customer()->id.empty())
        return "Choose the matching Books customer for the imported quote.";
    if ((draft_.tax() && draft_.tax()->id.empty()) || (draft_.taxExemption() && draft_.taxExemption()->id.empty()))
        return "Choose the matching Books tax treatment for the imported quote. Its pasted tax is included in the "
               "estimate.";
    if (draft_.location && draft_.location->id.empty())
        return "Choose the matching Books location for the imported quote.";
    if (needsCustomerTaxSelection())
        return "The quote's Zoho Books tax setting is not available. Sync Books quote choices or select a tax "
               "treatment before creating this quote.";
    if (auto blocker = booksBlocker(sheet_)) return blocker;
    if (isDemo_) return "Demo quotes can be totaled and copied, but not created in Zoho.";
    if (!booksOrganization_) return "Connect your Zoho organization in Settings.";
    if (!client_) return "Sign in to Brimmoral in Settings before creating a draft.";
    if (currencyMismatch())
        return "The Inventory and Books organizations use different base currencies. Choose matching organizations "
               "before creating this quote.";
    if (customerCurrencyMismatch())
        return "This Books customer uses a different currency from the Inventory catalog. Choose a matching customer "
               "so item rates are not silently relabeled.";
    if (shipping_->error()) return shipping_->error();
    if (needsLocationSelection()) return "Choose the Zoho Books location for this quote.";
    if (!isNewCustomer_) return draft_.validationMessage();
    // Once the lead is converted, the pipeline and campaign choices are no longer asked for.
    if (!newCustomerProgress_.converted) {
        if (auto blocker = crm_->pipelineSelectionBlocker()) return blocker;
        if (auto blocker = crm_->campaignSelectionBlocker()) return blocker;
    }
    // validate reports a problem by throwing, and its message becomes the blocker.
    try {
        newCustomerForm_.leadInput().validate();
        CRMDealInput deal = newCustomerForm_.dealInput();
        deal.validate();
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    // A missing customer is expected here, since the customer is created along with the quote; the
    // first other problem is reported. Existing customers went through validationMessage above.
    for (const QuoteDraftValidationError& problem : draft_.validationErrors())
        if (problem.errorCase() != QuoteDraftValidationError::Case::customerRequired) return problem.errorDescription();
    return std::nullopt;
}

// A date already saved with the progress is reused, so continuing on a later day doesn't move it;
// otherwise it is worked out from the current time.
std::string QuoteModel::newCustomerClosingDate() const
{
    if (newCustomerProgress_.closingDate) return *newCustomerProgress_.closingDate;
    return CRMDealInput::closingDate(newCustomerForm_.isWalkIn(), clock_->now());
}

// The sheet's custom tax hides the draft's own choice, and an exemption comes before a tax. A tax
// with ID 42 gives "tax:42"; an imported one without an ID gives "tax:".
std::string QuoteModel::taxChoice() const
{
    if (sheet_.customTax) return "custom";
    if (draft_.taxExemption()) return "exempt:" + draft_.taxExemption()->id;
    if (draft_.tax()) return "tax:" + draft_.tax()->id;
    return "none";
}

// The wording follows canEditDraft: while items load, a quote with a price list is locked, and one
// without only lacks the choice of a list.
std::optional<std::string> QuoteModel::priceListSyncHint() const
{
    if (!awaitsBooksItems()) return std::nullopt;
    return draft_.priceList ? "Loading Books items. This quote's price list and lines can be changed once they load."
                            : "Loading Books items. Price lists can be chosen once they load.";
}

std::string QuoteModel::referenceSummary() const { return references_->summary(); }

}  // namespace tarnel
