#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/catalog/StockBasis.h"

#include <QVariantList>
#include <QVariantMap>

#include <optional>
#include <string>

namespace tarnel {

// What the panel's item texts depend on beside the item itself.
struct ItemTextContext {
    std::string currency;  // empty without an organization
    StockBasis basis = StockBasis::physical;
    bool demo = false;
    std::string locale;    // empty: the user's
    std::string timeZone;  // empty: the computer's

    bool operator==(const ItemTextContext&) const = default;
};

// The texts of one catalog item as the search panel shows them, worked out in C++ where the
// formatters are, for views that only place them.
namespace ItemTexts {

// One result row: itemId, sku ("No SKU" when empty), name, price, typeLabel, inactive, composite,
// marked (a line of the quote) and quantity (the quote's quantity, empty when not in the quote).
QVariantMap row(const InventoryItem& item, const ItemTextContext& context, const std::optional<Decimal>& quoteQuantity);

// The detail pane of the selected item: header badges, metric cards, stock notes, the component
// and location sections, the description and the freshness line. `forSale` is the saleable
// figure, `unassembled` the item whose stock an assembled item counts.
QVariantMap detail(const InventoryItem& item, const ItemTextContext& context, const std::optional<Decimal>& forSale,
                   const std::optional<InventoryItem>& unassembled);

// A figure as the panel writes it: the locale's decimal style, "—" when unknown.
QString figure(const std::optional<Decimal>& value, const std::string& locale);

// The item's stock at each location, in the item's order: [{id, name, figure}].
QVariantList locationRows(const InventoryItem& item, StockBasis basis, const std::string& locale);

}  // namespace ItemTexts

}  // namespace tarnel
