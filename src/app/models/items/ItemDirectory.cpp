#include "app/models/items/ItemDirectory.h"

#include "core/catalog/ZohoRegion.h"

namespace tarnel {

std::optional<std::string> ItemDirectory::zohoAddress(ZohoRegion region, const std::string& organizationID) const
{
    const std::optional<InventoryItem>& item = source_.itemSelected();
    if (!item) return std::nullopt;
    return itemURL(region, organizationID, *item);
}

std::optional<DirectoryCopy> ItemDirectory::identifierCopy() const
{
    const std::optional<InventoryItem>& item = source_.itemSelected();
    if (!item) return std::nullopt;
    return DirectoryCopy{item->sku, "SKU"};
}

std::optional<DirectoryCopy> ItemDirectory::selectionCopy() const
{
    const std::optional<InventoryItem>& item = source_.itemSelected();
    if (!item) return std::nullopt;
    return DirectoryCopy{item->invoiceDescription, "Description"};
}

}  // namespace tarnel
