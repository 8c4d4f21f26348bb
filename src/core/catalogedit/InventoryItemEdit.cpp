// How a saved item edit reaches the cached catalog item.
#include "core/catalog/InventoryItem.h"
#include "core/catalogedit/ItemView.h"

namespace tarnel {

InventoryItem InventoryItem::applyingEdit(const ItemView& saved) const
{
    InventoryItem edited = *this;
    edited.name = saved.name;
    edited.sku = saved.sku;
    edited.invoiceDescription = saved.description;
    edited.rate = saved.rate;
    return edited;
}

}  // namespace tarnel
