/*
 * Builds the fixed Square rows of demo mode. `demoSale` makes each sale, both for `sales` and for
 * `unclaimed`, which turns a payment item from the review queue back into a sale. `review` puts
 * its items together through `demoItem`, and `health` reports on the queue for a count the caller
 * gives. Nothing is stored between calls, so the caller keeps track of what was claimed or
 * resolved.
 */
#include "core/square/SquareDemo.h"

#include "core/common/Decimal.h"

#include <chrono>
#include <cmath>
#include <string>

namespace tarnel::SquareDemo {

namespace {

using Action = SquareReviewAction;
using Kind = SquareReviewItem::Kind;
using Subject = SquareReviewSubject;

constexpr std::int64_t baseTime = 1796223600000;  // 2026-12-02 15:00 UTC
// Five hours after `baseTime`, 20:00 UTC. The other two items of `review` follow one and two
// minutes later, so this is also the oldest review time that `health` reports.
constexpr std::int64_t firstItemCreated = 1796241600000;

// Amounts are in minor units and `minutes` counts from `baseTime`. A card sale of 42500 gives
// 1232.5, so a fee of 1233; one of 18975 gives 550.275, so 550. The single tender repeats the
// sale's payment id, amount and fee, and has to change along with them.
SquareSale demoSale(const std::string& last, std::int64_t amount, std::int64_t minutes, const std::string& sourceType,
                const std::string& receipt)
{
    const std::string paymentID = "DEMO-SQ-" + last;
    // Square's 2.9 per cent, halves away from zero; none on cash.
    const std::int64_t fee =
        sourceType == "CASH"
            ? 0
            : (Decimal(amount) * Decimal::scaled(29, -3)).roundedHalfAwayFromZero(0).truncatedInt64().value_or(0);
    SquareSale made;
    made.paymentID = paymentID;
    made.amount = amount;
    made.fee = fee;
    made.currency = "USD";
    made.paidAt = baseTime + minutes * 60000;
    made.businessDate = "2026-12-02";
    made.receipt = receipt;
    made.sourceType = sourceType;
    made.tenders = {SquareTender{paymentID, amount, fee, sourceType, false}};
    made.state = "unclaimed";
    return made;
}

// `kind` and `subject` are passed separately and not compared here, so the caller must give a pair
// that belongs together: `unclaimed` goes by the subject alone.
SquareReviewItem demoItem(std::string id, Kind::Case kind, std::string subjectID, std::string code, std::string message,
                      std::int64_t createdAt, Subject subject, std::vector<Action> actions)
{
    SquareReviewItem made;
    made.id = std::move(id);
    made.kind = Kind::of(kind);
    made.subjectID = std::move(subjectID);
    made.code = std::move(code);
    made.message = std::move(message);
    made.createdAt = createdAt;
    made.subject = std::move(subject);
    made.actions = std::move(actions);
    return made;
}

}  // namespace

std::vector<SquareSale> sales()
{
    return {demoSale("1", 42500, 30, "CARD", "D3MO"), demoSale("2", 10000, 95, "CASH", "D3M1"),
            demoSale("3", 18975, 180, "CARD", "D3M2")};
}

SquareReviewPage review()
{
    // The payment is in the middle of a claim: its state is "claiming" and the claim names its
    // target, which is why its item offers finishing, undoing or settling. Its id ends in 9, apart
    // from the three of `sales`.
    Subject::Payment payment;
    payment.amount = 25000;
    payment.paidAt = 1796238000000;
    payment.businessDate = "2026-12-02";
    payment.receipt = "D3M9";
    payment.owner = "unclaimed";
    payment.state = "claiming";
    payment.tenders = 1;
    payment.claim = Subject::PaymentClaim{"Former staff", 1796238000000, "1",
                                          SquareClaimTarget{SquareClaimKind::invoice, "1", "INV-DEMO"}};
    const Subject::Payout payout{-5000, "USD", "2026-12-03", "paid", "SQUARE_STORED_BALANCE"};
    // The item's message spells these figures out again by hand: 42500 is its $425.00 and QT-DEMO
    // its quote. A change here needs the same change there.
    const Subject::Checkout checkout{"quote", "QT-DEMO", "Demo Customer", 42500, "USD", "review", 1796241720000};

    SquareReviewPage page;
    page.items = {
        demoItem("00000000-0000-4000-8000-000000000001", Kind::Case::payment, "DEMO-SQ-9", "claim_interrupted",
             "Former staff\u2019s claim of this sale for invoice INV-DEMO stopped part way.", firstItemCreated,
             Subject{payment}, {Action::finishClaim, Action::undoClaim, Action::settleClaim}),
        demoItem("00000000-0000-4000-8000-000000000002", Kind::Case::payout, "DEMO-PO-1", "payout_total",
             "This Square payout is negative: a refund paid back to Square.", 1796241660000, Subject{payout},
             {Action::resolve, Action::alreadyInBooks}),
        demoItem("00000000-0000-4000-8000-000000000003", Kind::Case::checkout, "00000000-0000-4000-8000-0000000000c1",
             "amount_mismatch", "Checkout of QT-DEMO: Square collected $150.00 of the $425.00 charge.", 1796241720000,
             Subject{checkout}, {Action::resolve}),
    };
    page.canResolve = true;
    page.canRecover = true;
    return page;
}

std::optional<SquareSale> unclaimed(const SquareReviewItem& item)
{
    const auto* payment = item.subject.as<Subject::Payment>();
    if (!payment) return std::nullopt;
    // Gives the state "unclaimed" and the card fee, 725 for the demo payment of 25000. The id,
    // times and receipt passed here are placeholders that the lines below replace.
    SquareSale sale = demoSale("", payment->amount, 0, "CARD", payment->receipt.value_or(""));
    sale.paymentID = item.subjectID;
    sale.currency = payment->currency;
    sale.paidAt = payment->paidAt;
    sale.businessDate = payment->businessDate;
    // Copied again as an optional, so that a payment without a receipt gives a sale without one
    // and not one with an empty text.
    sale.receipt = payment->receipt;
    // Built anew because the tender from `demoSale` still carries the placeholder id.
    sale.tenders = {SquareTender{sale.paymentID, sale.amount, sale.fee, "CARD", false}};
    return sale;
}

SquareHealth health(std::int64_t open, Date now)
{
    // Cut down to the whole second before scaling, so the check times end in 000.
    const auto milliseconds = static_cast<std::int64_t>(std::floor(now.unixSeconds())) * 1000;
    SquareHealth made;
    made.level = open > 0 ? SquareHealthLevel::amber : SquareHealthLevel::green;
    made.live = true;
    made.checkedAt = milliseconds;
    made.lastOkAt = milliseconds;
    made.lastSweepAt = milliseconds;
    made.openReviews = open;
    // Left unset for an empty queue, which has no oldest item.
    if (open >= 1) made.oldestReview = firstItemCreated;
    made.zohoCalls = 120;
    made.zohoBudget = 2000;
    return made;
}

SquareHealth health(std::int64_t open) { return health(open, Date::fromTimePoint(std::chrono::system_clock::now())); }

}  // namespace tarnel::SquareDemo
