#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <optional>
#include <string>

namespace tarnel {

struct InventoryItem;

// One line of a quote. Its identity is `sourceItemID`: a catalog item's ID, "import-" and a UUID
// for a line read from text, or "estimate-<estimate ID>-<position>" for a line loaded from Books.
struct QuoteDraftLine {
    std::string sourceItemID;
    std::optional<std::string> booksItemID;
    std::string name;
    std::string sku;
    std::string description;
    std::string unit;
    Decimal quantity = 1;
    std::optional<Decimal> rate;  // none leaves the quote without a subtotal

    // A line for a catalog item, priced at the item's rate.
    static QuoteDraftLine fromItem(const InventoryItem& item, std::optional<std::string> booksItemID,
                                   Decimal quantity = 1);

    const std::string& id() const { return sourceItemID; }
    // The rate rounded to cents, times the quantity, rounded to cents; nothing without a rate.
    std::optional<Decimal> lineTotal() const;

    friend bool operator==(const QuoteDraftLine&, const QuoteDraftLine&) = default;
};

void to_json(Json& json, const QuoteDraftLine& line);
void from_json(const Json& json, QuoteDraftLine& line);

}  // namespace tarnel
