#include "core/demo/DemoClaimedPayments.h"

#include "core/common/Format.h"
#include "core/records/PaymentEditView.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel::DemoClaimedPayments {

std::vector<Payment> applied(const Decimal& owing, const std::string& currency, const std::vector<Claim>& claims)
{
    std::vector<Payment> made;
    Decimal left = std::max(owing, Decimal());
    for (const Claim& claim : claims) {
        if (claim.currency != currency || !(Decimal() < claim.amount)) continue;
        const Decimal taken = std::min(claim.amount, left);
        left = left - taken;
        made.push_back({claim, taken, claim.amount - taken});
    }
    return made;
}

void giveBack(std::vector<Payment>& payments, Decimal given)
{
    for (auto payment = payments.rbegin(); payment != payments.rend() && Decimal() < given; ++payment) {
        const Decimal taken = std::min(payment->unused, given);
        payment->unused = payment->unused - taken;
        given = given - taken;
    }
}

Decimal unused(const std::vector<Payment>& payments)
{
    Decimal sum;
    for (const Payment& payment : payments) sum = sum + payment.unused;
    return sum;
}

Decimal appliedTotal(const std::vector<Payment>& payments)
{
    Decimal sum;
    for (const Payment& payment : payments) sum = sum + payment.applied;
    return sum;
}

std::string paymentID(const std::string& invoiceID, std::size_t position)
{
    // Digits only, as Books' ids are, and the same for the same claim every time.
    return "9" + invoiceID + std::to_string(position + 1);
}

DocumentRecord record(const Payment& payment, std::size_t position, const DocumentRecord& invoice, Date now)
{
    const DocumentKindInfo& kind = info(DocumentKind::paymentsReceived);
    const std::string day = dayText(now);
    Json applications = Json::array();
    if (Decimal() < payment.applied)
        applications.push_back(Json{{"invoice_id", invoice.id},
                                    {"invoice_number", invoice.number},
                                    {"date", day},
                                    {"amount_applied", Format::amountText(payment.applied)},
                                    {"invoice_amount", Format::amountText(invoice.total.value_or(Decimal()))},
                                    {"balance_amount", Format::amountText(invoice.balance.value_or(Decimal()))}});
    Json json{{std::string(kind.idKey), paymentID(invoice.id, position)},
              {std::string(kind.numberKey), payment.claim.paymentID},
              {"customer_name", invoice.customer},
              {"customer_id", invoice.customerID.value_or("")},
              {"date", day},
              {"currency_code", payment.claim.currency},
              {"amount", Format::amountText(payment.claim.amount)},
              {"unused_amount", Format::amountText(payment.unused)},
              {"payment_mode", "Square Register"},
              {"invoices", std::move(applications)}};
    // Claimed for an invoice that owed nothing, it is still that invoice's payment, all of it unused.
    if (!(Decimal() < payment.applied)) json["invoice_numbers"] = invoice.number;
    return DocumentRecord::fromZoho(json, DocumentKind::paymentsReceived, now, true);
}

namespace {

Decimal appliedBy(const std::vector<DocumentRecord>& payments, const DocumentRecord& invoice)
{
    Decimal sum;
    for (const DocumentRecord& payment : payments)
        for (const DocumentApplication& application : payment.applications.value_or(std::vector<DocumentApplication>()))
            if (PaymentEditView::invoiceID(application) == invoice.id) sum += application.amount.value_or(Decimal());
    return sum;
}

}  // namespace

Laid lay(const Book& book, Date now)
{
    const Decimal zero;
    Laid laid;
    for (DocumentRecord invoice : book.invoices) {
        if (invoice.kind != DocumentKind::invoices) continue;
        const Decimal total = std::max(invoice.total.value_or(zero), zero);
        const Decimal own = appliedBy(book.payments, invoice);
        const auto refunded = book.refunds.find(invoice.id);
        const Refunded refunds = refunded == book.refunds.end() ? Refunded{} : refunded->second;

        // Each claim pays what the invoice still owes after its own payments and what its refunds
        // settled; one saved in the payment editor applies what was saved, never more than it is.
        std::vector<Payment> paid;
        Decimal left = std::max(total - own - refunds.settled, zero);
        const auto found = book.claims.find(invoice.id);
        for (const Claim& claim : found == book.claims.end() ? std::vector<Claim>() : found->second) {
            if (claim.currency != invoice.currency || !(zero < claim.amount)) continue;
            const auto edited = book.claimEdits.find(paymentID(invoice.id, paid.size()));
            Decimal taken = std::min(claim.amount, left);
            if (edited != book.claimEdits.end()) {
                const auto on = edited->second.find(invoice.id);
                taken = on == edited->second.end() ? zero : std::clamp(on->second, zero, claim.amount);
            }
            left = std::max(left - taken, zero);
            paid.push_back({claim, taken, claim.amount - taken});
        }
        const Decimal applied = own + appliedTotal(paid);
        laid.paid[invoice.id] = Paid{applied, unused(paid)};

        // The goods' money went back out of what is applied to the invoice; goods taken back beyond
        // it settle the balance instead, and the rest of the money came out of the unused amounts.
        const Decimal goodsBack = std::min({refunds.taken, refunds.returned, applied});
        const Decimal settled = std::max(refunds.settled, refunds.returned - goodsBack);
        giveBack(paid, refunds.taken - goodsBack);
        invoice.balance = std::max(total - applied - settled, zero);
        laid.balances[invoice.id] = *invoice.balance;
        for (std::size_t at = 0; at < paid.size(); ++at) laid.payments.push_back(record(paid[at], at, invoice, now));
    }
    return laid;
}

}  // namespace tarnel::DemoClaimedPayments
