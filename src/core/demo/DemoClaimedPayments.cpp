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
        made.push_back({claim, taken, claim.amount - taken, {}});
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
    const auto apply = [&](const std::string& id, const std::string& number, const Decimal& applied,
                           const Decimal& total, const Decimal& balance) {
        applications.push_back(Json{{"invoice_id", id},
                                    {"invoice_number", number},
                                    {"date", day},
                                    {"amount_applied", Format::amountText(applied)},
                                    {"invoice_amount", Format::amountText(total)},
                                    {"balance_amount", Format::amountText(balance)}});
    };
    if (Decimal() < payment.applied)
        apply(invoice.id, invoice.number, payment.applied, invoice.total.value_or(Decimal()),
              invoice.balance.value_or(Decimal()));
    for (const Elsewhere& other : payment.elsewhere)
        apply(other.invoiceID, other.invoiceNumber, other.applied, other.invoiceTotal, other.invoiceBalance);
    const bool appliesNowhere = applications.empty();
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
    if (appliesNowhere) json["invoice_numbers"] = invoice.number;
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

bool claimable(const Claim& claim, const DocumentRecord& invoice)
{
    return claim.currency == invoice.currency && Decimal() < claim.amount;
}

// What each claim's payment saved in the payment editor applies to invoices other than its own, by
// payment id, within what its own invoice leaves of it; an invoice of another currency takes none.
std::map<std::string, std::vector<Elsewhere>> movedClaims(const Book& book)
{
    const Decimal zero;
    std::map<std::string, const DocumentRecord*> invoices;
    for (const DocumentRecord& invoice : book.invoices)
        if (invoice.kind == DocumentKind::invoices) invoices.emplace(invoice.id, &invoice);
    std::map<std::string, std::vector<Elsewhere>> moved;
    for (const auto& [id, claims] : book.claims) {
        const auto home = invoices.find(id);
        if (home == invoices.end()) continue;
        std::size_t position = 0;
        for (const Claim& claim : claims) {
            if (!claimable(claim, *home->second)) continue;
            const std::string payment = paymentID(id, position++);
            const auto edited = book.claimEdits.find(payment);
            if (edited == book.claimEdits.end()) continue;
            const auto own = edited->second.find(id);
            Decimal room = claim.amount - (own == edited->second.end() ? zero : std::clamp(own->second, zero, claim.amount));
            for (const auto& [invoiceID, applied] : edited->second) {
                const auto other = invoices.find(invoiceID);
                if (invoiceID == id || other == invoices.end() || other->second->currency != claim.currency) continue;
                const Decimal taken = std::clamp(applied, zero, room);
                if (!(zero < taken)) continue;
                room = room - taken;
                moved[payment].push_back(
                    {invoiceID, other->second->number, other->second->total.value_or(zero), zero, taken});
            }
        }
    }
    return moved;
}

}  // namespace

Laid lay(const Book& book, Date now)
{
    const Decimal zero;
    Laid laid;
    std::map<std::string, std::vector<Elsewhere>> moved = movedClaims(book);
    std::map<std::string, Decimal> movedIn;
    for (const auto& [payment, applications] : moved)
        for (const Elsewhere& other : applications) movedIn[other.invoiceID] += other.applied;
    struct Listed {
        Payment payment;
        std::size_t position;
        DocumentRecord invoice;
    };
    std::vector<Listed> listed;
    for (DocumentRecord invoice : book.invoices) {
        if (invoice.kind != DocumentKind::invoices) continue;
        const Decimal total = std::max(invoice.total.value_or(zero), zero);
        // A claim's payment moved here pays it as its own payments do.
        const auto in = movedIn.find(invoice.id);
        const Decimal own = appliedBy(book.payments, invoice) + (in == movedIn.end() ? zero : in->second);
        const auto refunded = book.refunds.find(invoice.id);
        const Refunded refunds = refunded == book.refunds.end() ? Refunded{} : refunded->second;

        // Each claim pays what the invoice still owes after its own payments and what its refunds
        // settled; one saved in the payment editor applies what was saved, never more than it is.
        std::vector<Payment> paid;
        Decimal left = std::max(total - own - refunds.settled, zero);
        const auto found = book.claims.find(invoice.id);
        for (const Claim& claim : found == book.claims.end() ? std::vector<Claim>() : found->second) {
            if (!claimable(claim, invoice)) continue;
            const std::string id = paymentID(invoice.id, paid.size());
            const auto edited = book.claimEdits.find(id);
            Decimal taken = std::min(claim.amount, left);
            if (edited != book.claimEdits.end()) {
                const auto on = edited->second.find(invoice.id);
                taken = on == edited->second.end() ? zero : std::clamp(on->second, zero, claim.amount);
            }
            left = std::max(left - taken, zero);
            Payment payment{claim, taken, claim.amount - taken, {}};
            if (auto other = moved.find(id); other != moved.end()) {
                payment.elsewhere = std::move(other->second);
                for (const Elsewhere& each : payment.elsewhere) payment.unused = payment.unused - each.applied;
            }
            paid.push_back(std::move(payment));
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
        for (std::size_t at = 0; at < paid.size(); ++at) listed.push_back({std::move(paid[at]), at, invoice});
    }
    // Listed once every invoice is laid: a moved payment names the balance the invoice it pays now has.
    for (Listed& each : listed) {
        for (Elsewhere& other : each.payment.elsewhere)
            if (const auto balance = laid.balances.find(other.invoiceID); balance != laid.balances.end())
                other.invoiceBalance = balance->second;
        laid.payments.push_back(record(each.payment, each.position, each.invoice, now));
    }
    return laid;
}

}  // namespace tarnel::DemoClaimedPayments
