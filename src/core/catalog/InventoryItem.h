#pragma once

#include "core/catalog/CatalogFields.h"
#include "core/catalog/ItemKind.h"
#include "core/catalog/StockBasis.h"
#include "core/catalog/StockValues.h"
#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class JsonKeyTable;
class JsonMembers;
struct InventoryComponent;
struct ItemView;

// One catalog item as read from Zoho Inventory, with its stock by basis and location.
struct InventoryItem {
    std::string id;
    std::string name;
    std::string sku;  // may be empty
    std::string invoiceDescription;
    std::optional<Decimal> rate;
    std::string unit;  // may be empty
    std::string status = "active";
    ItemKind kind = ItemKind::regular;
    std::string comboType;  // kit or assembly of a composite, may be empty
    std::optional<bool> tracksInventory;
    StockValues stock;
    std::vector<StockLocation> locations;                       // in Zoho's order
    std::optional<std::vector<InventoryComponent>> components;  // absent when not read
    Date fetchedAt{};
    bool isDetail = false;
    // Present only when the two bases were read at different times; otherwise both at `fetchedAt`.
    std::optional<StockReadTimes> stockReadAt;
    // Absent means every catalog field.
    std::optional<CatalogFields> catalogFields;

    // One item object of a Zoho answer. Throws TarnelError when it has no usable identifier;
    // every other member falls back when missing or of the wrong shape.
    static InventoryItem fromZoho(const Json& object, ItemKind kind, Date fetchedAt, bool isDetail);
    // The same object read member by member by a fast reader (which then reads no components).
    static InventoryItem fromZohoMembers(const JsonMembers& object, ItemKind kind, Date fetchedAt, bool isDetail);
    // The members of an item object that `fromZoho` reads.
    static const JsonKeyTable& zohoKeys();

    // The item's own available figure, else the sum of its locations' when every location has one.
    std::optional<Decimal> available(StockBasis basis) const;
    std::optional<Decimal> available(StockBasis basis, std::string_view locationID) const;
    Date readAt(StockBasis basis) const;

    std::string typeLabel() const;
    bool isActive() const;
    // An item that never said whether it tracks inventory counts as tracking it.
    bool tracksStock() const { return tracksInventory != false; }

    // Joining a fresh read with the cached item.
    InventoryItem keepingCatalogFields(const InventoryItem& cached) const;
    InventoryItem merging(const InventoryItem& other, const std::set<StockBasis>& keeping, StockBasis shown) const;
    InventoryItem keepingStock(const InventoryItem* cached, StockBasis shown) const;
    // The item after a save through the Planwright: its name, SKU, description and rate as saved.
    InventoryItem applyingEdit(const ItemView& saved) const;

    // The plain-text summary put on the pasteboard. `forSale` absent: the item's own figure;
    // present but empty: "Not provided".
    std::string copySummary(std::string_view currency, int precision, StockBasis basis,
                            const std::optional<std::optional<Decimal>>& forSale,
                            const InventoryItem* unassembled) const;

    bool operator==(const InventoryItem&) const;
};

// One component of a composite item.
struct InventoryComponent {
    std::string id;  // base identifier, ":" and the occurrence number within the composite
    InventoryItem item;
    std::optional<Decimal> quantity;        // per composite
    std::optional<std::string> stockError;  // why the component's stock cannot be relied on

    // Defaulted in the source file, like the item's: defaulted here, clang 14 crashes working out
    // whether the two comparisons that call each other may throw.
    bool operator==(const InventoryComponent&) const;
};

// A catalog's items, read-only and shared by its search index and stock lookups, so that the
// catalog is held once however many look into it.
using SharedInventoryItems = std::shared_ptr<const std::vector<InventoryItem>>;

void to_json(Json& json, const InventoryItem& item);
void from_json(const Json& json, InventoryItem& item);
void to_json(Json& json, const InventoryComponent& component);
void from_json(const Json& json, InventoryComponent& component);

}  // namespace tarnel
