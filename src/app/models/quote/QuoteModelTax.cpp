// The quote's tax, exemption and location: three tax modes, the organization's defaults, the
// customer's own tax, and the reconciliation after a reference sync.
#include "app/models/quote/QuoteModel.h"

#include "core/common/Text.h"
#include "core/pictures/QuoteSheetTotals.h"

namespace tarnel {

// Keeps one tax, exemption and location choice on the draft in step with the Books lists, the
// defaults and the customer. The rules in quotetax work on a copy of the draft, fed by the lists
// and the four bookkeeping values gathered here, and the result is written back through setDraft.
// A tax or exemption picked by hand first clears the bookkeeping that would let a default replace
// it, then takes the sheet's custom tax off and publishes the edit. A changed default is absorbed
// instead, so it makes no undo step of its own.
QuoteTaxLists QuoteModel::taxLists() const
{
    return QuoteTaxLists{taxes_, taxExemptions_, locations_, defaultTaxID_, defaultLocationID_};
}

QuoteTaxBookkeeping QuoteModel::taxBookkeeping() const
{
    return QuoteTaxBookkeeping{usesDefaultTax_, pendingCustomerTaxDefaultsForID_, invalidatedTaxSelection_,
                               preservesImportedChoices_};
}

void QuoteModel::setTaxBookkeeping(const QuoteTaxBookkeeping& bookkeeping)
{
    usesDefaultTax_ = bookkeeping.usesDefaultTax;
    pendingCustomerTaxDefaultsForID_ = bookkeeping.pendingCustomerTaxDefaultsForID;
    invalidatedTaxSelection_ = bookkeeping.invalidatedTaxSelection;
    preservesImportedChoices_ = bookkeeping.preservesImportedChoices;
}

// The tax is looked at first, so a draft that held both a tax and an exemption would count as
// taxed.
QuoteTaxMode QuoteModel::taxMode() const
{
    if (draft_.tax()) return QuoteTaxMode::tax;
    if (draft_.taxExemption()) return QuoteTaxMode::exempt;
    return QuoteTaxMode::none;
}

bool QuoteModel::needsCustomerTaxSelection() const
{
    return quotetax::needsCustomerTaxSelection(taxBookkeeping(), taxLists());
}

// Returns whether the draft changed. Like applyDefaultTax it stops at setDraft, and setDefaultTax
// shows the pattern for callers: compare the draft before and after, then call markEdited.
bool QuoteModel::chooseDefaultLocation()
{
    QuoteDraft draft = draft_;
    if (!quotetax::chooseDefaultLocation(draft, preservesImportedChoices_, taxLists())) return false;
    setDraft(std::move(draft));
    return true;
}

void QuoteModel::applyDefaultTax()
{
    QuoteDraft draft = draft_;
    if (quotetax::applyDefaultTax(draft, taxBookkeeping(), taxLists())) setDraft(std::move(draft));
}

void QuoteModel::setTaxMode(QuoteTaxMode mode)
{
    if (!canEditDraft()) return;
    // Asking for the mode the draft already has only takes the custom tax off the sheet. With a
    // custom tax over an exempt draft, choosing exempt brings back the same exemption instead of
    // looking one up again.
    if (sheet_.customTax && mode == taxMode() && !needsCustomerTaxSelection()) {
        QuoteSheet sheet = sheet_;
        sheet.customTax.reset();
        setSheet(std::move(sheet));
        return;
    }
    // The choice is built on a copy, so when no rate or exemption is found the early return leaves
    // the draft, the bookkeeping and the sheet as they were.
    QuoteDraft draft = draft_;
    draft.setTax(std::nullopt);
    draft.setTaxExemption(std::nullopt);
    const auto& customer = draft_.customer();
    if (mode == QuoteTaxMode::tax) {
        // The customer's own tax comes first, then the default, then the first in the list. If the
        // customer's tax is not in the list and there is no default, rates A and C give A.
        std::optional<BooksTax> tax;
        if (customer && customer->taxID)
            for (const BooksTax& candidate : taxes_)
                if (candidate.id == *customer->taxID && !tax) tax = candidate;
        if (!tax) tax = taxLists().defaultTax();
        if (!tax && !taxes_.empty()) tax = taxes_.front();
        if (!tax)
            return report("No Zoho Books tax rates are available. Sync Books quote choices and try again.",
                          ToastKind::blocker);
        draft.setTax(std::move(tax));
    } else if (mode == QuoteTaxMode::exempt) {
        // Exemptions have no default to fall back on: it is the customer's own or else the first
        // in the list.
        std::optional<BooksTaxExemption> exemption;
        if (customer && customer->taxExemptionID)
            for (const BooksTaxExemption& candidate : taxExemptions_)
                if (candidate.id == *customer->taxExemptionID && !exemption) exemption = candidate;
        if (!exemption && !taxExemptions_.empty()) exemption = taxExemptions_.front();
        if (!exemption)
            return report("No Zoho Books tax exemptions are available. Sync Books quote choices and try again.",
                          ToastKind::blocker);
        draft.setTaxExemption(std::move(exemption));
    }
    usesDefaultTax_ = false;
    pendingCustomerTaxDefaultsForID_.reset();
    invalidatedTaxSelection_ = false;
    QuoteSheet sheet = sheet_;
    sheet.customTax.reset();
    setSheet(std::move(sheet));
    publishEdit(std::move(draft));
}

void QuoteModel::usePictureTax()
{
    // The draft keeps its tax or exemption under the custom tax, which is what setTaxMode uncovers
    // again.
    if (!canEditDraft() || sheet_.customTax) return;
    QuoteSheet sheet = sheet_;
    sheet.customTax = maSalesPictureTax();
    setSheet(std::move(sheet));
}

void QuoteModel::selectTax(const std::string& id)
{
    if (!canEditDraft()) return;
    usesDefaultTax_ = false;
    pendingCustomerTaxDefaultsForID_.reset();
    invalidatedTaxSelection_ = false;
    QuoteDraft draft = draft_;
    std::optional<BooksTax> found;
    for (const BooksTax& tax : taxes_)
        if (tax.id == id && !found) found = tax;
    if (found) {
        draft.setTax(std::move(found));
    } else {
        draft.setTax(std::nullopt);
        // An empty id means no tax at all, so the exemption is cleared too. An id that is not in
        // the list clears the tax alone.
        if (id.empty()) draft.setTaxExemption(std::nullopt);
    }
    QuoteSheet sheet = sheet_;
    sheet.customTax.reset();
    setSheet(std::move(sheet));
    publishEdit(std::move(draft));
}

// Mirrors selectTax with the roles swapped: an empty id also clears the tax, an unknown one only
// the exemption.
void QuoteModel::selectTaxExemption(const std::string& id)
{
    if (!canEditDraft()) return;
    usesDefaultTax_ = false;
    pendingCustomerTaxDefaultsForID_.reset();
    invalidatedTaxSelection_ = false;
    QuoteDraft draft = draft_;
    std::optional<BooksTaxExemption> found;
    for (const BooksTaxExemption& exemption : taxExemptions_)
        if (exemption.id == id && !found) found = exemption;
    if (found) {
        draft.setTaxExemption(std::move(found));
    } else {
        draft.setTaxExemption(std::nullopt);
        if (id.empty()) draft.setTax(std::nullopt);
    }
    QuoteSheet sheet = sheet_;
    sheet.customTax.reset();
    setSheet(std::move(sheet));
    publishEdit(std::move(draft));
}

void QuoteModel::selectLocation(const std::string& id)
{
    if (!canEditDraft()) return;
    QuoteDraft draft = draft_;
    std::optional<BooksLocation> found;
    // Only active locations can be chosen; any other id, the empty one included, clears the
    // draft's location.
    for (const BooksLocation& location : activeLocations())
        if (location.id == id && !found) found = location;
    draft.setLocation(std::move(found));
    publishEdit(std::move(draft));
}

void QuoteModel::setDefaultTax(std::optional<std::string> id)
{
    defaultTaxID_ = std::move(id);
    const auto tax = taxLists().defaultTax();
    // Steps that followed the default still hold the old one. If any of them would differ under
    // the new default, the history ends, so an undo cannot bring the old tax back.
    endUndoIfStepsChange([&tax](QuoteUndoState& state) {
        if (state.usesDefaultTax && !state.preservesImportedChoices && !state.invalidatedTaxSelection &&
            !state.pendingCustomerTaxDefaultsForID)
            state.draft.setTax(tax);
    });
    if (!canEditDraft() || !usesDefaultTax_ || preservesImportedChoices_) return;
    absorb([this] {
        const QuoteDraft before = draft_;
        applyDefaultTax();
        if (!(draft_ == before)) markEdited();
    });
}

void QuoteModel::setDefaultLocation(std::optional<std::string> id)
{
    // Has to be read before the id changes: only a quote standing at the previous default moves to
    // the next one.
    const auto previous = taxLists().defaultLocation();
    // Blank ids count as no default: " 12 " is kept as "12", and a text of spaces alone becomes
    // unset.
    defaultLocationID_ = id ? std::optional(text::trimmed(*id)) : std::nullopt;
    if (defaultLocationID_ && defaultLocationID_->empty()) defaultLocationID_.reset();
    const auto next = taxLists().defaultLocation();
    endUndoIfStepsChange([&previous, &next](QuoteUndoState& state) {
        if (!state.preservesImportedChoices && state.draft.location == previous) state.draft.setLocation(next);
    });
    if (!canEditDraft() || preservesImportedChoices_ || draft_.location != previous) return;
    absorb([this, &next] {
        if (draft_.location == next) return;
        QuoteDraft draft = draft_;
        draft.setLocation(next);
        publishEdit(std::move(draft));
    });
}

void QuoteModel::reconcileCustomerTaxSelection(bool didSyncTaxes, bool didSyncTaxExemptions)
{
    const QuoteDraft before = draft_;
    QuoteDraft draft = draft_;
    QuoteTaxBookkeeping bookkeeping = taxBookkeeping();
    // Worked out before reconcile runs, because reconcile is handed the bookkeeping to change.
    const bool pendingDropped =
        bookkeeping.pendingCustomerTaxDefaultsForID &&
        (!draft.customer() || draft.customer()->id != *bookkeeping.pendingCustomerTaxDefaultsForID);
    quotetax::reconcile(draft, bookkeeping, taxLists(), didSyncTaxes, didSyncTaxExemptions);
    setTaxBookkeeping(bookkeeping);
    // The awaited customer is no longer the draft's, so the new bookkeeping is kept but the
    // reconciled draft is dropped.
    if (pendingDropped) return;
    setDraft(std::move(draft));
    // A sync that changed the draft ends the history, as the earlier steps were made against the
    // lists before it.
    if (!(draft_ == before)) {
        markEdited();
        endUndo();
    }
    announceChange();
}

}  // namespace tarnel
