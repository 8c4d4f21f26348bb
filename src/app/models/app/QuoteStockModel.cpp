#include "app/models/app/AppModel.h"

namespace tarnel {

// The quote lines' stock is the item catalog's; the model answers for it to the views and the composer.

void AppModel::refreshQuoteStock(bool force) { catalog().refreshQuoteStock(force); }

void AppModel::quoteLinesAppeared() { catalog().quoteLinesAppeared(); }

void AppModel::quoteStockLeftScreen() { catalog().quoteStockLeftScreen(); }

QuoteLineStock AppModel::quoteStock(const QuoteDraftLine& line, const std::vector<QuoteDraftLine>& lines) const
{
    return catalog().quoteStock(line, lines);
}

QuoteLineStockStatus AppModel::quoteStockStatus(const QuoteDraftLine& line, Date now) const
{
    return catalog().quoteStockStatus(line, now);
}

std::vector<QuoteLineStockStatus> AppModel::quoteStockStatuses(Date now) const
{
    return catalog().quoteStockStatuses(now);
}

std::optional<QuoteStockHeader> AppModel::quoteStockHeader(Date now) const
{
    return quoteStockHeader(quoteStockStatuses(now), now);
}

std::optional<QuoteStockHeader> AppModel::quoteStockHeader(const std::vector<QuoteLineStockStatus>& statuses,
                                                           Date now) const
{
    return catalog().quoteStockHeader(statuses, now);
}

bool AppModel::quoteStockRefreshFailed() const { return catalog().quoteStockRefreshFailed(); }

void AppModel::refreshQuoteStockNow()
{
    if (!catalogRead()) {
        sync();
        return;
    }
    refreshQuoteStock(true);
}

// MARK: the read records in the shown basis

bool AppModel::acceptDetail(const InventoryItem& item, std::int64_t startedAt, bool complete,
                            const std::set<StockBasis>& answering)
{
    return catalog().acceptDetail(item, startedAt, complete, answering);
}

bool AppModel::answeredSince(const std::string& key, std::int64_t number) const
{
    return catalog().answeredSince(key, number);
}

bool AppModel::itemsRecent(const std::string& key) const { return catalog().itemsRecent(key); }

}  // namespace tarnel
