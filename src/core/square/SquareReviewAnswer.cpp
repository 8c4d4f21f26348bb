/*
 * Reduces the server's reply to a review action to one of an item, a sale or a state word. All
 * three are read first, then a reply that names another item is refused, and the action decides
 * which of the readings wins.
 */
#include "core/square/SquareReviewAnswer.h"

#include "core/common/JSONValue.h"
#include "core/square/SquareJSON.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::optional<SquareReviewAnswer> SquareReviewAnswer::fromJson(const Json& answer, SquareReviewAction action,
                                                               std::string_view id)
{
    const Json* itemValue = JSONValue::member(answer, "item");
    auto item = SquareReviewItem::fromJson(itemValue);
    if (item && item->id != id) item.reset();
    auto sale = SquareSale::fromJson(JSONValue::member(answer, "sale"));
    auto state = SquareJSON::optional(answer, "state");

    // An answer about another item is no answer to this action, whatever else it holds.
    if (itemValue != nullptr && itemValue->is_object()) {
        // Looks at the raw id, so an item that could not be read still refuses the reply when its
        // id is another's.
        const Json* itemID = JSONValue::member(*itemValue, "id");
        if (itemID != nullptr && itemID->is_string() && itemID->get_ref<const std::string&>() != id) return std::nullopt;
    }

    const bool recovery = action == SquareReviewAction::claim || isRecovery(action);
    // Claim and the recovery actions prefer the sale, the others the item.
    if (!recovery && item) return SquareReviewAnswer{std::move(*item)};
    if (sale) return SquareReviewAnswer{std::move(*sale)};
    const Json* saleValue = JSONValue::member(answer, "sale");
    // A sale that was sent but cannot be read blocks the state word.
    if (state && (saleValue == nullptr || saleValue->is_null())) return SquareReviewAnswer{State{std::move(*state)}};
    if (item) return SquareReviewAnswer{std::move(*item)};
    return std::nullopt;
}

}  // namespace tarnel
