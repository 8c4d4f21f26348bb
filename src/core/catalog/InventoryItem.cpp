/*
 * Turns Zoho item objects into InventoryItem values, looks up their stock figures, and converts
 * them to and from the stored JSON. Objects parsed whole and objects read member by member both
 * pass through itemFromZoho, so they share the same fallbacks. For a composite, readComponents
 * calls fromZoho again for each listed component. The stored form nests the same way: an item
 * writes its components, and each component writes its item.
 */
#include "core/catalog/InventoryItem.h"

#include "core/common/JSONValue.h"
#include "core/common/JsonMembers.h"
#include "core/common/StoredJson.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

#include <map>

namespace tarnel {

namespace {

// Reads the stock of each location, keeping the order of the list. An element without an
// identifier is skipped, and of several with the same identifier the first is kept.
template <class Object>
std::vector<StockLocation> readLocations(const Object& object)
{
    const auto* list = JSONValue::objectList(object, "locations");
    std::string_view prefix = "location_";
    // An empty `locations` list is treated like a missing one. The prefix changes together with
    // the list, so the loop below reads either location_id or warehouse_id with the same code.
    if (list == nullptr || list->empty()) {
        list = JSONValue::objectList(object, "warehouses");
        prefix = "warehouse_";
    }
    std::vector<StockLocation> locations;
    if (list == nullptr) return locations;
    const std::string idKey = std::string(prefix) + "id";
    const std::string nameKey = std::string(prefix) + "name";
    for (const auto& element : *list) {
        auto id = JSONValue::string(element, idKey);
        if (!id) continue;
        const bool seen = std::any_of(locations.begin(), locations.end(),
                                      [&](const StockLocation& known) { return known.id == *id; });
        if (seen) continue;
        StockLocation location;
        location.name = JSONValue::string(element, nameKey).value_or(*id);
        location.stock = StockValues::fromZoho(element, prefix);
        // The identifier is moved last because the name above may fall back to it.
        location.id = std::move(*id);
        locations.push_back(std::move(location));
    }
    return locations;
}

// Reads each mapped item as a regular item of its own. An element without a usable item ID is kept
// and marked with an error, so one bad component does not lose the whole composite.
std::vector<InventoryComponent> readComponents(const Json& mappedItems, Date fetchedAt)
{
    std::vector<InventoryComponent> components;
    std::map<std::string, int> occurrences;
    std::size_t position = 0;
    for (const Json& element : mappedItems) {
        Json copy = element;
        // itemFromZoho prefers composite_item_id over item_id, so leaving it in would give the
        // component the wrong identifier or make the read throw. Without mapped_items, a component
        // flagged as a combo product does not read components of its own.
        copy.erase("composite_item_id");
        copy.erase("mapped_items");

        const auto itemID = JSONValue::string(element, "item_id");
        const bool present = itemID && !itemID->empty();
        const bool valid = present && text::isNumberText(*itemID);
        // The placeholder keeps fromZoho from throwing on an empty identifier. Positions count
        // from 0, so a third element without an ID becomes "unknown-component-2".
        copy["item_id"] = present ? *itemID : "unknown-component-" + std::to_string(position);

        InventoryComponent component;
        component.item = InventoryItem::fromZoho(copy, ItemKind::regular, fetchedAt, false);
        auto base = JSONValue::string(element, "line_item_id");
        if (!base || base->empty()) base = component.item.id;
        // The count keeps repeated lines apart: two elements with base "55" become "55:1" and
        // "55:2". The numbers follow list order, so a reordered list can swap them.
        const int occurrence = ++occurrences[*base];
        component.id = *base + ":" + std::to_string(occurrence);
        component.quantity = JSONValue::number(element, "quantity");
        if (!valid) component.stockError = "Zoho did not provide a valid component item ID.";
        components.push_back(std::move(component));
        ++position;
    }
    return components;
}

// The fast reader reads no components: a composite that lists any is left to the full reader.
std::vector<InventoryComponent> readComponents(const std::vector<JsonMembers>& mappedItems, Date /*fetchedAt*/)
{
    if (!mappedItems.empty()) throw JsonReaderGiveUp{};
    return {};
}

// One decoding for an item object parsed whole and for one read member by member.
template <class Object>
InventoryItem itemFromZoho(const Object& object, ItemKind kind, Date fetchedAt, bool isDetail)
{
    // A composite's own identifier wins, even when it is null and an item_id is present.
    const bool composite = object.is_object() && object.contains("composite_item_id");
    auto id = JSONValue::string(object, composite ? "composite_item_id" : "item_id");
    if (!id || id->empty()) throw TarnelError("Zoho returned an item without an ID. The previous catalog was kept.");

    InventoryItem item;
    item.id = std::move(*id);
    item.name = JSONValue::string(object, "name").value_or("Unnamed item");
    item.sku = JSONValue::string(object, "sku").value_or("");
    item.invoiceDescription = JSONValue::string(object, "description").value_or("");
    item.rate = JSONValue::number(object, "rate");
    item.unit = JSONValue::string(object, "unit").value_or("");
    item.status = JSONValue::string(object, "status").value_or("active");
    // The flag can raise a regular item to composite, but a false flag does not lower an item the
    // caller asked for as composite.
    item.kind = kind == ItemKind::composite || JSONValue::boolean(object, "is_combo_product").value_or(false)
                    ? ItemKind::composite
                    : ItemKind::regular;
    item.comboType = JSONValue::string(object, "combo_type").value_or("");
    item.tracksInventory = JSONValue::boolean(object, "track_inventory");
    item.stock = StockValues::fromZoho(object, "");
    item.fetchedAt = fetchedAt;
    item.isDetail = isDetail;
    item.catalogFields = CatalogFields::fromZoho(object);
    item.locations = readLocations(object);
    if (item.kind == ItemKind::composite) {
        // Without a list, `components` stays absent, which DetailMerge reports as an unlisted kit.
        // An empty list gives a present, empty vector, which it accepts.
        if (const auto* mappedItems = JSONValue::objectList(object, "mapped_items")) {
            item.components = readComponents(*mappedItems, fetchedAt);
        }
    }
    return item;
}

}  // namespace

InventoryItem InventoryItem::fromZoho(const Json& object, ItemKind kind, Date fetchedAt, bool isDetail)
{
    return itemFromZoho(object, kind, fetchedAt, isDetail);
}

InventoryItem InventoryItem::fromZohoMembers(const JsonMembers& object, ItemKind kind, Date fetchedAt, bool isDetail)
{
    return itemFromZoho(object, kind, fetchedAt, isDetail);
}

const JsonKeyTable& InventoryItem::zohoKeys()
{
    // The item table below stores the address of this one, so it has to be static and is built
    // first.
    static const JsonKeyTable locationKeys = [] {
        std::vector<JsonKeyTable::Key> keys;
        for (const std::string_view prefix : {"location_", "warehouse_"}) {
            keys.push_back({std::string(prefix) + "id"});
            keys.push_back({std::string(prefix) + "name"});
            for (std::string& key : StockValues::zohoKeys(prefix)) keys.push_back({std::move(key)});
        }
        return JsonKeyTable(std::move(keys));
    }();
    static const JsonKeyTable itemKeys = [] {
        // A member that itemFromZoho starts to read must be named here or in the key lists of
        // CatalogFields or StockValues, which are appended below.
        std::vector<JsonKeyTable::Key> keys{{"composite_item_id"},         {"item_id"},
                                            {"is_combo_product"},          {"locations", &locationKeys},
                                            {"warehouses", &locationKeys}, {"mapped_items"}};
        for (const auto& [flag, key] : CatalogFields::keys()) keys.push_back({std::string(key)});
        for (std::string& key : StockValues::zohoKeys("")) keys.push_back({std::move(key)});
        return JsonKeyTable(std::move(keys));
    }();
    return itemKeys;
}

std::optional<Decimal> InventoryItem::available(StockBasis basis) const
{
    if (auto own = stock.available(basis)) return own;
    // Without this test an item with no locations would return the untouched starting sum as if it
    // were a real figure.
    if (locations.empty()) return std::nullopt;
    Decimal sum;
    for (const StockLocation& location : locations) {
        const auto figure = location.stock.available(basis);
        // One location without a figure makes the total unknown, since a partial sum would
        // understate the stock. Locations with 3 and 4 give 7; 3 and an absent figure give
        // nothing.
        if (!figure) return std::nullopt;
        sum += *figure;
    }
    return sum;
}

// Looks at the named location alone. There is no fallback to the item's own figure, so an unknown
// location and a location without a figure both give nothing.
std::optional<Decimal> InventoryItem::available(StockBasis basis, std::string_view locationID) const
{
    if (locationID.empty()) return std::nullopt;
    for (const StockLocation& location : locations) {
        if (location.id == locationID) return location.stock.available(basis);
    }
    return std::nullopt;
}

// Separate read times take precedence; without them `fetchedAt` stands for both bases.
Date InventoryItem::readAt(StockBasis basis) const { return stockReadAt ? stockReadAt->time(basis) : fetchedAt; }

std::string InventoryItem::typeLabel() const
{
    // The kind decides first, so a regular item is an "Item" whatever its combo type says. An
    // unrecognised or empty combo type on a composite gives "Composite".
    if (kind == ItemKind::regular) return "Item";
    const std::string combo = text::lowercased(comboType);
    if (combo == "kit") return "Kit";
    if (combo == "assembly") return "Assembly";
    return "Composite";
}

bool InventoryItem::isActive() const
{
    // No character outside ASCII lower-cases to one of the letters of "inactive", so an ASCII
    // comparison without regard to case gives the same answer as lower-casing first.
    constexpr std::string_view inactive = "inactive";
    // Besides being a quick answer, the equal length keeps the index below within `status`. Any
    // text other than "inactive", including an empty one, counts as active.
    if (status.size() != inactive.size()) return true;
    for (std::size_t index = 0; index < inactive.size(); ++index) {
        const auto byte = static_cast<unsigned char>(status[index]);
        // For 'I' this is 73 - 65 + 97 = 105, which is 'i'. Bytes outside A to Z are compared as
        // they are.
        const auto lowered = byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte;
        if (lowered != static_cast<unsigned char>(inactive[index])) return true;
    }
    return false;
}

// Equality covers every field, including read times and nested components, so two reads with the
// same figures but different `fetchedAt` values are unequal. Use listFieldsChanged to compare what
// lists show.
bool InventoryItem::operator==(const InventoryItem&) const = default;
bool InventoryComponent::operator==(const InventoryComponent&) const = default;

// These member names are the stored format. They are read back by from_json below and by
// JsonReader::storedItem, so a renamed or added member must be changed in all three places.
void to_json(Json& json, const InventoryItem& item)
{
    json = Json::object();
    json["id"] = item.id;
    json["name"] = item.name;
    json["sku"] = item.sku;
    json["invoiceDescription"] = item.invoiceDescription;
    stored::putOptional(json, "rate", item.rate);
    json["unit"] = item.unit;
    json["status"] = item.status;
    json["kind"] = item.kind;
    json["comboType"] = item.comboType;
    stored::putOptional(json, "tracksInventory", item.tracksInventory);
    json["stock"] = item.stock;
    json["locations"] = item.locations;
    // An absent list writes no member, while an empty list writes an empty array, so the two stay
    // distinct after reading back.
    if (item.components) json["components"] = *item.components;
    json["fetchedAt"] = stored::dateJson(item.fetchedAt);
    json["isDetail"] = item.isDetail;
    if (item.stockReadAt) json["stockReadAt"] = *item.stockReadAt;
    if (item.catalogFields) json["catalogFields"] = *item.catalogFields;
}

void from_json(const Json& json, InventoryItem& item)
{
    item.id = stored::text(json, "id");
    item.name = stored::text(json, "name");
    item.sku = stored::text(json, "sku");
    item.invoiceDescription = stored::text(json, "invoiceDescription");
    item.rate = stored::optionalDecimal(json, "rate");
    item.unit = stored::text(json, "unit");
    item.status = stored::text(json, "status");
    item.kind = stored::required(json, "kind").get<ItemKind>();
    item.comboType = stored::text(json, "comboType");
    item.tracksInventory = stored::optionalBoolean(json, "tracksInventory");
    item.stock = stored::required(json, "stock").get<StockValues>();
    const Json& locations = stored::required(json, "locations");
    item.locations = stored::records<StockLocation>(locations, stored::decoded<StockLocation>);
    // The target may already hold values, and the optional members are assigned only when found.
    // Resetting first stops an old list from surviving; the same holds for the two resets below.
    item.components.reset();
    if (const Json* components = stored::optional(json, "components")) {
        item.components = stored::records<InventoryComponent>(*components, stored::decoded<InventoryComponent>);
    }
    item.fetchedAt = stored::date(json, "fetchedAt");
    item.isDetail = stored::boolean(json, "isDetail");
    item.stockReadAt.reset();
    if (const Json* times = stored::optional(json, "stockReadAt")) item.stockReadAt = times->get<StockReadTimes>();
    item.catalogFields.reset();
    if (const Json* fields = stored::optional(json, "catalogFields")) {
        item.catalogFields = fields->get<CatalogFields>();
    }
}

void to_json(Json& json, const InventoryComponent& component)
{
    json = Json::object();
    json["id"] = component.id;
    json["item"] = component.item;
    stored::putOptional(json, "quantity", component.quantity);
    stored::putOptional(json, "stockError", component.stockError);
}

void from_json(const Json& json, InventoryComponent& component)
{
    component.id = stored::text(json, "id");
    // This calls from_json for items, which may in turn read components, so nesting is followed as
    // deep as it was stored.
    component.item = stored::required(json, "item").get<InventoryItem>();
    component.quantity = stored::optionalDecimal(json, "quantity");
    component.stockError = stored::optionalText(json, "stockError");
}

}  // namespace tarnel
