#pragma once

#include "core/square/SquareHealth.h"
#include "core/square/SquareReviewAction.h"
#include "core/square/SquareReviewItem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The fixed texts of Square sales and the wording of amounts kept in minor units.
namespace tarnel::SquareText {

inline constexpr std::string_view checkoutCloseDetail =
    "Closes the checkout once you've dealt with its money by hand in Square or Zoho Books: the Planwright cancels "
    "its open Register invoice and frees the quote for a new checkout or payment link (a sale Square collected in "
    "full keeps the quote sold). Nothing is written to Zoho Books.";
inline constexpr std::string_view noSalesOrder =
    "I looked for this checkout's sales order reference in Zoho Books and found none";
inline constexpr std::string_view unknownKind =
    "This version of Tarnel can't act on this kind of item. Update Tarnel, or resolve it on the Planwright.";

// True for the ISO 4217 codes the minor-digit rule knows (exactly, so upper case only).
bool isKnownCurrency(std::string_view code);
// The minor digits of a known code (0, 2, 3 or 4); nothing for any other code.
std::optional<int> minorDigits(std::string_view code);
// The amount in the currency for en_US with the currency's own fraction digits ($1,234.56, ¥1,234).
std::string money(std::int64_t minor, std::string_view currency);
// The title of a tender's source type.
std::string tender(std::string_view sourceType, bool giftCard);
// The button title and the explanation of a review action on the item.
std::string_view action(SquareReviewAction action, const SquareReviewItem* item);
std::string_view actionDetail(SquareReviewAction action, const SquareReviewItem* item);
std::string_view health(SquareHealthLevel level);
// One line naming what a review item is about.
std::string subject(const SquareReviewItem& item);
// A Register checkout state's title; any other word with blanks for "_".
std::string checkoutState(std::string_view word);
// A kind word made readable: "sale_missing" → "Sale missing".
std::string kind(std::string_view word);

}  // namespace tarnel::SquareText
