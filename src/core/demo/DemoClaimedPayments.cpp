#include "core/demo/DemoClaimedPayments.h"

#include "core/common/Format.h"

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
    // Digits only, as Books' ids are, and the same for the same claim every time.
    const Json json{{std::string(kind.idKey), "9" + invoice.id + std::to_string(position + 1)},
                    {std::string(kind.numberKey), payment.claim.paymentID},
                    {"customer_name", invoice.customer},
                    {"customer_id", invoice.customerID.value_or("")},
                    {"date", day},
                    {"currency_code", payment.claim.currency},
                    {"amount", Format::amountText(payment.claim.amount)},
                    {"unused_amount", Format::amountText(payment.unused)},
                    {"payment_mode", "Square Register"},
                    {"invoices", std::move(applications)}};
    return DocumentRecord::fromZoho(json, DocumentKind::paymentsReceived, now, true);
}

Laid lay(const std::vector<DocumentRecord>& invoices, std::map<std::string, Decimal> settledByRefunds,
         const std::map<std::string, std::vector<Claim>>& claims,
         const std::function<Decimal(const std::string&)>& takenByRefunds, Date now)
{
    Laid laid{.settled = std::move(settledByRefunds), .unused = {}, .payments = {}};
    for (DocumentRecord invoice : invoices) {
        const auto found = claims.find(invoice.id);
        if (found == claims.end()) continue;
        const Decimal byRefunds = laid.settled[invoice.id];
        const Decimal owing = std::max(invoice.balance.value_or(Decimal()) - byRefunds, Decimal());
        std::vector<Payment> paid = applied(owing, invoice.currency, found->second);
        laid.settled[invoice.id] += appliedTotal(paid);
        laid.unused[invoice.id] = unused(paid);
        invoice.balance = owing - appliedTotal(paid);
        // What refunds took beyond what was applied to the invoice went back out of the unused
        // amounts, which can't be applied elsewhere as well.
        const Decimal appliedToInvoice = std::max(invoice.total.value_or(Decimal()) - *invoice.balance - byRefunds, Decimal());
        giveBack(paid, takenByRefunds(invoice.id) - appliedToInvoice);
        for (std::size_t at = 0; at < paid.size(); ++at) laid.payments.push_back(record(paid[at], at, invoice, now));
    }
    return laid;
}

}  // namespace tarnel::DemoClaimedPayments
