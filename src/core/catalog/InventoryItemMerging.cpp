// Joining a fresh Zoho read of an item with the cached copy, so that nothing known is lost and each
// stock basis keeps the time it was really read.
#include "core/catalog/InventoryItem.h"

#include <algorithm>

namespace tarnel {

namespace {

// The pointer refers into the given vector and holds only while that vector is unchanged.
const StockLocation* findLocation(const std::vector<StockLocation>& locations, const std::string& id)
{
    const auto found = std::find_if(locations.begin(), locations.end(),
                                    [&](const StockLocation& location) { return location.id == id; });
    return found == locations.end() ? nullptr : &*found;
}

}  // namespace

// Fills in the fields that a partial answer did not carry. Stock, locations, kind and
// `catalogFields` itself stay those of the fresh item, so the result still tells which fields were
// really read.
InventoryItem InventoryItem::keepingCatalogFields(const InventoryItem& cached) const
{
    if (!catalogFields) return *this;
    const CatalogFields carried = *catalogFields;
    InventoryItem result = *this;
    if (!carried.contains(CatalogFields::name)) result.name = cached.name;
    if (!carried.contains(CatalogFields::sku)) result.sku = cached.sku;
    if (!carried.contains(CatalogFields::description)) result.invoiceDescription = cached.invoiceDescription;
    if (!carried.contains(CatalogFields::rate)) result.rate = cached.rate;
    if (!carried.contains(CatalogFields::unit)) result.unit = cached.unit;
    if (!carried.contains(CatalogFields::comboType)) result.comboType = cached.comboType;
    if (!carried.contains(CatalogFields::tracksInventory)) result.tracksInventory = cached.tracksInventory;
    if (!carried.contains(CatalogFields::status)) result.status = cached.status;
    return result;
}

// Takes the bases in `keeping` from `other` and the rest from this item. Everything outside stock,
// locations and read times comes from this item.
InventoryItem InventoryItem::merging(const InventoryItem& other, const std::set<StockBasis>& keeping,
                                     StockBasis shown) const
{
    if (keeping.empty()) return *this;
    InventoryItem result = *this;
    const auto sourceOf = [&](StockBasis basis) -> const InventoryItem& {
        return keeping.contains(basis) ? other : *this;
    };

    // With every basis kept there is nothing to mix, so stock and locations are copied whole.
    if (keeping.size() == allStockBases.size()) {
        result.stock = other.stock;
        result.locations = other.locations;
    } else {
        for (StockBasis basis : allStockBases) {
            const InventoryItem& source = sourceOf(basis);
            result.stock = result.stock.with(basis, source.stock);
            // The source's own figure, or the sum of its locations'.
            const auto available = source.available(basis);
            // The figure is fixed on the item because the merged locations may no longer add up. A
            // location known to one side has no source for the other side's basis, and a single
            // gap makes the sum in available() absent.
            if (basis == StockBasis::physical) {
                result.stock.physicalAvailable = available;
            } else {
                result.stock.accountingAvailable = available;
            }
        }

        std::vector<std::string> ids;
        // This item's order comes first, followed by locations known only to `other`: A, B joined
        // with B, C gives A, B, C.
        for (const auto* list : {&locations, &other.locations}) {
            for (const StockLocation& location : *list) {
                if (std::find(ids.begin(), ids.end(), location.id) == ids.end()) ids.push_back(location.id);
            }
        }
        // `result` is a copy, so clearing its list leaves this item's own `locations` readable for
        // the lookups below.
        result.locations.clear();
        for (const std::string& locationID : ids) {
            StockLocation location;
            location.id = locationID;
            const StockLocation* own = findLocation(locations, locationID);
            const StockLocation* theirs = findLocation(other.locations, locationID);
            location.name = own != nullptr ? own->name : theirs != nullptr ? theirs->name : locationID;
            for (StockBasis basis : allStockBases) {
                // A location missing on the chosen side gets no stock for that basis, even if the
                // other side has a figure, so figures from two reads are not mixed within a basis.
                const StockLocation* source = keeping.contains(basis) ? theirs : own;
                location.stock = location.stock.with(
                    basis, source != nullptr ? std::optional<StockValues>(source->stock) : std::nullopt);
            }
            result.locations.push_back(std::move(location));
        }
    }

    // A basis that is kept keeps its own read time, which differs from `fetchedAt` when the item's
    // bases were read at different times.
    const auto timeOf = [&](StockBasis basis) { return sourceOf(basis).readAt(basis); };
    const StockReadTimes times{timeOf(StockBasis::physical), timeOf(StockBasis::accounting)};
    // `fetchedAt` follows the shown basis. With a fresh read at 10:00, physical kept from 09:00
    // and physical shown, it becomes 09:00 and `stockReadAt` holds 09:00 and 10:00. Equal times
    // need no pair, as readAt() then falls back to `fetchedAt`.
    result.fetchedAt = times.time(shown);
    result.stockReadAt = times.physical == times.accounting ? std::nullopt : std::optional<StockReadTimes>(times);
    return result;
}

InventoryItem InventoryItem::keepingStock(const InventoryItem* cached, StockBasis shown) const
{
    if (cached == nullptr || kind != ItemKind::composite) return *this;
    std::set<StockBasis> bases;
    for (StockBasis basis : allStockBases) {
        // A cached figure fills a gap but does not replace a fresh one. If no basis qualifies,
        // merging returns this item unchanged.
        if (!available(basis) && cached->available(basis)) bases.insert(basis);
    }
    return merging(*cached, bases, shown);
}

}  // namespace tarnel
