#include "core/records/SalesReturnEditForm.h"

#include "core/common/Text.h"
#include "core/records/RecordEditLine.h"
#include "core/records/SalesReturnEditView.h"

namespace tarnel {

namespace {

const std::string& typed(const std::map<std::string, std::string>& texts, const std::string& key)
{
    static const std::string none;
    const auto found = texts.find(key);
    return found == texts.end() ? none : found->second;
}

const SalesReturnEditForm::Receipt& receiptForm(const SalesReturnEditForm& form, const std::string& id)
{
    static const SalesReturnEditForm::Receipt empty;
    const auto found = form.receipts.find(id);
    return found == form.receipts.end() ? empty : found->second;
}

}  // namespace

SalesReturnEditForm::SalesReturnEditForm(const SalesReturnEditView& view)
    : number(view.number), date(view.date), reason(view.reason)
{
    for (const SalesReturnLine& line : view.lines) quantities.emplace(line.lineID, text(line.quantity));
    for (const SalesReturnReceipt& receipt : view.receipts) {
        Receipt form{receipt.date, receipt.notes, {}};
        for (const SalesReturnLine& line : view.lines)
            form.quantities.emplace(line.lineID, text(receipt.quantity(line.lineID)));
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
    if (!entryProblems(view).empty()) return std::nullopt;
    SalesReturnEditInput input{number, date, reason, {}, std::nullopt, std::nullopt};
    for (const SalesReturnLine& line : view.lines) {
        const Decimal quantity = *RecordEditLine::number(typed(quantities, line.lineID));
        input.lines.push_back({line.lineID, quantity == line.quantity ? line.quantity : quantity});
    }
    if (view.canCorrectReceipts()) {
        std::vector<SalesReturnEditInput::Receipt> sent;
        bool changed = false;
        for (const SalesReturnReceipt& receipt : view.receipts) {
            const Receipt& form = receiptForm(*this, receipt.id);
            SalesReturnEditInput::Receipt candidate{
                receipt.id, text::trimmed(form.date), text::trimmed(form.notes), {}};
            for (const SalesReturnLine& line : view.lines) {
                const Decimal quantity = *RecordEditLine::number(typed(form.quantities, line.lineID));
                // A 0 is sent only to clear what the receipt held.
                if (!quantity.isZero() || !receipt.quantity(line.lineID).isZero())
                    candidate.lines.push_back({line.lineID, quantity});
            }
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
    auto problems = entryProblems(view);
    if (!problems.empty()) return problems;
    if (const auto given = input(view)) return given->problems(view);
    return {};
}

bool SalesReturnEditForm::hasChanges(const SalesReturnEditView& view) const
{
    const auto given = input(view);
    if (!given) return true;
    return *given != SalesReturnEditForm(view).input(view);
}

std::optional<SalesReturnConfirmation> SalesReturnConfirmation::make(const SalesReturnEditView& view,
                                                                     const SalesReturnEditInput& input)
{
    SalesReturnConfirmation confirmation{view.amountChanges(input), view.replacedReceipts(input)};
    if (!confirmation.amounts && confirmation.replacedReceipts.empty()) return std::nullopt;
    return confirmation;
}

std::optional<std::string> SalesReturnConfirmation::receiptWarning() const
{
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
