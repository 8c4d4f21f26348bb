#pragma once

#include "core/catalogedit/CatalogItemKind.h"
#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

struct InventoryItem;
struct ItemInput;

// One component of a composite item, shown read-only in the editor.
struct ItemComponentView {
    std::string itemID;
    std::string sku;
    std::string name;
    std::optional<Decimal> quantity;

    friend bool operator==(const ItemComponentView&, const ItemComponentView&) = default;
};

// An Inventory item as the Planwright offers it for editing.
struct ItemView {
    CatalogItemKind kind = CatalogItemKind::item;
    std::string id;
    std::string name;
    std::string sku;
    std::string description;
    Decimal rate;
    std::optional<Decimal> purchaseRate;
    std::string unit;
    std::string status = "active";
    std::optional<std::string> updatedAt;
    std::optional<std::string> version;  // goes back unchanged with the save
    bool editable = false;
    std::optional<std::string> blocked;
    std::vector<ItemComponentView> components;

    // The server's item object; nothing when it can't be read (`value` may be null).
    static std::optional<ItemView> fromJson(const Json* value);
    // A cached catalog item as demo mode edits it.
    static ItemView fromItem(const InventoryItem& item);
    // What a demo save makes of the view.
    ItemView applyingDemo(const ItemInput& input) const;

    friend bool operator==(const ItemView&, const ItemView&) = default;
};

}  // namespace tarnel
