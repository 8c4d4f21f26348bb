/*
 * Builds a chip from a catalog item, its label joining SKU and price, as in "B12 · No price" for
 * an item without a rate.
 */
#include "app/models/cabinetlist/CabinetListChip.h"

#include "app/platform/QtText.h"
#include "core/common/Format.h"

namespace tarnel {

CabinetListChip CabinetListChip::of(const InventoryItem& shown, bool chosen, const std::string& currency)
{
    const std::string price = shown.rate ? Format::price(shown.rate, currency, 2) : "No price";
    return {qtText(shown.sku + " · " + price), chosen, qtText(shown.name)};
}

}  // namespace tarnel

#include "moc_CabinetListChip.cpp"
