/*
 * Makes two catalogs out of trimItem(): a short fixed one, and one of any size in which every
 * tenth item has a trim SKU and the others have SKUs starting with "B". All items cost 12 and
 * carry their SKU as their name.
 */
#include "support/GeneratedTrimCatalog.h"

#include <array>

namespace tarnel::testing {

InventoryItem trimItem(std::string id, std::string sku, bool active)
{
    InventoryItem item;
    item.id = std::move(id);
    // Copied before the next line moves `sku` away; the other way round the name could not be
    // relied on.
    item.name = sku;
    item.sku = std::move(sku);
    item.rate = Decimal(12);
    item.status = active ? "active" : "inactive";
    return item;
}

std::vector<InventoryItem> generatedTrimCatalog()
{
    // Some entries are near twins, such as "SM8" and "SM8 " with a blank at its end, or stand out
    // by lower case or by being inactive. Evening them out would lose those cases.
    return {
        trimItem("b24", "B24_A"),      trimItem("b30", "B30_A"),     trimItem("w30", "W3030_A"),
        trimItem("tk8", "TK8"),        trimItem("tk8x", "TK8x"),     trimItem("sm8", "SM8"),
        trimItem("sm8s", "SM8 "),      trimItem("cm10", "CM10"),     trimItem("cm8", "CM8"),
        trimItem("cm9", "cm9"),        trimItem("cm4a", "CM4_A"),    trimItem("cm4b", "CM4_B"),
        trimItem("cm8a", "CM8_A"),     trimItem("shoe", "SHOE8_A"),  trimItem("ocm-old", "OCM8_A", false),
        trimItem("lrm", "LRM8_A"),
    };
}

std::vector<InventoryItem> largeTrimCatalog(std::size_t count)
{
    static const std::array<const char*, 8> families{"TK", "CM", "LRM", "TLR", "SHOE", "SBM", "OCM", "SM"};
    static const std::array<const char*, 6> lines{"A", "B", "WS", "GS", "ES", "SW"};
    std::vector<InventoryItem> items;
    items.reserve(count);
    for (std::size_t index = 0; items.size() < count; ++index) {
        const std::string sizeText = std::to_string(index % 97 + 1);
        const std::string line = lines[index % lines.size()];
        // Index 20 gives id "t20" with "LRM21_WS", and index 21 gives "c21" with "B22_GS21". The
        // index at the end keeps the "B" SKUs apart; trim SKUs have none and start to repeat at
        // index 23280, though their ids stay unique.
        if (index % 10 == 0) {
            items.push_back(trimItem("t" + std::to_string(index),
                                     std::string(families[(index / 10) % families.size()]) + sizeText + "_" + line));
        } else {
            items.push_back(trimItem("c" + std::to_string(index), "B" + sizeText + "_" + line + std::to_string(index)));
        }
    }
    return items;
}

}  // namespace tarnel::testing
