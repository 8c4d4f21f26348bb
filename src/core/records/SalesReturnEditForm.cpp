/*
 * Holds the texts of a sales return editor and turns them into the input that a save sends. The
 * constructor fills the form from a view, input() reads it back against a view, and problems() and
 * hasChanges() build on that result. The form keeps plain texts keyed by line and receipt id, so
 * these methods need the view passed in again. Reading is all or nothing: one quantity that is no
 * number leaves no input, and entry messages take its place. Receipts travel as a complete list or
 * not at all. The confirmation is then made from a view and a finished input.
 */
#include "core/records/SalesReturnEditForm.h"

#include "core/common/Text.h"
#include "core/records/RecordEditLine.h"
#include "core/records/SalesReturnEditView.h"

#include <algorithm>

namespace tarnel {

namespace {

const std::string& typed(const std::map<std::string, std::string>& texts, const std::string& key)
{
    // Static because the function returns a reference; a local string would be gone by the time
    // the caller reads it.
    static const std::string none;
    const auto found = texts.find(key);
    return found == texts.end() ? none : found->second;
}

// A line missing from the totals counts as 0, so callers can ask about every line of the return,
// including those a receipt doesn't touch.
Decimal totalOf(const std::map<std::string, Decimal, std::less<>>& totals, const std::string& lineID)
{
    const auto found = totals.find(lineID);
    return found == totals.end() ? Decimal() : found->second;
}

const SalesReturnEditForm::Receipt& receiptForm(const SalesReturnEditForm& form, const std::string& id)
{
    // A receipt the form has no entry for reads as blank fields, through a static object that
    // outlives the call.
    static const SalesReturnEditForm::Receipt empty;
    const auto found = form.receipts.find(id);
    return found == form.receipts.end() ? empty : found->second;
}

}  // namespace

SalesReturnEditForm::SalesReturnEditForm(const SalesReturnEditView& view)
    : number(view.number), date(view.date), reason(view.reason)
{
    // emplace keeps the first entry, so if two lines shared an id the first one's quantity would
    // stand.
    for (const SalesReturnLine& line : view.lines) quantities.emplace(line.lineID, text(line.quantity));
    for (const SalesReturnReceipt& receipt : view.receipts) {
        Receipt form{receipt.date, receipt.notes, {}};
        const auto totals = receipt.totals();
        // Walks the return's lines, not the receipt's, so each receipt gets a field for each line.
        // With lines A and B and a receipt holding 2 of A, the fields are A "2" and B "0".
        for (const SalesReturnLine& line : view.lines)
            form.quantities.emplace(line.lineID, text(totalOf(totals, line.lineID)));
        receipts.emplace(receipt.id, std::move(form));
    }
}

std::string SalesReturnEditForm::text(const Decimal& value) { return value.toString(); }

std::vector<std::string> SalesReturnEditForm::entryProblems(const SalesReturnEditView& view) const
{
    std::vector<std::string> problems;
    for (const SalesReturnLine& line : view.lines)
        if (!RecordEditLine::number(typed(quantities, line.lineID)))
            problems.push_back(line.label() + ": enter the quantity returned.");
    // Matches the condition under which input() reads receipt quantities. canCorrectReceipts()
    // also asks for at least one receipt, but without any this loop adds nothing anyway. If the
    // two drifted apart, problems() could return an empty list for a form that gives no input.
    if (view.editable && !view.receiptsBlocked && view.receiptsAllowed) {
        for (const SalesReturnReceipt& receipt : view.receipts) {
            const Receipt& form = receiptForm(*this, receipt.id);
            for (const SalesReturnLine& line : view.lines)
                if (!RecordEditLine::number(typed(form.quantities, line.lineID)))
                    problems.push_back(receipt.label() + ": enter what it received of " + line.label() +
                                       " (0 for none).");
        }
    }
    return problems;
}

std::optional<SalesReturnEditInput> SalesReturnEditForm::input(const SalesReturnEditView& view) const
{
    SalesReturnEditInput input{number, date, reason, {}, std::nullopt, std::nullopt};
    // Adds one line per view line, in the view's order; hasChanges() compares the two lists by
    // index and depends on this.
    for (const SalesReturnLine& line : view.lines) {
        const auto quantity = RecordEditLine::number(typed(quantities, line.lineID));
        if (!quantity) return std::nullopt;
        // A typed quantity equal to the line's own is replaced by the view's Decimal, so an
        // untouched line sends the very value the view holds.
        input.lines.push_back({line.lineID, *quantity == line.quantity ? line.quantity : *quantity});
    }
    if (view.canCorrectReceipts()) {
        // Collects all the view's receipts, changed or not, but the list is handed over only if at
        // least one differs.
        std::vector<SalesReturnEditInput::Receipt> sent;
        bool changed = false;
        for (const SalesReturnReceipt& receipt : view.receipts) {
            const Receipt& form = receiptForm(*this, receipt.id);
            SalesReturnEditInput::Receipt candidate{
                receipt.id, text::trimmed(form.date), text::trimmed(form.notes), {}};
            const auto totals = receipt.totals();
            for (const SalesReturnLine& line : view.lines) {
                const auto quantity = RecordEditLine::number(typed(form.quantities, line.lineID));
                if (!quantity) return std::nullopt;
                // A 0 is sent only to clear what the receipt held.
                if (!quantity->isZero() || !totalOf(totals, line.lineID).isZero())
                    candidate.lines.push_back({line.lineID, *quantity});
            }
            // A receipt that reads back the same is sent as the view holds it, not as rebuilt from
            // the form. If the receipt holds 2 of A and the form says A "0", the candidate carries
            // A at 0, its keys above 0 are empty against the receipt's one, and it counts as
            // changed.
            const auto standing = SalesReturnEditInput::Receipt::from(receipt);
            if (candidate.sameAs(standing)) {
                sent.push_back(standing);
            } else {
                changed = true;
                sent.push_back(std::move(candidate));
            }
        }
        if (changed) input.receipts = std::move(sent);
    }
    return input.trimmed();
}

std::vector<std::string> SalesReturnEditForm::problems(const SalesReturnEditView& view) const
{
    // A form gives no input exactly when it has entry problems.
    if (const auto given = input(view)) return given->problems(view);
    return entryProblems(view);
}

bool SalesReturnEditForm::hasChanges(const SalesReturnEditView& view) const
{
    const auto given = input(view);
    // Unreadable text counts as a change, since the view itself holds quantities as numbers.
    if (!given) return true;
    if (given->number != text::trimmed(view.number) || given->date != text::trimmed(view.date) ||
        given->reason != text::trimmed(view.reason) || given->lines.size() != view.lines.size())
        return true;
    for (std::size_t at = 0; at < view.lines.size(); ++at)
        if (given->lines[at].quantity != view.lines[at].quantity) return true;
    // The view's own form carries receipts only when one reads back unlike itself; only then is
    // that form worth reading in full.
    const bool viewCarriesReceipts =
        view.canCorrectReceipts() &&
        std::any_of(view.receipts.begin(), view.receipts.end(), [&view](const SalesReturnReceipt& receipt) {
            // Rebuilds the receipt the way input() would from an untouched form. It can differ
            // from the original: the form has one figure per line, so two entries above 0 for the
            // same line come back as one, and a date with spaces around it comes back trimmed.
            const auto totals = receipt.totals();
            SalesReturnEditInput::Receipt own{
                receipt.id, text::trimmed(receipt.date), text::trimmed(receipt.notes), {}};
            for (const SalesReturnLine& line : view.lines)
                if (const Decimal total = totalOf(totals, line.lineID); !total.isZero())
                    own.lines.push_back({line.lineID, total});
            return !own.sameAs(SalesReturnEditInput::Receipt::from(receipt));
        });
    // Here an untouched form would send no receipts, so any list at all is an edit.
    if (!viewCarriesReceipts) return given->receipts.has_value();
    // Otherwise the baseline is what a fresh form of this view sends, so the differences from
    // rebuilding alone don't count as edits.
    return given->receipts != SalesReturnEditForm(view).input(view)->receipts;
}

std::optional<SalesReturnConfirmation> SalesReturnConfirmation::make(const SalesReturnEditView& view,
                                                                     const SalesReturnEditInput& input)
{
    SalesReturnConfirmation confirmation{view.amountChanges(input), view.replacedReceipts(input)};
    // Either half is enough to ask for confirmation; with amounts unset and receipts present, the
    // receipt warning stands alone.
    if (!confirmation.amounts && confirmation.replacedReceipts.empty()) return std::nullopt;
    return confirmation;
}

std::optional<std::string> SalesReturnConfirmation::receiptWarning() const
{
    // Nothing to warn about without replaced receipts, which happens when the quantities of the
    // return alone changed.
    if (replacedReceipts.empty()) return std::nullopt;
    std::vector<std::string> labels;
    for (const SalesReturnReceipt& receipt : replacedReceipts) labels.push_back(receipt.label());
    const std::string joined = text::joined(labels, ", ");
    if (labels.size() == 1)
        return "Zoho Inventory can't change a receipt, so receipt " + joined +
               " will be deleted and recorded again with your corrections. It may get a new number.";
    return "Zoho Inventory can't change a receipt, so receipts " + joined +
           " will each be deleted and recorded again with your corrections. They may get new numbers.";
}

}  // namespace tarnel
