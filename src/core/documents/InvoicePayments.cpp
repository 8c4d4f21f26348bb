/*
 * Selects, from payment records already in memory, those that belong to an invoice or could be put
 * towards it. The search for usable payments first asks whether the invoice can take one, then
 * runs the search for applied payments to leave those out. Both results are sorted copies; no
 * state is kept between calls.
 */
#include "core/documents/InvoicePayments.h"

#include "core/common/Text.h"

#include <algorithm>

namespace tarnel::InvoicePayments {

namespace {

// A missing amount counts as not above zero.
bool aboveZero(const std::optional<Decimal>& amount) { return amount && *amount > Decimal(0); }

// The invoice's Zoho identifier: what follows the first colon of the application's identifier.
std::string_view invoiceID(const DocumentApplication& application)
{
    // The result is a view into the application's own identifier, so it must not outlive the
    // application. "77:12" gives "12", and an identifier without a colon is taken whole.
    const std::string_view id = application.id;
    const std::size_t colon = id.find(':');
    return colon == std::string_view::npos ? id : id.substr(colon + 1);
}

// Newest date first, then the greater number as plain text; equal ones keep their order.
void sortPayments(std::vector<DocumentRecord>& payments)
{
    // Both keys compare as text, so number "9" comes before "10".
    std::stable_sort(payments.begin(), payments.end(), [](const DocumentRecord& a, const DocumentRecord& b) {
        if (a.date != b.date) return a.date > b.date;
        return a.number > b.number;
    });
}

// Applications, when there are any, decide alone: if none matches with an amount above zero, the
// invoice numbers are not consulted.
bool isApplied(const DocumentRecord& payment, const DocumentRecord& invoice)
{
    if (payment.kind != DocumentKind::paymentsReceived) return false;
    if (payment.applications && !payment.applications->empty()) {
        return std::any_of(payment.applications->begin(), payment.applications->end(),
                           [&](const DocumentApplication& application) {
                               return invoiceID(application) == invoice.id && aboveZero(application.amount);
                           });
    }
    // Without this check, an invoice with no number would match a blank entry in the payment's
    // list.
    if (invoice.number.empty() || !payment.invoiceNumbers) return false;
    return std::find(payment.invoiceNumbers->begin(), payment.invoiceNumbers->end(), invoice.number) !=
           payment.invoiceNumbers->end();
}

}  // namespace

std::vector<DocumentRecord> applied(const DocumentRecord& invoice, const std::vector<DocumentRecord>& payments)
{
    std::vector<DocumentRecord> kept;
    for (const DocumentRecord& payment : payments) {
        if (isApplied(payment, invoice)) kept.push_back(payment);
    }
    sortPayments(kept);
    return kept;
}

bool canReceive(const DocumentRecord& record)
{
    if (record.kind != DocumentKind::invoices || !aboveZero(record.balance)) return false;
    const std::string status = text::lowercased(record.status);
    return status != "void" && status != "draft" && status != "paid";
}

std::vector<DocumentRecord> available(const DocumentRecord& invoice, const std::vector<DocumentRecord>& payments,
                                      const std::set<std::string>& excluding)
{
    std::vector<DocumentRecord> kept;
    // The customer must be known, because two absent identifiers compare equal and would pair the
    // invoice with payments of no customer.
    if (!canReceive(invoice) || !invoice.customerID) return kept;
    std::set<std::string> used = excluding;
    for (const DocumentRecord& payment : applied(invoice, payments)) used.insert(payment.id);
    const std::string currency = text::uppercased(invoice.currency);
    for (const DocumentRecord& payment : payments) {
        if (payment.kind != DocumentKind::paymentsReceived || payment.customerID != invoice.customerID) continue;
        if (used.contains(payment.id) || !aboveZero(payment.balance)) continue;
        // A blank currency on either side matches, and case is ignored: "usd" fits "USD", but
        // "EUR" does not.
        if (!currency.empty() && !payment.currency.empty() && text::uppercased(payment.currency) != currency) continue;
        kept.push_back(payment);
    }
    sortPayments(kept);
    return kept;
}

}  // namespace tarnel::InvoicePayments
