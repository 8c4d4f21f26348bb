#include "core/quoteediting/QuoteBooksMapping.h"

namespace tarnel {
namespace {

bool hasSuffix(const std::string& text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::optional<std::string> booksItemIDForSKU(const std::string& sku, const std::vector<BooksQuoteItem>& booksItems)
{
    const auto item = hasSuffix(sku, "WS") || hasSuffix(sku, "WSx") ? uniqueExactMatch(booksItems, sku)
                                                                    : uniqueMatch(booksItems, sku);
    return item ? std::optional<std::string>(item->id) : std::nullopt;
}

void applyBooksMappings(QuoteDraft& draft, const std::vector<BooksQuoteItem>& booksItems)
{
    const std::vector<QuoteDraftLine> lines = draft.lines;
    for (QuoteDraftLine line : lines) {
        if (line.sourceItemID.rfind("estimate-", 0) == 0) continue;
        line.booksItemID = booksItemIDForSKU(line.sku, booksItems);
        draft.updateLine(line);
    }
}

}  // namespace tarnel
