#pragma once

// The copy of a long quote, as a user copies one to import it elsewhere, for the tests and
// benchmarks of importing it.
#include "core/catalog/InventoryItem.h"
#include "core/quote/QuoteDraft.h"

#include <string>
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

}  // namespace tarnel::testing
