#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tarnel {

// What can be done to a review item; the last three act on a claim that stopped part way.
enum class SquareReviewAction { resolve, notDuplicate, alreadyInBooks, claim, finishClaim, undoClaim, settleClaim };

inline constexpr std::array<SquareReviewAction, 7> allSquareReviewActions{
    SquareReviewAction::resolve,     SquareReviewAction::notDuplicate, SquareReviewAction::alreadyInBooks,
    SquareReviewAction::claim,       SquareReviewAction::finishClaim,  SquareReviewAction::undoClaim,
    SquareReviewAction::settleClaim};

std::string_view rawValue(SquareReviewAction action);
// The exact wire word; nothing for any other text.
std::optional<SquareReviewAction> squareReviewActionFromRaw(std::string_view raw);
// True for finishClaim, undoClaim and settleClaim.
bool isRecovery(SquareReviewAction action);

}  // namespace tarnel
