#pragma once

#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/documents/DocumentRecord.h"

#include <cstddef>
#include <string>
#include <vector>

// The Square Register sales claimed for demo invoices, recorded as Books records a claim: a payment
// applied to the invoice up to what it still owed, the rest kept as that payment's unused amount.
// The demo has no Books, so the invoices, their payments and their refunds are given these.
namespace tarnel::DemoClaimedPayments {

struct Claim {
    std::string paymentID;
    Decimal amount;
    std::string currency = "USD";
};

struct Payment {
    Claim claim;
    Decimal applied;
    Decimal unused;
};

// The claims of one invoice in the order they were made, each applied to what `owing` less the
// ones before it left. A claim in another currency than `currency` is left out: nothing of it can
// be taken off.
std::vector<Payment> applied(const Decimal& owing, const std::string& currency, const std::vector<Claim>& claims);

// `given` of the payments' unused amounts went back to the customer (a refund beyond what was
// applied to the invoice): taken off them, the newest claim's first.
void giveBack(std::vector<Payment>& payments, Decimal given);

// What the payments keep unused between them.
Decimal unused(const std::vector<Payment>& payments);
Decimal appliedTotal(const std::vector<Payment>& payments);

// The payment received that Books would list for the `position`-th claim of `invoice`, read `now`;
// `invoice` as it stands after its claims.
DocumentRecord record(const Payment& payment, std::size_t position, const DocumentRecord& invoice, Date now);

}  // namespace tarnel::DemoClaimedPayments
