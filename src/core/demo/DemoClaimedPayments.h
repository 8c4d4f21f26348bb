#pragma once

#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/documents/DocumentRecord.h"

#include <cstddef>
#include <functional>
#include <map>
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

// The demo's invoices as their claims leave them, by invoice id: `settled` what refunds settled
// and the claims applied, `unused` what each invoice's claims keep unused (before any refund gave it
// back), and the payments received the claims are.
struct Laid {
    std::map<std::string, Decimal> settled;
    std::map<std::string, Decimal> unused;
    std::vector<DocumentRecord> payments;
};
// `claims` laid over `invoices` after `settledByRefunds`, each claim applied to what its invoice
// still owed; `takenByRefunds` is what an invoice's refunds gave back, which beyond what was applied
// to it came out of the unused amounts.
Laid lay(const std::vector<DocumentRecord>& invoices, std::map<std::string, Decimal> settledByRefunds,
         const std::map<std::string, std::vector<Claim>>& claims,
         const std::function<Decimal(const std::string&)>& takenByRefunds, Date now);

}  // namespace tarnel::DemoClaimedPayments
