#pragma once

#include "core/quote/BooksQuoteRecords.h"
#include "core/quote/QuoteDraft.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// The one rule that links quote lines to Books items by SKU: a SKU ending in "WS" or "WSx" only to
// the one active, sellable item of exactly that SKU; any other SKU to the one item of the same
// normalised SKU.
std::optional<std::string> booksItemIDForSKU(const std::string& sku, const std::vector<BooksQuoteItem>& booksItems);

// Sets every line's Books item from `booksItems`, dropping a link that no longer matches. Lines of
// a loaded Books quote that had no Books item there ("estimate-…") stay free lines.
void applyBooksMappings(QuoteDraft& draft, const std::vector<BooksQuoteItem>& booksItems);

}  // namespace tarnel
