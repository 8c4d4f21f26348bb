/*
 * Builds the refund data the refund tests share: exact amounts, payment tenders and one refund
 * record in the server's wire form.
 */
#include "refunds/RefundFixtures.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {

// The text must be one that Decimal::parse accepts, because the parsed optional is dereferenced
// without a check.
Decimal dec(const char* text) { return *Decimal::parse(text); }

SquareRefund::Tender cardTender(const std::string& paymentID, const char* amount, const std::string& status)
{
    SquareRefund::Tender tender;
    tender.paymentID = paymentID;
    tender.kind = SquareRefund::TenderKind::card;
    tender.amount = dec(amount);
    tender.status = status;
    return tender;
}

// Amounts come both as a number (25) and as text ("25.00"), and the currency is in lower case.
Json serverRefund()
{
    return Json::parse(R"({"id": "r-1", "kind": "refund", "mode": "paid_return", "invoiceId": "I1",
        "number": "INV-7", "customerName": "Ada", "currency": "usd", "amount": 25, "credit": "25.00",
        "state": "awaiting_provider", "tenders": [{"paymentId": "P1", "kind": "card", "amount": 25,
        "status": "PENDING"}], "lines": [{"lineItemId": "L1", "name": "Base 30", "quantity": 1, "uncollected": 0,
        "returned": 1, "received": 0}], "ownerName": "Ada", "mine": true, "createdAt": "2026-12-01T10:00:00Z",
        "updatedAt": "2026-12-01T10:00:00Z"})");
}

}  // namespace tarnel::testing
