/*
 * Reads the server's refund plan from JSON and judges whether it can be used. fromJson refuses a
 * broken payment list and any payment kind, mode or provider it doesn't know, while most other
 * fields fall back to a default. coverProblem then compares the plan's money with what the sale's
 * payments hold, and problem compares the plan with the draft on the screen. Both return the text
 * to show, or none when nothing stands in the way.
 */
#include "core/refunds/RefundPlan.h"

#include "core/common/Format.h"
#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightError.h"
#include "core/refunds/RefundDraft.h"
#include "core/refunds/RefundWire.h"

#include <nlohmann/json.hpp>

#include <set>

namespace tarnel {

namespace {

namespace wire = refundWire;

// Trimmed and compared without letter case.
bool sameText(std::string_view a, std::string_view b)
{
    return text::lowercased(text::trimmed(a)) == text::lowercased(text::trimmed(b));
}

}  // namespace

RefundPlan RefundPlan::fromJson(const Json& json)
{
    const Json* rows = nullptr;
    // A plan without tenders is accepted and has no payments. One whose tenders are present but
    // not a list of objects is refused, since treating it as empty would hide payments.
    if (JSONValue::member(json, "tenders") != nullptr) {
        rows = JSONValue::objectList(json, "tenders");
        if (rows == nullptr) throw PlanwrightError::unavailable(unreadable);
    }
    std::set<std::string> seen;
    if (rows != nullptr) {
        for (const Json& row : *rows) {
            const std::string paymentID = wire::text(row, "paymentId");
            // Shares are keyed by payment identifier, so an empty or repeated one would leave a
            // share without a clear payment. All identifiers are checked before any kind, so a
            // plan with both faults is reported as unreadable, not as too new.
            if (paymentID.empty() || !seen.insert(paymentID).second) throw PlanwrightError::unavailable(unreadable);
        }
    }
    std::vector<SquareRefund::TenderKind> kinds;
    if (rows != nullptr) {
        for (const Json& row : *rows) {
            const auto kind = tenderKindFromRaw(wire::rawText(row, "kind"));
            // An unknown kind stops the whole plan; skipping the row would understate what the
            // payments can take back.
            if (!kind || *kind == SquareRefund::TenderKind::unknown) throw PlanwrightError::unavailable(tooNew);
            kinds.push_back(*kind);
        }
    }
    const auto mode = refundModeFromRaw(wire::text(json, "mode"));
    if (!mode || *mode == SquareRefund::Mode::unknown) throw PlanwrightError::unavailable(tooNew);
    const std::string provider = wire::text(json, "provider");
    // An empty provider is allowed and leaves plan.provider unset, so isShopify is false for it.
    if (!provider.empty() && provider != "square" && provider != "shopify") throw PlanwrightError::unavailable(tooNew);

    RefundPlan plan;
    plan.mode = *mode;
    if (!provider.empty()) plan.provider = provider;
    plan.number = wire::text(json, "number");
    plan.customerName = wire::text(json, "customerName");
    if (std::string order = wire::text(json, "shopifyOrder"); !order.empty()) plan.shopifyOrder = std::move(order);
    const std::string currency = wire::text(json, "currency");
    plan.currency = text::uppercased(currency.empty() ? "USD" : currency);
    plan.credit = wire::amount(json, "credit");
    plan.refund = wire::amount(json, "refund");
    plan.charges = wire::amount(json, "charges");

    // Unlike the tenders, lines that can't be read as a list of objects are left empty and don't
    // refuse the plan.
    if (const Json* lines = JSONValue::objectList(json, "lines")) {
        plan.lines.reserve(lines->size());
        for (const Json& row : *lines) {
            plan.lines.push_back({wire::rawText(row, "lineItemId"), wire::rawText(row, "name"), wire::amount(row, "quantity"),
                                  wire::amount(row, "rate"), wire::amount(row, "amount"),
                                  JSONValue::boolean(row, "giftCard").value_or(false),
                                  JSONValue::number(row, "handedOver")});
        }
    }
    if (rows != nullptr) {
        plan.tenders.reserve(rows->size());
        for (std::size_t index = 0; index < rows->size(); ++index) {
            const Json& row = (*rows)[index];
            // kinds was filled in row order by the earlier pass, so the same index gives this
            // row's kind. A payment with no eligible flag counts as eligible.
            plan.tenders.push_back({wire::text(row, "paymentId"), kinds[index], wire::amount(row, "applied"),
                                    wire::amount(row, "refundable"), JSONValue::boolean(row, "eligible").value_or(true),
                                    wire::amount(row, "share")});
        }
    }
    if (const Json* exchange = JSONValue::objectMember(json, "exchange")) {
        plan.exchange = Exchange{wire::rawText(*exchange, "quoteNumber"), wire::amount(*exchange, "total"), wire::amount(*exchange, "owed")};
    }
    if (const Json* notes = JSONValue::member(json, "notes"); notes != nullptr && notes->is_array()) {
        for (const Json& note : *notes)
            if (note.is_string()) plan.notes.push_back(note.get<std::string>());
    }
    return plan;
}

// Adds up every payment's refundable amount, whatever its eligible flag says.
Decimal RefundPlan::refundable() const
{
    Decimal sum;
    for (const Tender& tender : tenders) sum += tender.refundable;
    return sum;
}

Decimal RefundPlan::uncovered() const
{
    const Decimal held = refundable();
    // With a refund of 80 and 50 held, 30 is uncovered and back() gives 50. With a refund of 40
    // the result is 0, not -10, which keeps back() from exceeding the refund.
    return refund > held ? refund - held : Decimal();
}

// Tests the refund first and an exchange's credit second, because the refund can be covered while
// the credit isn't.
std::optional<std::string> RefundPlan::coverProblem() const
{
    const Decimal missing = uncovered();
    if (missing > Decimal())
        return std::string(notCovered) + " " + Format::price(missing, currency, 2) + " of it can't go back. " +
               std::string(chooseLess);
    // A credit the customer never paid would hand the replacement over for nothing; a plan that
    // lists none of the sale's payments holds nothing to give it from.
    const Decimal held = refundable();
    // For example, an exchange with refund 0, credit 100 and 60 held passes the first test but is
    // stopped here, with 40 named as never paid. A credit equal to what is held is fine.
    if (mode == SquareRefund::Mode::exchange && credit > held) {
        if (tenders.empty())
            return "The Planwright credits " + Format::price(credit, currency, 2) +
                   " toward the replacement, but lists none of the sale's payments it would come from, so the credit "
                   "isn't given. Refresh the invoice to ask again.";
        return "The Planwright credits " + Format::price(credit, currency, 2) +
               " toward the replacement, but the sale's payments hold only " + Format::price(held, currency, 2) +
               ": " + Format::price(credit - held, currency, 2) + " of that credit was never paid. " +
               std::string(chooseLess);
    }
    return std::nullopt;
}

std::string RefundPlan::shopifyNote() const
{
    std::string note = "Paid through Shopify: the money goes back through Shopify";
    if (shopifyOrder) note += ", on order " + *shopifyOrder;
    return note + ", to the card it was paid with.";
}

// Guards against showing a plan that belongs to an earlier choice or to another invoice. The
// invoice number is compared only when the caller gives one.
std::optional<std::string> RefundPlan::problem(const RefundDraft& draft,
                                               const std::optional<std::string>& invoiceNumber) const
{
    if (invoiceNumber && !sameText(number, *invoiceNumber))
        return "The Planwright answered with another invoice's refund plan. Try again.";
    bool fits = false;
    if (draft.kind != SquareRefund::Kind::exchange) {
        // A plain refund accepts either of two modes, but no exchange part.
        fits = (mode == SquareRefund::Mode::paidReturn || mode == SquareRefund::Mode::beforePickup) && !exchange;
    } else if (draft.exchangeQuoteID) {
        // The chosen quote is recognised by its number, because the plan's exchange carries no
        // quote identifier.
        fits = mode == SquareRefund::Mode::exchange && exchange &&
               sameText(exchange->quoteNumber, draft.exchangeQuoteNumber);
    } else {
        // With no quote chosen yet, the plan may leave out the exchange or send it with an empty
        // quote number; a named quote would belong to another choice.
        fits = mode == SquareRefund::Mode::exchange && (!exchange || exchange->quoteNumber.empty());
    }
    if (!fits) return "The Planwright's refund plan doesn't match what is chosen on this screen. Try again.";
    return std::nullopt;
}

}  // namespace tarnel
