/*
 * Works out what one quote line can say about its stock and puts it into words. The constructor
 * picks the case from the catalog's state, the stock and the read time; the label, stale note and
 * help text then follow from that case. Stock and read time are filled in only for a figure, which
 * the other methods rely on before they dereference them. Two static helpers work across lines,
 * one finding the oldest read behind a shortage and one choosing which items may be read again.
 */
#include "core/quotestock/QuoteLineStockStatus.h"

#include "core/common/Text.h"
#include "core/quote/QuoteDraftLine.h"

#include <algorithm>

namespace tarnel {

QuoteLineStockStatus::QuoteLineStockStatus(const QuoteLineStock& stock, std::optional<Date> asOf, bool mayHaveItem,
                                           bool catalogLoaded, bool loading, Date now, double staleLimit)
{
    // Before the catalog is loaded the stock passed in is ignored. A line that cannot have an item
    // shows nothing, even while loading is under way.
    if (!catalogLoaded) {
        case_ = !mayHaveItem ? Case::none : loading ? Case::loading : Case::notLoaded;
        return;
    }
    switch (stock.stockCase()) {
    case QuoteLineStock::Case::out:
    case QuoteLineStock::Case::shortOfQuantity:
    case QuoteLineStock::Case::inStock: {
        // Without a read time the figure counts as read now, so its age is zero. Under the default
        // limit a figure exactly 900 seconds old is still fresh, and one 901 seconds old is stale.
        const Date readAt = asOf.value_or(now);
        *this = figure(stock, readAt, now.secondsSince(readAt) > staleLimit);
        return;
    }
    case QuoteLineStock::Case::untracked:
        case_ = Case::none;
        return;
    case QuoteLineStock::Case::unknown:
        // Stock is called unknown only when a read time shows that it was asked for; otherwise the
        // line stays silent.
        case_ = asOf ? Case::unknown : Case::none;
        return;
    }
}

QuoteLineStockStatus QuoteLineStockStatus::figure(const QuoteLineStock& stock, Date asOf, bool stale)
{
    // The one place that sets stock and read time, and it sets them together, so a figure has
    // both.
    QuoteLineStockStatus status(Case::figure);
    status.stock_ = stock;
    status.asOf_ = asOf;
    status.stale_ = stale;
    return status;
}

bool QuoteLineStockStatus::mayHaveItem(const QuoteDraftLine& line)
{
    const std::string& source = line.sourceItemID;
    // The prefix of the source ID decides: "import-" is refused, "estimate-" needs both a Books
    // item and a SKU, and any other source is accepted.
    if (source.starts_with("import-")) return false;
    if (!source.starts_with("estimate-")) return true;
    return line.booksItemID.has_value() && !line.sku.empty();
}

std::optional<std::string> QuoteLineStockStatus::label(std::string_view unit) const
{
    switch (case_) {
    case Case::figure:
        return stock_->label(unit);
    case Case::none:
        return std::nullopt;
    case Case::loading:
        return "Loading stock…";
    case Case::notLoaded:
        return "Stock not loaded";
    case Case::unknown:
        return "Stock unknown";
    }
    return std::nullopt;
}

std::optional<std::string> QuoteLineStockStatus::staleNote(Date now, std::string_view timeZone) const
{
    if (case_ != Case::figure || !stale_) return std::nullopt;
    return "as of " + time(*asOf_, now, timeZone);
}

std::string QuoteLineStockStatus::help(StockBasis basis, Date now, std::string_view timeZone) const
{
    const std::string basisName = text::lowercased(title(basis));
    switch (case_) {
    case Case::figure: {
        std::string help = "Available for sale · " + basisName + ", read from Zoho at " + time(*asOf_, now, timeZone);
        if (stale_) help += ". It may have changed since; the quote reads it again while it is open.";
        return help;
    }
    case Case::none:
        return "Available for sale · " + basisName;
    case Case::loading:
        return "The catalog is syncing, so this line's stock isn't known yet.";
    case Case::notLoaded:
        return "The catalog hasn't synced, so this line's stock isn't known. Sync to load it.";
    case Case::unknown:
        return "Zoho did not provide saleable stock for this item on the " + basisName + " basis.";
    }
    return {};
}

std::string QuoteLineStockStatus::time(Date date, Date now, std::string_view timeZone)
{
    // Calendar days are compared in the given zone, not elapsed time. Seen at 12:05 AM, a read
    // from 11:58 PM is seven minutes old but still shows its date.
    const bool sameDay = dayText(date, timeZone) == dayText(now, timeZone);
    return patternText(date, sameDay ? "h:mm a" : "MMM d, h:mm a", timeZone);
}

std::optional<Date> QuoteLineStockStatus::shortageAsOf(const std::vector<QuoteLineStockStatus>& statuses)
{
    std::optional<Date> oldest;
    for (const QuoteLineStockStatus& status : statuses) {
        // Attention requires stock, which only a figure has, so the read time below is set.
        if (!status.needsAttention()) continue;
        if (!oldest || *status.asOf_ < *oldest) oldest = status.asOf_;
    }
    return oldest;
}

std::vector<std::string> QuoteLineStockStatus::awaitingRetry(const std::vector<std::string>& ids,
                                                             const std::map<std::string, Date>& failedAt, Date now)
{
    std::vector<std::string> ready;
    for (const std::string& id : ids) {
        const auto failed = failedAt.find(id);
        // An item that failed exactly 300 seconds ago is still held back; at 301 it is ready.
        // Repeated IDs in the input stay repeated.
        if (failed == failedAt.end() || now.secondsSince(failed->second) > retryAfter) ready.push_back(id);
    }
    return ready;
}

}  // namespace tarnel
