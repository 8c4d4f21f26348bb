/*
 * Maps review actions to and from their wire words and tells which of them recover a stopped
 * claim.
 */
#include "core/square/SquareReviewAction.h"

#include "core/checkout/RawValueTable.h"

namespace tarnel {

namespace {

// SquareHoldStore::Entry::isValid looks stored actions up here. Renaming or removing a word makes
// an organization's whole part unreadable if one of its holds still carries it.
constexpr RawValueTable<SquareReviewAction, 7> actionRaws{{
    {SquareReviewAction::resolve, "resolve"},
    {SquareReviewAction::notDuplicate, "not_duplicate"},
    {SquareReviewAction::alreadyInBooks, "already_in_books"},
    {SquareReviewAction::claim, "claim"},
    {SquareReviewAction::finishClaim, "finish_claim"},
    {SquareReviewAction::undoClaim, "undo_claim"},
    {SquareReviewAction::settleClaim, "settle_claim"},
}};

}  // namespace

std::string_view rawValue(SquareReviewAction action) { return toRawValue(actionRaws, action); }

std::optional<SquareReviewAction> squareReviewActionFromRaw(std::string_view raw)
{
    return fromRawValue(actionRaws, raw);
}

bool isRecovery(SquareReviewAction action)
{
    return action == SquareReviewAction::finishClaim || action == SquareReviewAction::undoClaim ||
           action == SquareReviewAction::settleClaim;
}

}  // namespace tarnel
