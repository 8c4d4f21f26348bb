#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/catalog/StockBasis.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

// How a live read of an item is judged against what was known of it before, and what is kept:
// an incomplete answer (a kit without its component list, a component whose stock failed, a
// composite that lost a figure) never erases what was known. Pure functions.
namespace tarnel::DetailMerge {

inline constexpr std::string_view unlistedComponents = "Zoho didn't list this kit's components.";

// The one failure text the answer's components carry, if any.
std::optional<std::string> componentStockError(const InventoryItem& item);
// The bases the answer gives a figure for: both for a regular item, those with a figure for a composite.
std::set<StockBasis> answeredBases(const InventoryItem& item);
// A composite answer without the figure `previous` had for `basis`.
bool lostFigure(const InventoryItem& answer, const InventoryItem& previous, StockBasis basis);
// The answer lacks the shown figure because of a component failure or a lost composite figure.
bool missingFigure(const InventoryItem& answer, const InventoryItem& previous, StockBasis basis);
// Neither a missing figure nor a component failure.
bool isComplete(const InventoryItem& answer, const InventoryItem& previous, StockBasis basis);
// The item to store: the answer, with the previous components and figures where it failed to give them.
InventoryItem keepingComponents(const InventoryItem& answer, const InventoryItem* previous, StockBasis basis);

// Whether two versions of an item differ in a field that lists and matching show: SKU, name,
// invoice description, unit, rate, status, kind or combo type. Stock and components do not count.
bool listFieldsChanged(const InventoryItem& before, const InventoryItem& after);

}  // namespace tarnel::DetailMerge
