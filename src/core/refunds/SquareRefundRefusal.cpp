// How the server's refusals of refunds read, and whether a refund is the one a draft would start.
#include "core/refunds/SquareRefund.h"

#include "core/refunds/RefundAction.h"
#include "core/refunds/RefundDraft.h"
#include "core/refunds/RefundPlan.h"
#include "core/refunds/RefundWire.h"

#include <algorithm>

namespace tarnel {

namespace {

// Turns a refusal code and message into readable text, and decides whether an existing refund
// equals the one a draft and its plan would start. Wording and recognition share one set of codes:
// refusal first tries codes with wording of their own, then looks in knownCodes to choose between
// a plain message and a warning, and isUnfamiliar asks the same set. The matching half is separate
// and changes nothing: matches compares the kind, the totals, the lines and then the money per
// payment, and stops at the first difference.
constexpr std::string_view refusedThis = "The Planwright refused this.";

// An empty message leaves just the prefix, which the callers here end with a space to part it from
// the message. The joined text goes through withoutBlanks before it is returned.
std::string prefixed(std::string_view prefix, std::string_view message)
{
    const std::string joined = std::string(prefix) + std::string(message);
    return std::string(refundWire::withoutBlanks(joined));
}

// Flattens one line into a single string so that lines can be sorted and compared as a whole. Two
// lines count as equal only if Decimal::toString writes each of their four quantities the same
// way. The line's name takes no part.
std::string lineKey(const std::string& id, const Decimal& quantity, const Decimal& uncollected, const Decimal& returned,
                    const Decimal& received)
{
    return id + "|" + quantity.toString() + "|" + uncollected.toString() + "|" + returned.toString() + "|" +
           received.toString();
}

}  // namespace

const std::set<std::string>& SquareRefund::knownCodes()
{
    // Built once, on the first call, from a copy of the handback conflicts plus the codes below.
    // The returned reference stays valid for the rest of the run.
    static const std::set<std::string> codes = [] {
        std::set<std::string> known = HandbackAnswer::conflicts();
        known.insert({"refunds_paused", "refund_pending_in_square", "refund_closing", "handback_disposition_required",
                      "repaid_required", "repaid_not_owed", "books_reference_other", "reimbursed_mismatch",
                      "signed_out", "insufficient_scope"});
        return known;
    }();
    return codes;
}

// The order of the tests matters: a code with its own wording returns before the lookup in
// knownCodes. Some of those wordings ignore the server's message, others put a prefix before it.
std::string SquareRefund::refusal(std::string_view code, std::string_view message)
{
    const std::string messageOrDefault(message.empty() ? refusedThis : message);
    if (code == "refunds_paused") return std::string(paused);
    if (code == "refund_preflight") {
        return "The gift card is still being adjusted in Square, so this didn't start: don't hand back any cash "
               "yet. Tarnel says when to.";
    }
    if (code == "refund_closing") {
        return "This refund is already closing: the gift card share of cash not handed back is being put back on "
               "the card first. Nothing more is needed here.";
    }
    if (code == "refund_pending_in_square") {
        // Here the server's message wins, and the fixed wording only fills in for an empty one.
        if (!message.empty()) return std::string(message);
        return "Square hasn't finished one of this refund's Square refunds yet, so it can't be closed. Close it "
               "once Square completes or fails it.";
    }
    if (code == "refund_stopping") {
        return "This refund failed and is going to review: don't hand back any cash for it. Anything already "
               "handed back can still be confirmed.";
    }
    if (code == "repaid_required") {
        // Passes the raw message, not messageOrDefault, so an empty one adds no general refusal
        // after the specific prefix.
        return prefixed("Not closed: say how much was repaid another way (0 if nothing) of each payment Square "
                        "didn't refund and nobody handed back. ",
                        message);
    }
    if (code == "repaid_not_owed") {
        return prefixed(
            "Not closed: a payment that went back through Square or by hand can't be said repaid another way. ",
            message);
    }
    if (code == "books_reference_other")
        return prefixed("The Books refund given doesn't name this sale, so nothing was recorded. ", message);
    if (code == "reimbursed_mismatch")
        return prefixed("This refund can't be recorded as already reimbursed by hand. ", message);
    // For instance, "signed_out" with an empty message reads "The Planwright refused this.", while
    // a code outside the set gets its message followed by the warning that names the code.
    if (knownCodes().count(std::string(code)) > 0) return messageOrDefault;
    return messageOrDefault + " Tarnel doesn't know this answer (" + std::string(code) +
           "), so nothing more is tried from here: check this refund in the Planwright before handing back any "
           "cash or refunding again.";
}

bool SquareRefund::isUnfamiliar(std::string_view code)
{
    // No code at all and "replaced" are both excepted before the lookup, so neither is reported as
    // unfamiliar.
    return !code.empty() && code != "replaced" && knownCodes().count(std::string(code)) == 0;
}

bool SquareRefund::matches(const RefundDraft& draft, const RefundPlan& plan) const
{
    if (rawValue(kind) != rawValue(draft.kind)) return false;
    if (draft.kind == Kind::exchange && exchangeQuoteID != draft.exchangeQuoteID) return false;
    if (amount != plan.refund || credit != plan.credit) return false;

    // Lists rather than sets, so duplicates count: two equal lines in the draft don't match a
    // refund that has one. Draft lines with a quantity of zero or less are left out.
    std::vector<std::string> chosen;
    for (const auto& [lineItemID, line] : draft.lines) {
        if (line.quantity > Decimal())
            chosen.push_back(lineKey(lineItemID, line.quantity, line.uncollected, line.returned, line.received));
    }
    std::vector<std::string> refunded;
    for (const Line& line : lines)
        refunded.push_back(lineKey(line.lineItemID, line.quantity, line.uncollected, line.returned, line.received));
    // Sorting both sides makes the order of the lines irrelevant.
    std::sort(chosen.begin(), chosen.end());
    std::sort(refunded.begin(), refunded.end());
    if (chosen != refunded) return false;

    std::map<std::string, Decimal> expected;
    // Shares set on the draft replace the plan's tenders entirely; the two are not merged.
    if (draft.shares) {
        expected = *draft.shares;
    } else {
        // Adding up covers a payment that occurs more than once: shares of 10 and 5 on one payment
        // become 15.
        for (const RefundPlan::Tender& tender : plan.tenders) expected[tender.paymentID] += tender.share;
    }
    std::map<std::string, Decimal> paid;
    for (const Tender& tender : tenders) paid[tender.paymentID] += tender.amount;
    // A payment missing on one side counts as zero, so expecting A 10 and B 0 matches a refund of
    // A 10 alone.
    for (const auto& [paymentID, share] : expected) {
        const auto found = paid.find(paymentID);
        if (share != (found == paid.end() ? Decimal() : found->second)) return false;
    }
    // The reverse pass catches payments that were not expected: with A 10 expected, a refund of A
    // 10 and C 5 passes the loop above and fails here.
    for (const auto& [paymentID, refundedAmount] : paid) {
        const auto found = expected.find(paymentID);
        if (refundedAmount != (found == expected.end() ? Decimal() : found->second)) return false;
    }
    return true;
}

}  // namespace tarnel
