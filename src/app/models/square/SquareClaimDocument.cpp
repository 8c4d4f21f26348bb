/*
 * Turns an invoice or quote record into the values a Square claim works with, or into nothing when
 * the record can't be claimed for. The refusals come first, so the fields are copied only from a
 * record that has passed them.
 */
#include "app/models/square/SquareClaimDocument.h"

#include "core/documents/DocumentRecord.h"
#include "core/square/SquareText.h"

namespace tarnel {

std::optional<SquareClaimDocument> SquareClaimDocument::from(const DocumentRecord& record, bool isDemo)
{
    if (record.kind != DocumentKind::invoices && record.kind != DocumentKind::quotes) return std::nullopt;
    const bool invoice = record.kind == DocumentKind::invoices;
    std::string customerID;
    if (record.customerID)
        customerID = *record.customerID;
    else if (isDemo)
        customerID = "0";
    else
        return std::nullopt;
    SquareClaimDocument document;
    document.kind = invoice ? SquareClaimKind::invoice : SquareClaimKind::quote;
    document.id = record.id;
    document.number = record.displayNumber();
    document.customerID = std::move(customerID);
    document.customerName = record.customer;
    document.currency = record.currency;
    // Stage and total keep their defaults for an invoice, so comparing two invoice documents
    // doesn't weigh them.
    if (!invoice) {
        document.stage = record.stage();
        document.total = record.total;
    }
    const std::optional<Decimal>& amount = invoice ? record.balance : record.total;
    const auto digits = SquareText::minorDigits(record.currency);
    if (amount && digits) {
        // Ten is multiplied in once per minor digit: 12.34 with two digits becomes 1234. A finer
        // fraction is cut off, not rounded.
        Decimal scale = 1;
        for (int place = 0; place < *digits; ++place) scale *= Decimal(10);
        document.balanceMinor = (*amount * scale).truncatedInt64();
    }
    return document;
}

}  // namespace tarnel
