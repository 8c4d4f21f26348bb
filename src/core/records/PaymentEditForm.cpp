#include "core/records/PaymentEditForm.h"

#include "core/common/Format.h"
#include "core/records/PaymentEditView.h"
#include "core/records/RecordEditLine.h"

#include <algorithm>

namespace tarnel {

PaymentEditForm PaymentEditForm::fromView(const PaymentEditView& view)
{
    PaymentEditForm form;
    form.date = view.date;
    form.reference = view.reference;
    form.notes = view.notes;
    form.mode = view.mode;
    for (const PaymentApplication& application : view.applications)
        form.applied.try_emplace(application.invoiceID, Format::amountText(application.applied));
    return form;
}

std::optional<Decimal> PaymentEditForm::typed(const std::string& invoiceID) const
{
    const auto found = applied.find(invoiceID);
    return RecordEditLine::number(found == applied.end() ? std::string_view() : std::string_view(found->second));
}

bool PaymentEditForm::isAdded(const std::string& invoiceID) const
{
    return std::ranges::any_of(added, [&](const PaymentInvoiceChoice& choice) { return choice.invoiceID == invoiceID; });
}

void PaymentEditForm::add(const PaymentInvoiceChoice& choice, const PaymentEditView& view)
{
    if (isAdded(choice.invoiceID)) return;
    if (std::ranges::any_of(view.applications,
                            [&](const PaymentApplication& application) { return application.invoiceID == choice.invoiceID; }))
        return;
    Decimal typedSum;
    for (const PaymentApplication& application : view.applications)
        typedSum += typed(application.invoiceID).value_or(Decimal());
    for (const PaymentInvoiceChoice& other : added) typedSum += typed(other.invoiceID).value_or(Decimal());
    Decimal suggestion = view.amount - typedSum;
    if (suggestion.isNegative()) suggestion = Decimal();
    if (choice.owed && *choice.owed < suggestion) suggestion = *choice.owed;
    added.push_back(choice);
    applied[choice.invoiceID] = Format::amountText(suggestion);
}

void PaymentEditForm::remove(const std::string& invoiceID)
{
    if (!isAdded(invoiceID)) return;
    std::erase_if(added, [&](const PaymentInvoiceChoice& choice) { return choice.invoiceID == invoiceID; });
    applied.erase(invoiceID);
}

std::map<std::string, std::string> PaymentEditForm::addedLabels() const
{
    std::map<std::string, std::string> labels;
    for (const PaymentInvoiceChoice& choice : added) labels.try_emplace(choice.invoiceID, choice.label());
    return labels;
}

std::vector<std::string> PaymentEditForm::appliedProblems(const PaymentEditView& view) const
{
    std::vector<std::string> found;
    for (const PaymentApplication& application : view.applications)
        if (!typed(application.invoiceID))
            found.push_back(application.label() + ": enter the amount applied (0 takes the payment off it).");
    for (const PaymentInvoiceChoice& choice : added) {
        const auto amount = typed(choice.invoiceID);
        if (!amount)
            found.push_back(choice.label() + ": enter the amount to apply.");
        else if (!amount->isNegative() && !amount->isZero() && choice.owed && *amount > *choice.owed)
            found.push_back(choice.label() + " owes " + Format::amountText(*choice.owed) + ", less than the " +
                            Format::amountText(*amount) + " applied to it.");
        else if (amount->isNegative() || amount->isZero())
            found.push_back(choice.label() + ": apply more than 0, or take the invoice off again.");
    }
    return found;
}

std::optional<PaymentEditInput> PaymentEditForm::input(const PaymentEditView& view) const
{
    if (!appliedProblems(view).empty()) return std::nullopt;
    PaymentEditInput input;
    input.date = date;
    input.reference = reference;
    input.notes = notes;
    input.mode = mode;
    for (const PaymentApplication& application : view.applications) {
        const Decimal amount = *typed(application.invoiceID);
        // The stored digits stay when the value is unchanged, so "50" sends the 50.00 Books holds.
        input.applications.push_back({application.invoiceID, amount == application.applied ? application.applied : amount});
    }
    for (const PaymentInvoiceChoice& choice : added) input.applications.push_back({choice.invoiceID, *typed(choice.invoiceID)});
    return input.trimmed();
}

std::vector<std::string> PaymentEditForm::problems(const PaymentEditView& view) const
{
    auto found = appliedProblems(view);
    if (!found.empty()) return found;
    return input(view)->problems(view.amount);
}

bool PaymentEditForm::hasChanges(const PaymentEditView& view) const
{
    const auto now = input(view);
    if (!now) return true;
    const auto before = fromView(view).input(view);
    if (!before) return true;
    return *now != *before;
}

}  // namespace tarnel
