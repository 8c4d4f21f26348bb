/*
 * Links draft lines to Books items by SKU, replacing the link a line had, or clearing it when
 * nothing matches.
 */
#include "core/quoteediting/QuoteBooksMapping.h"

namespace tarnel {
std::optional<std::string> booksItemIDForSKU(const std::string& sku, const std::vector<BooksQuoteItem>& booksItems)
{
    // The ending is case-sensitive: "AB-WS" needs an exact match, "AB-ws" takes the normalised
    // one.
    const auto item = sku.ends_with("WS") || sku.ends_with("WSx") ? uniqueExactMatch(booksItems, sku)
                                                                  : uniqueMatch(booksItems, sku);
    return item ? std::optional<std::string>(item->id) : std::nullopt;
}

void applyBooksMappings(QuoteDraft& draft, const std::vector<BooksQuoteItem>& booksItems)
{
    // A copy, because updateLine() changes the draft during the loop.
    const std::vector<QuoteDraftLine> lines = draft.lines;
    for (QuoteDraftLine line : lines) {
        if (line.sourceItemID.starts_with("estimate-")) continue;
        line.booksItemID = booksItemIDForSKU(line.sku, booksItems);
        draft.updateLine(line);
    }
}

}  // namespace tarnel
