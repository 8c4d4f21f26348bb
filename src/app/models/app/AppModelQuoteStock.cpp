/*
 * Keeps the stock figures of the working quote's lines fresh and turns them into what the composer
 * shows. QuoteStockReads runs the passes and reaches this model through the callbacks of
 * quoteStockModel(). Each answer comes back through mergeQuoteRead, which updates the shared
 * details, the read records and the revisions that views follow. The status and header methods
 * then compute from those same details on each call and store nothing.
 */
#include "app/models/app/AppModel.h"

#include "core/catalog/DetailMerge.h"
#include "core/quote/QuoteLineStock.h"
#include "core/quotestock/QuoteStockStatusMap.h"

#include <limits>

namespace tarnel {

namespace {

// Demo figures never turn stale.
double staleLimit(bool demo)
{
    // No age exceeds infinity, so the comparison with the limit needs no demo case.
    return demo ? std::numeric_limits<double>::infinity() : QuoteLineStockStatus::staleAfter;
}

}  // namespace

// MARK: the passes

void AppModel::refreshQuoteStock(bool force)
{
    quoteStockReads_->refresh(force);
    updateRefreshingQuoteStock();
}

void AppModel::quoteLinesAppeared() { quoteStockReads_->linesAppeared(); }

void AppModel::quoteStockLeftScreen() { quoteStockReads_->linesLeftScreen(); }

void AppModel::quoteLinesChanged() { quoteStockReads_->linesChanged(); }

// The callbacks read this model's members when called, so a pass sees the current quote, client
// and organization. They capture this, and must not be called once the model is gone.
QuoteStockReads::Model AppModel::quoteStockModel()
{
    QuoteStockReads::Model model;
    model.mayStart = [this] {
        // Stricter than onScreen below: a pass also needs live data, a catalog that is not being
        // synced, a client and an organization.
        return panelVisible_ && quote_->isPresented() && !isDemo_ && !isSyncing() && hasCatalog() && client_ &&
               preferences_.organization;
    };
    model.onScreen = [this] { return panelVisible_ && quote_->isPresented(); };
    model.state = [this] { return quoteStockPassState(); };
    // The return type is spelled out because a lambda would otherwise deduce a value and copy the
    // lines on each call.
    model.lines = [this]() -> const std::vector<QuoteDraftLine>& { return quote_->lines(); };
    model.quoteItems = [this] { return stockCatalog().items(quote_->lines(), details_); };
    model.generation = [this] { return generation_; };
    model.client = [this] { return client_; };
    model.organizationID = [this] { return preferences_.organization ? preferences_.organization->id : std::string(); };
    model.merge = [this](const InventoryItem& item, InventoryItem answer, std::int64_t started) {
        mergeQuoteRead(item, std::move(answer), started);
    };
    model.recorded = [this] { bumpQuoteStockRevision(); };
    model.runningChanged = [this] { updateRefreshingQuoteStock(); };
    return model;
}

QuoteStockPassState AppModel::quoteStockPassState() const
{
    return QuoteStockPassState{stockCatalog(),           quote_->lines(), details_,
                               preferences_.basis,       clock_.now(),    readRecords_.quoteStockFailedAt(),
                               readRecords_.answeredBy()};
}

// Takes one answer into the details. The order matters: the answer is compared with what was
// known, offered to acceptDetail, recorded, and only then stored and announced.
void AppModel::mergeQuoteRead(const InventoryItem& item, InventoryItem answer, std::int64_t started)
{
    const std::string& key = item.id;
    const StockBasis basis = preferences_.basis;
    const auto detail = details_.find(key);
    const InventoryItem* listed = catalogItem(key);
    // The best known earlier version: the stored detail, else the catalog's entry, else the item
    // the read began with.
    const InventoryItem previous = detail != details_.end() ? detail->second : listed ? *listed : item;
    const bool lost = DetailMerge::lostFigure(answer, previous, basis);
    InventoryItem kept = quoteReadKept(answer, previous, basis);
    const std::set<StockBasis> answered = DetailMerge::answeredBases(answer);
    // A refused answer leaves the details, records and revisions untouched.
    if (!acceptDetail(kept, started, !lost, answered)) return;
    if (lost) {
        // An answer that lost a figure is noted for the bases it did answer, yet the read counts
        // as failed from its start time. What was kept is still stored below.
        readRecords_.noteAnswered(key, answered);
        readRecords_.quoteReadFailed(key, started);
    } else {
        readRecords_.readAnswered(key);
        readRecords_.noteAnsweredAt(key, answered, clock_.now());
    }
    // Worked out before kept is moved from two lines down. The catalog revision rises only when
    // fields shown in the list differ, while the quote stock revision rises for each accepted
    // answer.
    const bool listChanged = DetailMerge::listFieldsChanged(previous, kept);
    details_.insert_or_assign(key, kept);
    itemDirectory_->showSelected(key, std::move(kept));
    if (listChanged) setCatalogRevision(catalogRevision_ + 1);
    bumpQuoteStockRevision();
}

InventoryItem AppModel::quoteReadKept(const InventoryItem& answer, const InventoryItem& previous, StockBasis basis)
{
    // Starts from the answer with the earlier catalog fields, fills in the components only if the
    // answer has none, and last lets keepingStock settle the figures for the current basis.
    InventoryItem kept = answer.keepingCatalogFields(previous);
    if (!kept.components) kept.components = previous.components;
    return kept.keepingStock(&previous, basis);
}

// MARK: what the composer shows

QuoteLineStock AppModel::quoteStock(const QuoteDraftLine& line, const std::vector<QuoteDraftLine>& lines) const
{
    return quoteLineStock(stockCatalog(), line, lines, details_, preferences_.basis, quote_->selectedLocationID());
}

QuoteLineStockStatus AppModel::quoteStockStatus(const QuoteDraftLine& line, Date now) const
{
    const auto& lines = quote_->lines();
    return QuoteLineStockStatus(quoteStock(line, lines), stockCatalog().asOf(line, lines, details_, preferences_.basis),
                                QuoteLineStockStatus::mayHaveItem(line), catalogRead(), isSyncing(), now,
                                staleLimit(isDemo_));
}

std::vector<QuoteLineStockStatus> AppModel::quoteStockStatuses(Date now) const
{
    // Held in a local so that all lines are judged against the same location.
    const std::string location = quote_->selectedLocationID();
    return quoteStockStatusMap(QuoteStockStatusInputs{stockCatalog(), quote_->lines(), details_, preferences_.basis,
                                                      location, catalogRead(), isSyncing(), now, staleLimit(isDemo_)});
}

std::optional<QuoteStockHeader> AppModel::quoteStockHeader(Date now) const
{
    return quoteStockHeader(quoteStockStatuses(now), now);
}

std::optional<QuoteStockHeader> AppModel::quoteStockHeader(const std::vector<QuoteLineStockStatus>& statuses,
                                                           Date now) const
{
    // May come back empty, which is why the demo case tests the header before clearing its refresh
    // title.
    auto header = QuoteStockHeader::make(statuses, catalogRead(), isSyncing(), isRefreshingQuoteStock_,
                                         quoteStockRefreshFailed(), now);
    // Demo figures are never read again: nothing to refresh.
    if (header && isDemo_) header->refreshTitle.reset();
    return header;
}

bool AppModel::quoteStockRefreshFailed() const
{
    return QuoteStockPassPlan::refreshFailed(stockCatalog(), quote_->lines(), details_,
                                             readRecords_.quoteStockFailedAt(), readRecords_.quoteStockRefused());
}

void AppModel::refreshQuoteStockNow()
{
    // Without a read catalog the button starts a full sync instead of a forced pass over the
    // quote's lines.
    if (!catalogRead()) {
        sync();
        return;
    }
    refreshQuoteStock(true);
}

}  // namespace tarnel
