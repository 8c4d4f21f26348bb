#pragma once

// The copy of a long quote, as a user copies one to import it elsewhere, for the tests and
// benchmarks of importing it.
#include "core/catalog/InventoryItem.h"
#include "core/quote/QuoteDraft.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tarnel::testing {

// The copied text of a quote of `count` lines of `catalog`'s items in turn, each a line of its own.
inline std::string copiedQuoteOf(const std::vector<InventoryItem>& catalog, std::size_t count)
{
    std::vector<QuoteDraftLine> lines;
    lines.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        QuoteDraftLine line = QuoteDraftLine::fromItem(catalog.at(index % catalog.size()), std::nullopt);
        line.sourceItemID = "copied-" + std::to_string(index);
        lines.push_back(std::move(line));
    }
    return QuoteDraft(std::move(lines)).plainText("USD", 2);
}

// The copied text of a quote of these SKUs of `catalog` and quantities, a line each; empty when
// the catalog lacks one of them.
inline std::string copiedQuoteOfSKUs(const std::vector<InventoryItem>& catalog,
                                     const std::vector<std::pair<std::string, int>>& wanted)
{
    std::vector<QuoteDraftLine> lines;
    for (const auto& [sku, quantity] : wanted) {
        const auto item = std::find_if(catalog.begin(), catalog.end(),
                                       [wantedSKU = sku](const InventoryItem& each) { return each.sku == wantedSKU; });
        if (item == catalog.end()) return {};
        lines.push_back(QuoteDraftLine::fromItem(*item, std::nullopt, Decimal(quantity)));
        lines.back().sourceItemID = "copied-" + std::to_string(lines.size());
    }
    return QuoteDraft(std::move(lines)).plainText("USD", 2);
}

}  // namespace tarnel::testing
