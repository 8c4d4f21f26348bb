/*
 * Passes every question about the quote lines' stock on to the item catalog and relays the
 * catalog's change signal to its own listeners. It keeps no stock data itself, so answers are as
 * current as the catalog's. Only the header's refresh decides something here, between a sync and a
 * stock pass.
 */
#include "app/models/app/QuoteStockModel.h"

#include "app/models/app/AppModel.h"
#include "app/models/items/ItemCatalog.h"

namespace tarnel {

// The quote lines' stock is the item catalog's; this model answers for it to the views and the composer.

QuoteStockModel::QuoteStockModel(AppModel& app, ItemCatalog& catalog) : QObject(&app), app_(app), catalog_(catalog)
{
    // Both properties notify through this one signal, so without the relay bindings would keep
    // showing an old revision or refresh state.
    connect(&catalog_, &ItemCatalog::quoteStockChanged, this, &QuoteStockModel::quoteStockChanged);
}

bool QuoteStockModel::isRefreshingQuoteStock() const { return catalog_.isRefreshingQuoteStock(); }

int QuoteStockModel::quoteStockRevision() const { return catalog_.quoteStockRevision(); }

void QuoteStockModel::refreshQuoteStock(bool force) { catalog_.refreshQuoteStock(force); }

void QuoteStockModel::quoteLinesAppeared() { catalog_.quoteLinesAppeared(); }

void QuoteStockModel::quoteStockLeftScreen() { catalog_.quoteStockLeftScreen(); }

std::vector<QuoteLineStock> QuoteStockModel::quoteStocks(const std::vector<QuoteDraftLine>& lines) const
{
    return catalog_.quoteStocks(lines);
}

QuoteLineStockStatus QuoteStockModel::quoteStockStatus(const QuoteDraftLine& line, Date now) const
{
    return catalog_.quoteStockStatus(line, now);
}

std::vector<QuoteLineStockStatus> QuoteStockModel::quoteStockStatuses(Date now) const
{
    return catalog_.quoteStockStatuses(now);
}

const std::vector<QuoteLineStockStatus>& QuoteStockModel::quoteStockStatuses(Date now, QuoteStockStatusKeeper& keeper,
                                                                            bool itemsKept) const
{
    return catalog_.quoteStockStatuses(now, keeper, itemsKept);
}

std::optional<QuoteStockHeader> QuoteStockModel::quoteStockHeader(Date now) const
{
    // One `now` serves both steps, so the header is judged at the same moment as the statuses
    // under it.
    return quoteStockHeader(quoteStockStatuses(now), now);
}

std::optional<QuoteStockHeader> QuoteStockModel::quoteStockHeader(const std::vector<QuoteLineStockStatus>& statuses,
                                                                  Date now) const
{
    return catalog_.quoteStockHeader(statuses, now);
}

bool QuoteStockModel::quoteStockRefreshFailed() const { return catalog_.quoteStockRefreshFailed(); }

void QuoteStockModel::refreshQuoteStockNow()
{
    // With no catalog read, the press only starts the sync; it asks for no stock pass itself.
    if (!app_.catalogRead()) {
        app_.sync();
        return;
    }
    refreshQuoteStock(true);
}

}  // namespace tarnel

#include "moc_QuoteStockModel.cpp"
