#pragma once

#include "core/common/Json.h"
#include "core/square/SquareReviewAction.h"
#include "core/square/SquareReviewItem.h"
#include "core/square/SquareSale.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tarnel {

// What the server says after a review action: the item as it now is, the sale as it now is, or a
// bare state word of the sale.
struct SquareReviewAnswer {
    struct State {
        std::string word;
        friend bool operator==(const State&, const State&) = default;
    };

    std::variant<SquareReviewItem, SquareSale, State> value;

    friend bool operator==(const SquareReviewAnswer&, const SquareReviewAnswer&) = default;

    const SquareReviewItem* item() const { return std::get_if<SquareReviewItem>(&value); }
    const SquareSale* sale() const { return std::get_if<SquareSale>(&value); }
    const State* state() const { return std::get_if<State>(&value); }

    // The answer to `action` asked for the item `id`; nothing when it cannot be read, or when its
    // "item" names another item.
    static std::optional<SquareReviewAnswer> fromJson(const Json& answer, SquareReviewAction action,
                                                      std::string_view id);
};

}  // namespace tarnel
