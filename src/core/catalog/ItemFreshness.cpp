/*
 * Composes the freshness line: demo mode returns at once, otherwise the item's read time and live
 * flag are narrowed by the counterpart's before the sentence is put together.
 */
#include "core/catalog/ItemFreshness.h"

#include "core/common/FormatDate.h"

#include <algorithm>

namespace tarnel {

std::string itemFreshness(const InventoryItem& item, const std::optional<InventoryItem>& counterpart, StockBasis basis,
                          bool demo, std::string_view locale, std::string_view timeZone)
{
    if (demo) return "Illustrative demo data.";
    Date time = item.readAt(basis);
    bool live = item.isDetail;
    if (counterpart) {
        // Both figures count, so the older reading decides: 10:00 and 09:00 show 09:00.
        time = std::min(time, counterpart->readAt(basis));
        live = live && counterpart->isDetail;
    }
    std::string text = live ? "Checked" : "Catalog snapshot";
    if (counterpart) text += " (" + counterpart->sku + "'s stock included)";
    return text + ": " + Format::dateShortTime(time, locale, timeZone) + ". Quantities may change after this time.";
}

}  // namespace tarnel
