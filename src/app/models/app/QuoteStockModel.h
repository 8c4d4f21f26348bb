#pragma once

#include "core/quotestock/QuoteLineStockStatus.h"
#include "core/quotestock/QuoteStockHeader.h"
#include "core/quotestock/QuoteStockStatusKeeper.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace tarnel {

class AppModel;
class ItemCatalog;
class QuoteLineStock;
struct QuoteDraftLine;

// The quote lines' stock as the views and the composer read it: the item catalog's stock passes
// over the lines, their statuses and header, and the header's refresh.
class QuoteStockModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The quote lines' stock is the application model's.")
    Q_PROPERTY(bool isRefreshingQuoteStock READ isRefreshingQuoteStock NOTIFY quoteStockChanged)
    Q_PROPERTY(int quoteStockRevision READ quoteStockRevision NOTIFY quoteStockChanged)

public:
    QuoteStockModel(AppModel& app, ItemCatalog& catalog);

    bool isRefreshingQuoteStock() const;
    int quoteStockRevision() const;
    void refreshQuoteStock(bool force);
    // The composer's line section came on screen or left it; while on screen, a change of the
    // lines' order or items asks for a routine stock pass.
    Q_INVOKABLE void quoteLinesAppeared();
    Q_INVOKABLE void quoteStockLeftScreen();
    std::vector<QuoteLineStock> quoteStocks(const std::vector<QuoteDraftLine>& lines) const;
    QuoteLineStockStatus quoteStockStatus(const QuoteDraftLine& line, Date now) const;
    // Every line's status in line order, computed once for a draw.
    std::vector<QuoteLineStockStatus> quoteStockStatuses(Date now) const;
    // The same kept in `keeper` from one draw to the next (`ItemCatalog::quoteStockStatuses`).
    const std::vector<QuoteLineStockStatus>& quoteStockStatuses(Date now, QuoteStockStatusKeeper& keeper,
                                                                bool itemsKept) const;
    std::optional<QuoteStockHeader> quoteStockHeader(Date now) const;
    // The same over the statuses a draw has already worked out.
    std::optional<QuoteStockHeader> quoteStockHeader(const std::vector<QuoteLineStockStatus>& statuses, Date now) const;
    bool quoteStockRefreshFailed() const;
    // The header's refresh: a catalog sync while no catalog was ever read, else a forced pass.
    Q_INVOKABLE void refreshQuoteStockNow();

Q_SIGNALS:
    void quoteStockChanged();

private:
    AppModel& app_;
    ItemCatalog& catalog_;
};

}  // namespace tarnel
