/*
 * Finds the invoices a payment can still be applied to and reduces each to the few fields a choice
 * needs. Candidates pass the filters and the sort as pointers into the caller's vector, and only
 * the survivors are copied.
 */
#include "core/records/PaymentInvoiceChoice.h"

#include "core/common/Text.h"
#include "core/documents/DocumentRecord.h"
#include "core/documents/InvoicePayments.h"
#include "core/records/PaymentEditView.h"

#include <algorithm>

namespace tarnel {

PaymentInvoiceChoice PaymentInvoiceChoice::fromInvoice(const DocumentRecord& invoice)
{
    return PaymentInvoiceChoice{invoice.id, invoice.number, invoice.date, invoice.balance};
}

std::string PaymentInvoiceChoice::label() const { return PaymentEditView::label(invoiceID, invoiceNumber); }

std::vector<PaymentInvoiceChoice> PaymentInvoiceChoice::choices(const PaymentEditView& view,
                                                                const std::vector<DocumentRecord>& invoices,
                                                                const std::set<std::string>& excluding)
{
    // A copy, so the payment's own applications can join the caller's set and one lookup covers
    // both.
    std::set<std::string> excluded = excluding;
    for (const PaymentApplication& application : view.applications) excluded.insert(application.invoiceID);
    const std::string currency = text::lowercased(view.currency);
    std::vector<const DocumentRecord*> kept;
    for (const DocumentRecord& invoice : invoices) {
        // The customer first: it is the cheapest test and turns most invoices away.
        if (view.customerID.empty() || invoice.customerID != view.customerID) continue;
        if (!InvoicePayments::canReceive(invoice)) continue;
        if (excluded.contains(invoice.id)) continue;
        // Case is ignored, so "usd" matches "USD". An unknown currency on either side lets the
        // invoice through.
        if (!currency.empty() && !invoice.currency.empty() && text::lowercased(invoice.currency) != currency) continue;
        kept.push_back(&invoice);
    }
    // Dates compare as text, which for YYYY-MM-DD is calendar order. Numbers are text too: on one
    // date "INV-9" comes before "INV-10".
    std::ranges::stable_sort(kept, [](const DocumentRecord* a, const DocumentRecord* b) {
        if (a->date != b->date) return a->date > b->date;
        return a->number > b->number;
    });
    std::vector<PaymentInvoiceChoice> found;
    found.reserve(kept.size());
    for (const DocumentRecord* invoice : kept) found.push_back(fromInvoice(*invoice));
    return found;
}

}  // namespace tarnel
