#pragma once

#include "core/catalog/QuoteStockCatalog.h"
#include "core/common/Decimal.h"
#include "core/quote/QuoteDraftLine.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarnel {

// How much of each item the quote holds (`quoteItemQuantities`), kept until the quote's lines or
// the catalog change: the item results read it at every key, and a long quote must not cost a
// catalog look-up per line each time.
class QuoteItemCounts {
public:
    using Counts = std::unordered_map<std::string, Decimal>;

    // The counts of `lines`, worked out again only when the catalog changed or, after the quote
    // changed, a line's identity, SKU or quantity differs from those counted. Where only quantities
    // differ, the items found before are counted again without a look-up: only theirs.
    const Counts& counts(const QuoteStockCatalog& catalog, const std::vector<QuoteDraftLine>& lines,
                         const InventoryItemDetails& details);
    // Something of the quote changed; its lines are compared at the next read.
    void quoteChanged() { quoteChanged_ = true; }
    // The catalog or the details read live changed: the next read counts again.
    void catalogChanged() { counted_.reset(); }

private:
    // What a line's count depends on: what finds its item, and its quantity.
    struct Counted {
        std::string sourceItemID;
        std::optional<std::string> booksItemID;
        std::string sku;
        Decimal quantity;
        // The item the line was counted for; empty for none.
        std::string itemID;
    };
    bool sameAsCounted(const std::vector<QuoteDraftLine>& lines) const;
    // Counts again the items of the lines whose quantity alone changed; false when a line's item
    // may have changed, or lines came or went.
    bool recountQuantities(const std::vector<QuoteDraftLine>& lines);

    std::optional<std::vector<Counted>> counted_;
    bool quoteChanged_ = false;
    Counts counts_;
};

}  // namespace tarnel
