/*
 * Holds amounts as text in a map keyed by invoice ID and parses them on demand. fromView fills the
 * map, add and remove edit it for invoices not in the view, and read turns it into problems plus
 * the input to save. Changes are found by reading the view's own form the same way and comparing
 * the two inputs. Calls should pass the view the form came from, as read walks that view's
 * applications.
 */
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
    // Should two applications name the same invoice, the first one's amount stays.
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
    // Unreadable amounts count as 0. With 100 applicable and 60 typed, 40 is left; an invoice
    // owing 25 gets 25, one with no owed figure gets 40. Had 120 been typed, the suggestion would
    // be 0 rather than -20.
    Decimal typedSum;
    for (const PaymentApplication& application : view.applications)
        typedSum += typed(application.invoiceID).value_or(Decimal());
    for (const PaymentInvoiceChoice& other : added) typedSum += typed(other.invoiceID).value_or(Decimal());
    Decimal suggestion = view.applicable() - typedSum;
    if (suggestion.isNegative()) suggestion = Decimal();
    if (choice.owed && *choice.owed < suggestion) suggestion = *choice.owed;
    added.push_back(choice);
    applied[choice.invoiceID] = Format::amountText(suggestion);
}

void PaymentEditForm::remove(const std::string& invoiceID)
{
    // Without this check the erase below would drop the typed amount of an existing application.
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

PaymentEditForm::Reading PaymentEditForm::read(const PaymentEditView& view) const
{
    // Each amount is parsed once: the sheet reads the checks and the changes after every key.
    Reading reading;
    std::vector<Decimal> stored;
    stored.reserve(view.applications.size());
    for (const PaymentApplication& application : view.applications) {
        const auto amount = typed(application.invoiceID);
        if (!amount)
            reading.problems.push_back(application.label() + ": enter the amount applied (0 takes the payment off it).");
        // Pushed even when unreadable, so stored keeps the same index as view.applications.
        stored.push_back(amount.value_or(Decimal()));
    }
    std::vector<Decimal> more;
    more.reserve(added.size());
    for (const PaymentInvoiceChoice& choice : added) {
        const auto amount = typed(choice.invoiceID);
        // Tested first because the later branches dereference the amount. With 30 owed, 45 meets
        // the second branch, 0 or -5 the third; without an owed figure no upper limit is checked
        // here.
        if (!amount)
            reading.problems.push_back(choice.label() + ": enter the amount to apply.");
        else if (!amount->isNegative() && !amount->isZero() && choice.owed && *amount > *choice.owed)
            reading.problems.push_back(choice.label() + " owes " + Format::amountText(*choice.owed) + ", less than the " +
                                       Format::amountText(*amount) + " applied to it.");
        else if (amount->isNegative() || amount->isZero())
            reading.problems.push_back(choice.label() + ": apply more than 0, or take the invoice off again.");
        more.push_back(amount.value_or(Decimal()));
    }
    // Any problem so far leaves input empty, an amount above what is owed included, not just
    // unreadable text.
    if (!reading.problems.empty()) return reading;
    PaymentEditInput input;
    input.date = date;
    input.reference = reference;
    input.notes = notes;
    input.mode = mode;
    input.applications.reserve(view.applications.size() + added.size());
    for (std::size_t index = 0; index < view.applications.size(); ++index) {
        const PaymentApplication& application = view.applications[index];
        // The stored digits stay when the value is unchanged, so "50" sends the 50.00 Books holds.
        input.applications.push_back(
            {application.invoiceID, stored[index] == application.applied ? application.applied : stored[index]});
    }
    for (std::size_t index = 0; index < added.size(); ++index) input.applications.push_back({added[index].invoiceID, more[index]});
    // Input is set before it is checked, so from here a reading can hold both an input and
    // problems; callers have to look at the problems too.
    reading.input = std::move(input).trimmed();
    reading.problems = reading.input->problems(view.applicable());
    return reading;
}

std::optional<PaymentEditInput> PaymentEditForm::storedInput(const PaymentEditView& view)
{
    return fromView(view).input(view);
}

bool PaymentEditForm::changes(const Reading& now, const std::optional<PaymentEditInput>& stored)
{
    // An empty input on either side counts as a change, so a form with an unreadable amount is not
    // taken for untouched.
    if (!now.input || !stored) return true;
    return *now.input != *stored;
}

}  // namespace tarnel
