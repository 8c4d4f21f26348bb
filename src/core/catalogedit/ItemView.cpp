/*
 * Builds the item editor's view either from the server's JSON object or, for demo mode, from a
 * catalog item, and applies a demo save to it. Reading JSON is strict about what a save depends on
 * (kind, id, name and rates) and gives no view when one is unreadable. The remaining fields are
 * lenient and fall back to empty or absent values.
 */
#include "core/catalogedit/ItemView.h"

#include "core/catalog/InventoryItem.h"
#include "core/catalogedit/ItemInput.h"
#include "core/common/JSONValue.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// Makes a missing text and an empty one the same, so an optional field of the view never holds "".
std::optional<std::string> presentItemText(const Json& object, std::string_view key)
{
    auto value = JSONValue::string(object, key);
    if (!value || value->empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<ItemView> ItemView::fromJson(const Json* value)
{
    if (!value || !value->is_object() || value->empty()) return std::nullopt;
    const Json& object = *value;
    const Json* kindValue = JSONValue::member(object, "kind");
    if (!kindValue || !kindValue->is_string()) return std::nullopt;
    const auto kind = catalogItemKindFromRaw(kindValue->get_ref<const std::string&>());
    if (!kind) return std::nullopt;
    auto id = JSONValue::string(object, "id");
    if (!id || id->empty()) return std::nullopt;
    // The name has to be a JSON string but may be empty, unlike the id.
    const Json* name = JSONValue::member(object, "name");
    if (!name || !name->is_string()) return std::nullopt;
    const auto rate = JSONValue::number(object, "rate");
    if (!rate) return std::nullopt;
    std::optional<Decimal> purchaseRate;
    // Missing or null means the item has no purchase rate. A value that is there but is no number
    // fails the whole view, because treating it as absent would hide the field and send null with
    // the save.
    if (const Json* purchase = JSONValue::member(object, "purchaseRate"); purchase && !purchase->is_null()) {
        purchaseRate = JSONValue::number(purchase);
        if (!purchaseRate) return std::nullopt;
    }
    ItemView view;
    view.kind = *kind;
    view.id = std::move(*id);
    view.name = name->get<std::string>();
    view.rate = *rate;
    view.purchaseRate = purchaseRate;
    view.sku = JSONValue::string(object, "sku").value_or("");
    view.description = JSONValue::string(object, "description").value_or("");
    view.unit = JSONValue::string(object, "unit").value_or("");
    // A missing status becomes empty here, replacing the "active" a new view starts with.
    view.status = JSONValue::string(object, "status").value_or("");
    view.updatedAt = presentItemText(object, "updatedAt");
    view.version = presentItemText(object, "version");
    view.blocked = presentItemText(object, "blocked");
    // Editing needs an explicit permission: without a readable flag the view is read-only.
    view.editable = JSONValue::boolean(object, "editable").value_or(false);
    // Components are for display, so unreadable parts become empty texts or an unknown quantity
    // and the entry stays in the list.
    if (const Json* components = JSONValue::objectList(object, "components")) {
        for (const Json& component : *components)
            view.components.push_back({JSONValue::string(component, "itemId").value_or(""),
                                       JSONValue::string(component, "sku").value_or(""),
                                       JSONValue::string(component, "name").value_or(""),
                                       JSONValue::number(component, "quantity")});
    }
    return view;
}

// Leaves purchaseRate, updatedAt, version and blocked absent, so the form neither shows changes in
// a purchase rate nor sends one.
ItemView ItemView::fromItem(const InventoryItem& item)
{
    ItemView view;
    view.kind = catalogItemKind(item.kind);
    view.id = item.id;
    view.name = item.name;
    view.sku = item.sku;
    view.description = item.invoiceDescription;
    // The view needs a rate, so an unknown one is shown as 0.
    view.rate = item.rate.value_or(Decimal(0));
    view.unit = item.unit;
    view.status = item.status;
    view.editable = true;
    if (item.components)
        for (const InventoryComponent& component : *item.components)
            view.components.push_back({component.item.id, component.item.sku, component.item.name, component.quantity});
    return view;
}

ItemView ItemView::applyingDemo(const ItemInput& input) const
{
    // Starts from a copy, so the fields a save doesn't carry, such as id, version and components,
    // stay as they were.
    ItemView saved = *this;
    saved.name = input.name;
    saved.sku = input.sku;
    saved.description = input.description;
    saved.rate = input.rate;
    saved.purchaseRate = input.purchaseRate;
    return saved;
}

}  // namespace tarnel
