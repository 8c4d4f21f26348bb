/*
 * Rebuilds stored items, with their stock, locations, components and read times, straight from
 * JSON values. Each reader declares one holder per member, lets forEachMember pass it the members,
 * and takes the holders' contents at the end to build the result, so members may come in any
 * order. storedItem and storedComponent call each other for nested components, handing on a
 * greater depth at each step. The names must match those that to_json writes for the same types.
 */
#include "core/catalog/InventoryItemReader.h"

namespace tarnel::JsonReader {

namespace {

StockReadTimes storedReadTimes(od::value value, int depth)
{
    // The pair as a whole is optional in an item, but once present it needs both times.
    Required<Date> physical;
    Required<Date> accounting;
    forEachMember(value, depth, [&](std::string_view key, od::value member) {
        // The comma operator stores the value first and then returns true, which marks the name as
        // recognised. The final false marks a name this reader does not know. The other readers
        // use the same pattern.
        if (key == "physical") return physical.set(date(member)), true;
        if (key == "accounting") return accounting.set(date(member)), true;
        return false;
    });
    return StockReadTimes{.physical = physical.take(), .accounting = accounting.take()};
}

StockLocation storedLocation(od::value value, int depth)
{
    Required<std::string> id;
    Required<std::string> name;
    Required<StockValues> stock;
    forEachMember(value, depth, [&](std::string_view key, od::value member) {
        if (key == "id") return id.set(ownedText(member)), true;
        if (key == "name") return name.set(ownedText(member)), true;
        // The stock object lies one level inside the location, so it is read with the depth raised
        // by one.
        if (key == "stock") return stock.set(storedStock(member, depth + 1)), true;
        return false;
    });
    return StockLocation{.id = id.take(), .name = name.take(), .stock = stock.take()};
}

// Reads a component whose item is itself a full stored item. The quantity and the stock error may
// be absent, while the identifier and the item are required.
InventoryComponent storedComponent(od::value value, int depth)
{
    Required<std::string> id;
    Required<InventoryItem> item;
    Optional<Decimal> quantity;
    Optional<std::string> stockError;
    forEachMember(value, depth, [&](std::string_view key, od::value member) {
        if (key == "id") return id.set(ownedText(member)), true;
        // This leads back to storedItem, which can read components again. Passing depth + 1 keeps
        // the count growing with the nesting; passing the same depth would hide it.
        if (key == "item") return item.set(storedItem(member, depth + 1)), true;
        if (key == "quantity") return quantity.read(member, decimal), true;
        if (key == "stockError") return stockError.read(member, ownedText), true;
        return false;
    });
    return InventoryComponent{
        .id = id.take(), .item = item.take(), .quantity = quantity.take(), .stockError = stockError.take()};
}

}  // namespace

// Each figure is optional, so one that was not stored stays absent and is not turned into zero.
// InventoryItem::available depends on that difference when it decides whether to sum the
// locations.
StockValues storedStock(od::value value, int depth)
{
    Optional<Decimal> physicalAvailable;
    Optional<Decimal> accountingAvailable;
    Optional<Decimal> physicalOnHand;
    Optional<Decimal> accountingOnHand;
    forEachMember(value, depth, [&](std::string_view key, od::value member) {
        if (key == "physicalAvailable") return physicalAvailable.read(member, decimal), true;
        if (key == "accountingAvailable") return accountingAvailable.read(member, decimal), true;
        if (key == "physicalOnHand") return physicalOnHand.read(member, decimal), true;
        if (key == "accountingOnHand") return accountingOnHand.read(member, decimal), true;
        return false;
    });
    return StockValues{.physicalAvailable = physicalAvailable.take(),
                       .accountingAvailable = accountingAvailable.take(),
                       .physicalOnHand = physicalOnHand.take(),
                       .accountingOnHand = accountingOnHand.take()};
}

InventoryItem storedItem(od::value value, int depth)
{
    // The split between required and optional holders mirrors from_json for InventoryItem: what
    // that function resets or reads as optional is optional here too. Keep the two in step, or the
    // same stored item could be accepted by one reader and refused by the other.
    Required<std::string> id, name, sku, invoiceDescription, unit, status, comboType;
    Optional<Decimal> rate;
    Required<ItemKind> kind;
    Optional<bool> tracksInventory;
    Required<StockValues> stock;
    Required<std::vector<StockLocation>> locations;
    Optional<std::vector<InventoryComponent>> components;
    Required<Date> fetchedAt;
    Required<bool> isDetail;
    Optional<StockReadTimes> stockReadAt;
    Optional<CatalogFields> catalogFields;
    // Shared by the values nested directly in the item. For an item at depth 0, the stock,
    // locations, components and read times are all read with depth 1.
    const int inner = depth + 1;
    forEachMember(value, depth, [&](std::string_view key, od::value member) {
        if (key == "id") return id.set(ownedText(member)), true;
        if (key == "name") return name.set(ownedText(member)), true;
        if (key == "sku") return sku.set(ownedText(member)), true;
        if (key == "invoiceDescription") return invoiceDescription.set(ownedText(member)), true;
        if (key == "rate") return rate.read(member, decimal), true;
        if (key == "unit") return unit.set(ownedText(member)), true;
        if (key == "status") return status.set(ownedText(member)), true;
        // The stored kind goes through itemKindFromRaw, so a new kind has to be known there before
        // it can be read back.
        if (key == "kind") return kind.set(enumeration<ItemKind>(member, itemKindFromRaw)), true;
        if (key == "comboType") return comboType.set(ownedText(member)), true;
        if (key == "tracksInventory") return tracksInventory.read(member, boolean), true;
        if (key == "stock") return stock.set(storedStock(member, inner)), true;
        if (key == "locations") return locations.set(records<StockLocation>(member, inner, storedLocation)), true;
        if (key == "components") {
            // The list is read through an optional holder so that an absent list stays distinct
            // from an empty one, a difference that DetailMerge relies on.
            components.read(member,
                            [&](od::value list) { return records<InventoryComponent>(list, inner, storedComponent); });
            return true;
        }
        if (key == "fetchedAt") return fetchedAt.set(date(member)), true;
        if (key == "isDetail") return isDetail.set(boolean(member)), true;
        if (key == "stockReadAt") {
            stockReadAt.read(member, [&](od::value times) { return storedReadTimes(times, inner); });
            return true;
        }
        if (key == "catalogFields") {
            // The fields are stored as one integer of flags. When the member is absent the item is
            // taken to carry every catalog field, so no default value is put in its place.
            catalogFields.read(member, [](od::value flags) { return CatalogFields(integer(flags)); });
            return true;
        }
        return false;
    });
    // Designated initialisers have to follow the order in which InventoryItem declares its fields.
    // A field added to the struct but left out here would take its default without an error, so
    // add its holder, its name test and its line together.
    return InventoryItem{.id = id.take(),
                         .name = name.take(),
                         .sku = sku.take(),
                         .invoiceDescription = invoiceDescription.take(),
                         .rate = rate.take(),
                         .unit = unit.take(),
                         .status = status.take(),
                         .kind = kind.take(),
                         .comboType = comboType.take(),
                         .tracksInventory = tracksInventory.take(),
                         .stock = stock.take(),
                         .locations = locations.take(),
                         .components = components.take(),
                         .fetchedAt = fetchedAt.take(),
                         .isDetail = isDetail.take(),
                         .stockReadAt = stockReadAt.take(),
                         .catalogFields = catalogFields.take()};
}

}  // namespace tarnel::JsonReader
