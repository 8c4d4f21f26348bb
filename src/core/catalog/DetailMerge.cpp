/*
 * Weighs a fresh answer for an item against the copy known before and builds the item to store.
 * Component errors and absent figures are detected first; missingFigure and isComplete combine
 * those two signals. keepingComponents uses the same signals to restore components, then passes
 * the bases to keep to InventoryItem::merging, which joins stock and read times. Nothing is shared
 * between calls, and both inputs stay unchanged.
 */
#include "core/catalog/DetailMerge.h"

#include <algorithm>

namespace tarnel::DetailMerge {

namespace {

bool hasFigure(const InventoryItem& item, StockBasis basis) { return item.available(basis).has_value(); }

}  // namespace

std::optional<std::string> componentStockError(const InventoryItem& item)
{
    // A composite with a present but empty list passes this test and the loop below, so it carries
    // no error.
    if (item.kind == ItemKind::composite && !item.components) return std::string(unlistedComponents);
    if (!item.components) return std::nullopt;
    for (const InventoryComponent& component : *item.components) {
        if (component.stockError) return component.stockError;
    }
    return std::nullopt;
}

std::set<StockBasis> answeredBases(const InventoryItem& item)
{
    std::set<StockBasis> bases;
    for (const StockBasis basis : allStockBases) {
        // A regular item counts as answering a basis even when it has no figure for it.
        if (item.kind == ItemKind::regular || hasFigure(item, basis)) bases.insert(basis);
    }
    return bases;
}

bool lostFigure(const InventoryItem& answer, const InventoryItem& previous, StockBasis basis)
{
    return answer.kind == ItemKind::composite && !hasFigure(answer, basis) && hasFigure(previous, basis);
}

bool missingFigure(const InventoryItem& answer, const InventoryItem& previous, StockBasis basis)
{
    // A figure that is present settles the matter, even if a component failed. That is why
    // isComplete tests componentStockError separately.
    if (hasFigure(answer, basis)) return false;
    return componentStockError(answer).has_value() || lostFigure(answer, previous, basis);
}

bool isComplete(const InventoryItem& answer, const InventoryItem& previous, StockBasis basis)
{
    return !missingFigure(answer, previous, basis) && !componentStockError(answer);
}

InventoryItem keepingComponents(const InventoryItem& answer, const InventoryItem* previous, StockBasis basis)
{
    if (!previous) return answer;
    const bool lost = missingFigure(answer, *previous, basis);
    InventoryItem merged = answer;
    if (const auto error = componentStockError(merged)) {
        if (merged.components) {
            for (InventoryComponent& component : *merged.components) {
                if (!component.stockError || !previous->components) continue;
                const auto& known = *previous->components;
                const auto match = std::find_if(known.begin(), known.end(), [&component](const InventoryComponent& old) {
                    return old.id == component.id;
                });
                if (match == known.end()) continue;
                InventoryComponent kept = *match;
                // The new error goes onto the old component, so the merged item shows the known
                // stock and quantity yet still reports the failure.
                kept.stockError = component.stockError;
                component = std::move(kept);
            }
        } else if (previous->components) {
            merged.components = previous->components;
            // The old list comes from a read that may have had no error, so each entry is marked
            // with this answer's error.
            for (InventoryComponent& component : *merged.components) component.stockError = *error;
        }
    }
    std::set<StockBasis> keep;
    for (const StockBasis each : allStockBases) {
        // With physical shown, an answer of no physical and 7 accounting, and a previous composite
        // with 5 physical, `keep` holds physical alone and the stored item has 5 and 7.
        const bool shownAndLost = each == basis && lost;
        const bool compositeLost =
            merged.kind == ItemKind::composite && !hasFigure(merged, each) && hasFigure(*previous, each);
        if (shownAndLost || compositeLost) keep.insert(each);
    }
    if (keep.empty()) return merged;
    return merged.merging(*previous, keep, basis);
}

bool listFieldsChanged(const InventoryItem& before, const InventoryItem& after)
{
    if (before.sku != after.sku || before.name != after.name) return true;
    if (before.invoiceDescription != after.invoiceDescription || before.unit != after.unit) return true;
    // Comparing presence first lets the next line dereference both rates.
    if (before.rate.has_value() != after.rate.has_value()) return true;
    if (before.rate && *before.rate != *after.rate) return true;
    return before.status != after.status || before.kind != after.kind || before.comboType != after.comboType;
}

}  // namespace tarnel::DetailMerge
