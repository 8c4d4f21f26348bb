#pragma once

#include "core/common/Decimal.h"
#include "core/replacelines/ReplaceLinesChoice.h"

#include <optional>
#include <string>

namespace tarnel {

// The one-line preview under the replace-lines sheet of how the amount of the lines taken out
// changes. Discount, tax and shipping are left out; price-list rates come only after the change.
struct ReplaceLinesEstimate {
    struct Quote {
        std::string currencyCode;
        int precision = 2;
        // Records of a new customer's quote already exist in Zoho: the change cannot be undone.
        bool newCustomerStarted = false;
        bool priceListChosen = false;
    };

    static constexpr const char* undoHint = " Undo with Ctrl+Z.";
    static constexpr const char* noPrice = "No price";

    // The rate a pick lands at: that of the first untaken quote line of the same item, which the
    // quote model adds the pick onto, else the item's catalog rate.
    static std::optional<Decimal> effectiveRate(const ReplaceLinesPick& pick, const ReplaceLinesChoice& choice,
                                                const ReplaceLinesChoice::Lines& lines);
    // A catalog rate in the quote's currency, or "No price".
    static std::string rateText(const std::optional<Decimal>& rate, const Quote& quote);
    // A search chip: the item's label, " · " and its rate text.
    static std::string chipText(const InventoryItem& item, const Quote& quote);
    // The preview, for a choice without a blocker (every pick has a quantity).
    static std::string text(const ReplaceLinesChoice& choice, const ReplaceLinesChoice::Lines& lines,
                            const Quote& quote);
};

}  // namespace tarnel
