/*
 * Cross-checks the demo records and collects a sentence for each mismatch. A first pass over the
 * received payments adds up what they apply to each invoice and checks each payment on the way.
 * The second pass, over all kinds, compares lines with totals and balances with what is owed; it
 * reads the sums of the first, so the order of the two matters. An empty result means that nothing
 * failed to add up.
 */
#include "support/DemoFigures.h"

#include "core/common/Format.h"

#include <algorithm>

namespace tarnel::testing {

namespace {

std::string text(const std::optional<Decimal>& amount) { return amount ? Format::amountText(*amount) : "none"; }

// Drops everything up to the first colon: "p1:inv-7" gives "inv-7". An id without a colon is used
// whole.
std::string invoiceIDOf(const DocumentApplication& application)
{
    const auto colon = application.id.find(':');
    return colon == std::string::npos ? application.id : application.id.substr(colon + 1);
}

const std::vector<DocumentRecord>& directory(const DemoDirectories& directories, DocumentKind kind)
{
    // Static, so the reference returned for a kind that is not in the map stays valid after the
    // call.
    static const std::vector<DocumentRecord> none;
    const auto found = directories.find(kind);
    return found == directories.end() ? none : found->second;
}

}  // namespace

std::vector<std::string> demoFigureFaults(const DemoDirectories& directories)
{
    std::vector<std::string> faults;
    const auto fault = [&](const DocumentRecord& record, const std::string& what) {
        faults.push_back(record.displayNumber() + ": " + what);
    };

    // What the payments apply, by invoice id.
    std::map<std::string, Decimal> applied;
    for (const DocumentRecord& payment : directory(directories, DocumentKind::paymentsReceived)) {
        Decimal spent;
        for (const DocumentApplication& application : payment.applications.value_or(std::vector<DocumentApplication>{})) {
            const Decimal amount = application.amount.value_or(Decimal());
            spent += amount;
            // Summed under the bare invoice id, the key the second pass looks up, so several
            // payments on one invoice add up.
            applied[invoiceIDOf(application)] += amount;
            const auto& invoices = directory(directories, DocumentKind::invoices);
            const auto invoice = std::ranges::find(invoices, invoiceIDOf(application), &DocumentRecord::id);
            // The amount is already counted by now, so it lowers what the payment keeps even when
            // the invoice is not listed.
            if (invoice == invoices.end()) continue;
            // An application that states no total is not compared; one that does is a mismatch
            // when the invoice has none.
            if (application.total && application.total != invoice->total)
                fault(payment, "applies to " + invoice->number + " of " + text(application.total) + ", which totals " + text(invoice->total));
            if (application.balance && application.balance != invoice->balance)
                fault(payment, "says " + invoice->number + " owes " + text(application.balance) + ", which owes " + text(invoice->balance));
        }
        // A payment of 500 that applies 300 and 150 must show 50 unused. The comparison is between
        // optionals, so a payment without a balance is reported too.
        if (payment.balance != std::optional(payment.total.value_or(Decimal()) - spent))
            fault(payment, "receives " + text(payment.total) + ", applies " + Format::amountText(spent) + " and keeps " + text(payment.balance) + " unused");
    }

    for (const auto& [kind, records] : directories) {
        for (const DocumentRecord& record : records) {
            // A package or a sales return counts pieces, not money.
            if (kind != DocumentKind::paymentsReceived && record.total && !record.lines.empty()) {
                Decimal lines;
                // A line without a total adds nothing, so the record fails only if the other lines
                // miss its total.
                for (const DocumentLine& line : record.lines) lines += line.total.value_or(Decimal());
                if (std::optional(lines) != record.total) fault(record, "lines of " + Format::amountText(lines) + " on a total of " + text(record.total));
            }
            // Payments were checked in the first pass, where their balance means the unused amount
            // and not a debt.
            if (!info(kind).balanceLabel || kind == DocumentKind::paymentsReceived) continue;
            const Decimal received = kind == DocumentKind::invoices ? applied[record.id] : Decimal();
            // Never below zero: a total of 100 with 120 applied owes 0, not -20.
            const Decimal owed = std::max(record.total.value_or(Decimal()) - received, Decimal());
            if (record.balance != std::optional(owed))
                fault(record, "totals " + text(record.total) + " with " + Format::amountText(received) + " applied, yet shows " + text(record.balance));
        }
    }
    return faults;
}

}  // namespace tarnel::testing
