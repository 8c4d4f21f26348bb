#pragma once

#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/documents/DocumentRecord.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The demo's one book of payments: the invoices as they now stand, the payments applied to them, the
// Square Register sales claimed for them (recorded as Books records a claim: a payment applied to the
// invoice up to what it still owed, the rest kept as that payment's unused amount) and what their
// refunds settled and gave back, each in the order it happened. The demo has no Books, so every screen that shows an invoice, a
// payment or a refund is given these figures, reckoned once here.
namespace tarnel::DemoClaimedPayments {

struct Claim {
    std::string paymentID;
    Decimal amount;
    std::string currency = "USD";
};

// What a claim's payment applies to an invoice other than the one it was claimed for, once moved
// there in the payment editor.
struct Elsewhere {
    std::string invoiceID;
    std::string invoiceNumber;
    Decimal invoiceTotal;
    Decimal invoiceBalance;
    Decimal applied;
};

struct Payment {
    Claim claim;
    // What it applies to the invoice it was claimed for.
    Decimal applied;
    Decimal unused;
    // Saved in the payment editor to apply nothing to the invoice it was claimed for: no longer
    // listed on it, as a payment of the demo's own taken off an invoice isn't.
    bool takenOff = false;
    std::vector<Elsewhere> elsewhere;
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
// `invoice` as it stands after its claims. A claim that applies nothing because the invoice owed
// nothing is still listed on the invoice it was claimed for, with all of it unused; one taken off
// it in the payment editor is not, and one moved to other invoices is listed on those.
DocumentRecord record(const Payment& payment, std::size_t position, const DocumentRecord& invoice, Date now);

// What one refund of an invoice did: `settled` of its balance due by its credit (as it split it when
// it started), `taken` of its payments' money (given back, or credited toward an exchange's
// replacement) and `returned`, what the goods it took back are worth. `claimsBefore`: the sales
// claimed for the invoice when it started, by payment id; none for a refund kept before they were,
// which came after every claim.
struct Refunded {
    Decimal settled;
    Decimal taken;
    Decimal returned;
    std::optional<std::vector<std::string>> claimsBefore = std::nullopt;
};

// What one invoice's payments hold for it: `applied` to it, and `unused` beyond it on the payments
// claimed for it (before any refund gave it back). A refund can give back at most both.
struct Paid {
    Decimal applied;
    Decimal unused;
    // The sales claimed for it, by payment id, in the order they were laid; a refund started now
    // comes after them. None while what this computer keeps of them is still being read.
    std::optional<std::vector<std::string>> claims = std::nullopt;
    Decimal received() const { return applied + unused; }
};

// The book as it lays the demo invoices: each invoice's balance due, what its payments hold, and
// the payments received its claims are, by invoice id.
struct Laid {
    std::map<std::string, Decimal> balances;
    std::map<std::string, Paid> paid;
    std::vector<DocumentRecord> payments;
};

struct Book {
    // The demo invoices as they now stand (their totals as last saved); their balances are not read.
    std::vector<DocumentRecord> invoices;
    // The demo's own payments received as they now stand (as last saved in the payment editor),
    // without the claims' payments.
    std::vector<DocumentRecord> payments;
    // The claims of each invoice, in the order they were made.
    std::map<std::string, std::vector<Claim>> claims;
    // What a claim's payment applies where it was saved in the payment editor, by the payment's id
    // (see `record`) and invoice id; an invoice it no longer names it applies nothing to, and one it
    // was moved to counts it as paid, within the claim's amount.
    std::map<std::string, std::map<std::string, Decimal>> claimEdits;
    // The refunds of each invoice, oldest first.
    std::map<std::string, std::vector<Refunded>> refunds;
};

// Every invoice of `book` laid in the order things happened: paid by its own payments, then by each
// claim as far as it still owed when it was made. A refund's money came first out of what was
// applied to the invoice for the goods it took back, the rest out of the unused amounts of the
// claims made before it; goods taken back beyond what the payments applied settle the balance, so
// that money given back once is never owed or kept again, and a claim made after the refund pays
// only what the invoice still owed then.
Laid lay(const Book& book, Date now);

// The id Books would give the `position`-th claim's payment of invoice `invoiceID`.
std::string paymentID(const std::string& invoiceID, std::size_t position);

}  // namespace tarnel::DemoClaimedPayments
