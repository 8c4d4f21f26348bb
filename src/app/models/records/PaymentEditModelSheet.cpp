// What the payment edit sheet reads: the form's texts, the payment's facts, the applications and
// the invoices that may be added.
#include "app/models/records/AmountConfirmationValue.h"
#include "app/models/records/PaymentEditModel.h"
#include "core/common/Format.h"

#include <algorithm>

namespace tarnel {

QString PaymentEditModel::subtitle() const
{
    std::string line = number_;
    const std::string customer = original_ ? original_->customerName : std::string();
    if (!customer.empty()) line += (line.empty() ? "" : " · ") + customer;
    return QString::fromStdString(line);
}

QString PaymentEditModel::amountText() const
{
    if (!original_) return {};
    return QString::fromStdString("Amount " + Format::price(original_->amount, original_->currency, 2));
}

QString PaymentEditModel::unusedText() const
{
    if (!original_ || !original_->unusedAmount) return {};
    // It follows the amounts typed, and beside the amounts being confirmed reads what the payment
    // keeps unused once they are saved; the saved amount only while a typed amount can't be read.
    Decimal unused = *original_->unusedAmount;
    const std::optional<PaymentEditInput>& typed = confirmation_ ? pendingInput_ : reading().input;
    // The demo's book reckons what its refunds gave back of a claim's payment, as it will once saved.
    if (const std::optional<Decimal> laid = isDemo_ && typed ? sources_.demoUnused(*original_, *typed) : std::nullopt)
        unused = *laid;
    // What went back to the customer is neither.
    else if (confirmation_)
        unused = original_->applicable() - confirmation_->newTotal;
    else if (typed)
        unused = std::max(original_->applicable() - typed->totalApplied(), Decimal());  // more applied is the problem said
    return QString::fromStdString("Unused " + Format::price(unused, original_->currency, 2));
}

QString PaymentEditModel::lockText() const
{
    if (!original_ || original_->editable) return {};
    return QString::fromStdString(original_->blocked.value_or("This payment can't be edited now."));
}

QList<PaymentApplicationRow> PaymentEditModel::applicationRows() const
{
    if (applicationRows_) return *applicationRows_;
    QList<PaymentApplicationRow>& rows = applicationRows_.emplace();
    if (!original_) return rows;
    const auto typed = [this](const std::string& invoiceID) {
        const auto found = form_.applied.find(invoiceID);
        return QString::fromStdString(found == form_.applied.end() ? std::string() : found->second);
    };
    for (const PaymentApplication& application : original_->applications)
        rows.append({QString::fromStdString(application.invoiceID), QString::fromStdString(application.label()),
                     typed(application.invoiceID),
                     QString::fromStdString("was " + Format::price(application.applied, original_->currency, 2)),
                     false});
    for (const PaymentInvoiceChoice& choice : form_.added)
        rows.append({QString::fromStdString(choice.invoiceID), QString::fromStdString(choice.label()),
                     typed(choice.invoiceID), QString(), true});
    return rows;
}

void PaymentEditModel::addChoice(int row)
{
    const auto& found = offeredNow();
    if (row < 0 || static_cast<std::size_t>(row) >= found.size()) return;
    addInvoice(found[static_cast<std::size_t>(row)]);
}

QVariantMap PaymentEditModel::amountConfirmationValue() const
{
    if (!confirmation_) return {};
    return tarnel::amountConfirmationValue(*confirmation_, original_ ? original_->currency : std::string());
}

}  // namespace tarnel
