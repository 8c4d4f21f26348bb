#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/common/Decimal.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// One catalog item going into the quote in place of the ticked lines, with its quantity as typed.
struct ReplaceLinesPick {
    InventoryItem item;
    std::string quantityText;
    // Still the sheet's default quantity: cleared once the user types one or chooses the item again.
    bool automatic = true;

    // The typed quantity when it is plain decimal text above zero; otherwise nothing.
    std::optional<Decimal> quantity() const { return readQuantity(quantityText); }

    // Plain decimal notation only (a point, no grouping, an optional exponent), trimmed of white
    // space, and above zero: "1,5", "2 pcs", "0" and "-1" read as nothing.
    static std::optional<Decimal> readQuantity(std::string_view text);
    // How a quantity is written into the field: "2", "1.5".
    static std::string quantityTextOf(const Decimal& quantity);
};

// How the sheet names an item or a line: its SKU, or its name when the SKU is empty.
const std::string& replaceLabel(const InventoryItem& item);

}  // namespace tarnel
