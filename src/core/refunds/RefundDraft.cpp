/*
 * Holds the rules for what staff choose to refund: how a line's counts fit together, how money is
 * split over payments, and how the choice is sent. Amounts typed as text are read by readAmount
 * and line counts enter through set, which also clears a chosen split, because that split was made
 * for the earlier amounts. allocate proposes a split, shareProblem tests one against a plan, and
 * body writes the draft as JSON, including a split when both the shares and a plan are there.
 */
#include "core/refunds/RefundDraft.h"

#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/refunds/RefundPlan.h"
#include "core/refunds/RefundWire.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

namespace {

int kindOrder(SquareRefund::TenderKind kind)
{
    switch (kind) {
    case SquareRefund::TenderKind::card:
        return 0;
    case SquareRefund::TenderKind::giftCard:
        return 1;
    case SquareRefund::TenderKind::cash:
        return 2;
    case SquareRefund::TenderKind::external:
        return 3;
    case SquareRefund::TenderKind::unknown:
        break;
    }
    return 4;
}

}  // namespace

// Charges alone are enough, so a draft with no line chosen can still be refunded. Lines left at
// quantity zero don't count.
bool RefundDraft::chosen() const
{
    if (charges > Decimal()) return true;
    return std::any_of(lines.begin(), lines.end(), [](const auto& entry) { return entry.second.quantity > Decimal(); });
}

void RefundDraft::set(const std::string& lineItemID, Field field, const Decimal& value)
{
    // Returns before anything is touched, so a refused value also leaves a chosen split in place.
    if (value.isNegative() || value.isNaN()) return;
    Line line;
    if (const auto found = lines.find(lineItemID); found != lines.end()) line = found->second;
    switch (field) {
    case Field::quantity:
        line.quantity = value;
        // Lowering the quantity gives returned units priority over uncollected ones. From quantity
        // 3, uncollected 1, returned 2, received 2, setting the quantity to 1 gives returned 1,
        // then uncollected min(1, 1 - 1) = 0, and received follows down to 1 below.
        line.returned = std::min(line.returned, value);
        line.uncollected = std::min(line.uncollected, value - line.returned);
        break;
    case Field::uncollected:
        line.uncollected = value;
        break;
    case Field::returned:
        line.returned = value;
        break;
    case Field::received:
        line.received = value;
        // Units back in the store must have come back, so receiving 2 on an untouched line raises
        // returned to 2, and the last step raises the quantity to 2.
        line.returned = std::max(line.returned, value);
        break;
    }
    line.received = std::min(line.received, line.returned);
    // Runs after the field's own change so that uncollected plus returned never exceeds the
    // quantity. It can only raise the quantity: with quantity 2 and returned 1, setting
    // uncollected to 2 makes it 3.
    line.quantity = std::max(line.quantity, line.uncollected + line.returned);
    lines[lineItemID] = line;
    shares.reset();
}

// Fills payments greedily in kind order. For 50 with 40 refundable in cash and 30 on a card, the
// card takes 30 and cash the other 20. If the payments run out, the shares simply add up to less
// than the amount.
std::map<std::string, Decimal> RefundDraft::allocate(const std::vector<Payment>& tenders, const Decimal& amount)
{
    std::vector<const Payment*> ordered;
    for (const Payment& tender : tenders)
        if (tender.kind != SquareRefund::TenderKind::unknown) ordered.push_back(&tender);
    // The stable sort keeps payments of one kind in the order they were given, so the same input
    // always gives the same split.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Payment* a, const Payment* b) { return kindOrder(a->kind) < kindOrder(b->kind); });
    std::map<std::string, Decimal> result;
    Decimal remaining = amount;
    for (const Payment* tender : ordered) {
        const Decimal take = std::min(remaining, tender->refundable);
        // A payment that takes nothing gets no entry in the result; body and shareProblem both
        // treat a missing entry as zero.
        if (take > Decimal()) {
            result[tender->paymentID] = take;
            remaining -= take;
        }
    }
    return result;
}

std::optional<std::string> RefundDraft::shareProblem(const RefundPlan& plan, const std::map<std::string, Decimal>& shares)
{
    Decimal sum;
    for (const auto& [paymentID, share] : shares) {
        const std::string& id = paymentID;
        const auto tender = std::find_if(plan.tenders.begin(), plan.tenders.end(),
                                         [&](const RefundPlan::Tender& candidate) { return candidate.paymentID == id; });
        if (tender == plan.tenders.end()) return "Split the refund only across this sale's payments.";
        if (share.isNegative() || share > tender->refundable) {
            return "At most " + Format::price(tender->refundable, plan.currency, 2) + " can go back to the " +
                   text::lowercased(SquareRefund::tenderTitle(tender->kind)) + " payment.";
        }
        sum += share;
    }
    // The comparison is exact, with no rounding allowance: three shares of 33.33 make 99.99 and
    // are refused for a refund of 100. An empty split passes only when the refund is zero.
    if (sum != plan.refund) {
        return "The payments' shares add up to " + Format::price(sum, plan.currency, 2) + ", not the " +
               Format::price(plan.refund, plan.currency, 2) + " to refund.";
    }
    return std::nullopt;
}

// "12.5", "12." and ".5" fit the pattern, and blank text gives 0. A lone point, a sign or a comma
// gives none.
std::optional<Decimal> RefundDraft::readAmount(std::string_view text)
{
    const std::string_view trimmed = refundWire::withoutBlanks(text);
    static const auto pattern = text::Regex::compile(R"(^(\d+(\.\d*)?|\.\d+)?$)");
    // \d in ICU takes digits of every script; the decimal reader below takes only ASCII ones.
    if (!pattern || !pattern->matchesWholly(trimmed)) return std::nullopt;
    // Must come before digits.back(), which is undefined on an empty view.
    if (trimmed.empty()) return Decimal();
    std::string_view digits = trimmed;
    if (digits.back() == '.') digits.remove_suffix(1);
    return Decimal::parse(digits);
}

Json RefundDraft::body(std::string_view organizationID, const std::optional<RefundPlan>& plan) const
{
    Json body = Json::object();
    body["organizationId"] = std::string(organizationID);
    body["kind"] = kind == SquareRefund::Kind::exchange ? "exchange" : "refund";
    body["invoiceId"] = invoiceID;
    Json chosenLines = Json::array();
    for (const auto& [lineItemID, line] : lines) {
        // set keeps a line in the map even when its quantity drops to zero, so such lines are
        // filtered out here.
        if (!(line.quantity > Decimal())) continue;
        chosenLines.push_back({{"lineItemId", lineItemID},
                               {"quantity", jsonNumber(line.quantity)},
                               {"uncollected", jsonNumber(line.uncollected)},
                               {"returned", jsonNumber(line.returned)},
                               {"received", jsonNumber(line.received)}});
    }
    body["lines"] = std::move(chosenLines);
    body["charges"] = jsonNumber(charges);
    if (shares && plan) {
        Json allocation = Json::array();
        // Goes through the plan's payments rather than the shares, so every payment of the plan is
        // listed, with 0 where the split has no entry.
        for (const RefundPlan::Tender& tender : plan->tenders) {
            const auto share = shares->find(tender.paymentID);
            allocation.push_back({{"paymentId", tender.paymentID},
                                  {"amount", jsonNumber(share == shares->end() ? Decimal() : share->second)}});
        }
        body["allocation"] = std::move(allocation);
    }
    // A draft switched back to a plain refund may still hold a quote, which must not be sent with
    // it.
    if (kind == SquareRefund::Kind::exchange && exchangeQuoteID) body["exchangeQuoteId"] = *exchangeQuoteID;
    return body;
}

}  // namespace tarnel
