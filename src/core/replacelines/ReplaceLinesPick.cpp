/*
 * Reads and writes the quantity text of a pick, and labels an item by its SKU or, without one, its
 * name.
 */
#include "core/replacelines/ReplaceLinesPick.h"

#include "core/common/JSONValue.h"

namespace tarnel {

std::optional<Decimal> ReplaceLinesPick::readQuantity(std::string_view text)
{
    const auto number = JSONValue::numberFromText(text);
    // Zero and negative numbers are treated like unreadable text, so a returned quantity is above
    // zero.
    if (!number || !(*number > Decimal())) return std::nullopt;
    return number;
}

std::string ReplaceLinesPick::quantityTextOf(const Decimal& quantity) { return quantity.toString(); }

// Returns a reference into the item, which must outlive its use.
const std::string& replaceLabel(const InventoryItem& item) { return item.sku.empty() ? item.name : item.sku; }

}  // namespace tarnel
