#include "core/demo/DemoClaimedPayments.h"

#include "core/common/Format.h"
#include "core/records/PaymentEditView.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>

namespace tarnel::DemoClaimedPayments {

std::vector<Payment> applied(const Decimal& owing, const std::string& currency, const std::vector<Claim>& claims)
{
    std::vector<Payment> made;
    Decimal left = std::max(owing, Decimal());
    for (const Claim& claim : claims) {
        if (claim.currency != currency || !(Decimal() < claim.amount)) continue;
        const Decimal taken = std::min(claim.amount, left);
        left = left - taken;
        made.push_back({claim, taken, claim.amount - taken, false, {}});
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
    if (appliesNowhere && !payment.takenOff) json["invoice_numbers"] = invoice.number;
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
        const Decimal movedHere = in == movedIn.end() ? zero : in->second;
        const auto refunded = book.refunds.find(invoice.id);
        const std::vector<Refunded> refunds = refunded == book.refunds.end() ? std::vector<Refunded>() : refunded->second;
        std::vector<Claim> claims;
        if (const auto found = book.claims.find(invoice.id); found != book.claims.end())
            std::ranges::copy_if(found->second, std::back_inserter(claims),
                                 [&](const Claim& claim) { return claimable(claim, invoice); });

        // The invoice as it stood at each moment: what is applied to it, what its refunds settled of
        // its balance, and what they took of its payments' money.
        Decimal applied = appliedBy(book.payments, invoice) + movedHere;
        Decimal settled;
        Decimal startSettled;
        Decimal taken;
        Decimal returned;
        Decimal givenBack;
        Decimal unusedBefore;
        // A refund kept before the claims it came after were isn't known to have come after any:
        // what it settled is taken as settled before every claim, as it was before they were kept.
        Decimal unplaced;
        for (const Refunded& refund : refunds)
            if (!refund.claimsBefore) unplaced += refund.settled;
        std::vector<Payment> paid;
        // A claim pays what the invoice still owed when it was made; one saved in the payment editor
        // applies what was saved, never more than it is.
        const auto layClaim = [&](const Claim& claim) {
            const std::string id = paymentID(invoice.id, paid.size());
            const auto edited = book.claimEdits.find(id);
            const Decimal owed = total - applied - std::max(settled, startSettled + unplaced);
            Decimal part = std::min(claim.amount, std::max(owed, zero));
            bool takenOff = false;
            if (edited != book.claimEdits.end()) {
                const auto on = edited->second.find(invoice.id);
                part = on == edited->second.end() ? zero : std::clamp(on->second, zero, claim.amount);
                takenOff = !(zero < part);
            }
            applied += part;
            Payment payment{claim, part, claim.amount - part, takenOff, {}};
            // What it applies to the invoices it was moved to is no longer unused.
            if (auto other = moved.find(id); other != moved.end()) {
                payment.elsewhere = std::move(other->second);
                for (const Elsewhere& each : payment.elsewhere) payment.unused = payment.unused - each.applied;
            }
            unusedBefore += payment.unused;
            paid.push_back(std::move(payment));
        };
        std::size_t next = 0;
        for (const Refunded& refund : refunds) {
            while (next < claims.size() &&
                   (!refund.claimsBefore || std::ranges::find(*refund.claimsBefore, claims[next].paymentID) !=
                                                refund.claimsBefore->end()))
                layClaim(claims[next++]);
            // The goods' money went back out of what was applied to the invoice then; goods taken back
            // beyond it settle the balance instead, and the rest of the money came out of the unused
            // amounts of the claims made so far.
            startSettled += refund.settled;
            if (!refund.claimsBefore) unplaced -= refund.settled;
            taken += refund.taken;
            returned += refund.returned;
            const Decimal goodsBack = std::min({taken, returned, applied});
            settled = std::max(startSettled, returned - goodsBack);
            giveBack(paid, taken - goodsBack - givenBack);
            givenBack = std::max(givenBack, taken - goodsBack);
        }
        while (next < claims.size()) layClaim(claims[next++]);

        Paid holds{applied, unusedBefore, std::vector<std::string>()};
        for (const Payment& payment : paid) holds.claims->push_back(payment.claim.paymentID);
        laid.paid[invoice.id] = std::move(holds);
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
