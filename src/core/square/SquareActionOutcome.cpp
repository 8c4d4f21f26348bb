/*
 * Turns the answer to a Square write into the status line shown for it. `of` first turns down an
 * answer about another sale, then checks, action by action, that the answer shows the effect asked
 * for, ending in `done` where it does and in `unknown` where it doesn't yet. Closed review items
 * get their wording from `closed`, which reads the resolution text. No state is kept: the outcome
 * depends on the arguments alone.
 */
#include "core/square/SquareActionOutcome.h"

#include <algorithm>
#include <string_view>

namespace tarnel {

namespace {

using Action = SquareReviewAction;

// Leaves `known` false, which tells a write whose effect isn't seen yet from one that ended
// otherwise than asked.
SquareActionOutcome unknown(std::string_view status)
{
    return {std::string(status), std::nullopt, false, ToastKind::notice};
}
SquareActionOutcome done(std::string status) { return {std::move(status), std::nullopt, true}; }

// A sale may hold several tenders with payment ids of their own, so the id asked about may be a
// tender's and not the sale's.
bool isSale(const SquareSale& sale, const std::string& paymentID)
{
    return sale.paymentID == paymentID || std::any_of(sale.tenders.begin(), sale.tenders.end(), [&](const SquareTender& tender) {
               return tender.paymentID == paymentID;
           });
}

bool startsWith(const std::string& text, std::string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// Expects an item that `of` has found to be closed. Its resolution may tell of another closing
// than the one asked for: after notDuplicate, a text starting "Resolved by " misses the prefix and
// is shown whole behind "Review item closed: ".
SquareActionOutcome closed(Action action, const SquareReviewItem& item)
{
    if (action == Action::resolve && item.kind.value == SquareReviewItem::Kind::Case::checkout) {
        const auto* checkout = item.subject.as<SquareReviewSubject::Checkout>();
        if (checkout == nullptr) return done("Checkout closed");
        return done("Checkout" + (checkout->number.empty() ? std::string() : " " + checkout->number) +
                    (checkout->state == "completed" ? " closed: sale complete" : " closed"));
    }
    if (!item.resolution) return done("Review item closed");
    std::string_view prefix = "Resolved by ";
    std::string_view recognised = "Review item resolved";
    if (action == Action::notDuplicate) {
        prefix = "Not a duplicate, released for posting or a claim by ";
        recognised = "Not a duplicate: the sale is released";
    } else if (action == Action::alreadyInBooks) {
        prefix = "Already in Zoho Books by ";
        recognised = "Marked as already in Zoho Books";
    }
    if (startsWith(*item.resolution, prefix)) return done(std::string(recognised));
    return done("Review item closed: " + *item.resolution);
}

// The state word of a bare-state or sale answer; nothing for an item.
std::optional<std::string> stateWord(const SquareReviewAnswer& answer)
{
    if (const auto* state = answer.state()) return state->word;
    if (const auto* sale = answer.sale()) return sale->state;
    return std::nullopt;
}

}  // namespace

SquareActionOutcome SquareActionOutcome::of(SquareReviewAction action, const SquareReviewAnswer& answer,
                                            const std::optional<Requested>& requested,
                                            const std::optional<std::string>& subject)
{
    // Stands before the switch so that it guards every action. An answer without a sale, or a
    // write without a subject, passes on to the checks of its action.
    const SquareSale* sale = answer.sale();
    if (sale != nullptr && subject && !isSale(*sale, *subject))
        return unknown("The Planwright answered about another Square sale. Refresh to see where this one stands.");

    switch (action) {
    case Action::resolve:
    case Action::notDuplicate:
    case Action::alreadyInBooks: {
        const SquareReviewItem* item = answer.item();
        if (item == nullptr || !item->resolvedAt)
            return unknown("The Planwright hasn't closed this review item yet. Refresh to see where it stands.");
        return closed(action, *item);
    }
    case Action::claim: {
        if (sale == nullptr || sale->state != "claimed" || !sale->claim)
            return unknown("The claim is still being recorded. Refresh to see where the sale stands.");
        const SquareSaleClaim& claim = *sale->claim;
        // The claim is recorded, so `known` stays true, but `claimed` stays empty because it isn't
        // the claim asked for. A missing request ends here too.
        if (!requested || claim.customerID != requested->customerID || claim.target.kind != requested->kind ||
            claim.target.id != requested->id)
            return {"The Planwright recorded this sale's claim for another customer, invoice or quote. Look at the "
                    "sale before going on.",
                    std::nullopt, true, ToastKind::notice};
        // `claimed` takes the sale's own payment id, which differs from `subject` when that named
        // a tender.
        return {"Square sale claimed for " + std::string(rawValue(requested->kind)) + " " + requested->number,
                sale->paymentID, true};
    }
    case Action::finishClaim:
        if (sale != nullptr && sale->state == "claimed") return done("Claim finished");
        return unknown("The claim is still being finished. Refresh to see where the sale stands.");
    case Action::undoClaim:
        // A review item gives no state word, and an empty optional equals no text, so such an
        // answer falls to the line below.
        if (stateWord(answer) == "unclaimed") return done("Claim undone; the sale is waiting for a claim again");
        return unknown("The claim is still being undone. Refresh to see where the sale stands.");
    case Action::settleClaim:
        if (stateWord(answer) == "manual") return done("Claim settled by hand; the sale is recorded in Books by hand");
        return unknown("The claim is still being settled. Refresh to see where the sale stands.");
    }
    return unknown("The claim is still being recorded. Refresh to see where the sale stands.");
}

}  // namespace tarnel
