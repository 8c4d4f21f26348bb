#pragma once

#include "app/models/Generation.h"
#include "app/models/ModelTask.h"
#include "app/models/items/ItemReadGate.h"
#include "app/models/items/ItemReadRecords.h"
#include "app/models/quote/QuoteStockReads.h"
#include "core/catalog/InventoryItem.h"
#include "core/catalog/Organization.h"
#include "core/catalog/QuoteStockCatalog.h"
#include "core/common/Clock.h"
#include "core/quote/QuoteLineStock.h"
#include "core/quotestock/QuoteLineStockStatus.h"
#include "core/quotestock/QuoteStockHeader.h"
#include "core/quotestock/QuoteStockPassPlan.h"
#include "core/quotestock/QuoteStockStatusKeeper.h"
#include "core/storage/Preferences.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnel {

class ItemDirectory;
class QuoteModel;
class RequestHandoff;
class ZohoClient;

// What the item catalog reads of the model that holds the connection, the synced catalog and the
// quote, and the one change it reports back.
class ItemCatalogHost {
public:
    virtual bool catalogDemo() const = 0;
    virtual const std::shared_ptr<ZohoClient>& catalogClient() const = 0;
    virtual const Preferences& catalogPreferences() const = 0;
    // Renewed by every reset of work: answers of an older one are dropped.
    virtual Generation catalogGeneration() const = 0;
    virtual bool catalogPanelVisible() const = 0;
    virtual bool catalogSyncing() const = 0;
    virtual bool catalogHasItems() const = 0;
    virtual bool catalogWasRead() const = 0;
    virtual const QuoteStockCatalog& catalogStock() const = 0;
    // The synced catalog's entry of `id`; none when the catalog lacks it.
    virtual const InventoryItem* catalogListed(const std::string& id) const = 0;
    virtual std::optional<InventoryItem> catalogLineItem(const QuoteDraftLine& line) const = 0;
    virtual QuoteModel& catalogQuote() const = 0;
    // A read changed a field the lists show.
    virtual void catalogListFieldsChanged() = 0;

protected:
    ~ItemCatalogHost() = default;
};

// The live reads over the synced catalog: the selected item's detail read with its counterpart and
// component reads, the quote's stock passes, and the bookkeeping they share (the item read gate,
// the read records, the turns that went past a sent read and the details read so far). Lives on
// the GUI thread; its coroutines drop answers of an older `generation` of the host.
class ItemCatalog : public QObject {
    Q_OBJECT

public:
    static constexpr const char* earlierReadMessage =
        "An earlier read of this item hasn't finished. Refresh again in a moment.";

    // The waits of the reads, in seconds; tests shorten them.
    struct Timing {
        double detailPause = 0.25;
        double patience = 1.0;
        double joinWait = 3.0;
        double componentWait = 3.0;
        // Spacing of the quote stock pass's reads.
        double quoteStockPause = QuoteStockPassPlan::pauseBeforeRead;
    };

    // The identity of a detail read's waits: the item's own turn and its counterpart's.
    struct ItemsTurns {
        std::vector<std::pair<std::string, ItemReadGate::TurnPtr>> held;
        std::map<std::string, InventoryItem> read;
    };
    struct WentPast {
        std::string id;
        std::int64_t since = 0;
        Generation version;
        std::int64_t closest = 0;
    };

    ItemCatalog(ItemCatalogHost& host, ItemDirectory& directory, Clock& clock, Timing timing,
                QObject* parent = nullptr);
    ~ItemCatalog() override;

    bool isRefreshing() const { return isRefreshing_; }
    bool isRefreshingQuoteStock() const { return isRefreshingQuoteStock_; }
    int quoteStockRevision() const { return quoteStockRevision_; }
    const std::optional<std::string>& detailError() const { return detailError_; }
    const InventoryItemDetails& details() const { return details_; }
    InventoryItemDetails& details() { return details_; }
    const ItemReadRecords& readRecords() const { return readRecords_; }
    ItemReadRecords& readRecords() { return readRecords_; }
    ItemReadGate& itemReads() { return itemReads_; }
    std::int64_t panelCloses() const { return panelCloses_; }
    // The panel closed: turns taken before it no longer count a missed read.
    void panelClosed() { ++panelCloses_; }

    void setRefreshing(bool refreshing);
    void setDetailError(std::optional<std::string> error);

    // The selected item's detail read.
    void refreshDetail(const InventoryItem& item, bool force);
    void cancelDetail();

    // The quote lines' stock.
    void refreshQuoteStock(bool force);
    void cancelQuoteStockRefresh();
    void quoteLinesAppeared();
    void quoteStockLeftScreen();
    void quoteLinesChanged();
    QuoteLineStock quoteStock(const QuoteDraftLine& line, const std::vector<QuoteDraftLine>& lines) const;
    // `quoteStock` of every line among `lines`, in line order, from one pass.
    std::vector<QuoteLineStock> quoteStocks(const std::vector<QuoteDraftLine>& lines) const;
    QuoteLineStockStatus quoteStockStatus(const QuoteDraftLine& line, Date now) const;
    std::vector<QuoteLineStockStatus> quoteStockStatuses(Date now) const;
    // The same kept in `keeper`: worked out anew, or, after an edit that moved no line's item and
    // no catalog figure (`itemsKept`), only where a figure could differ.
    const std::vector<QuoteLineStockStatus>& quoteStockStatuses(Date now, QuoteStockStatusKeeper& keeper,
                                                                bool itemsKept) const;
    std::optional<QuoteStockHeader> quoteStockHeader(const std::vector<QuoteLineStockStatus>& statuses, Date now) const;
    bool quoteStockRefreshFailed() const;
    // The answer of a quote read as it is kept: the catalog fields, components and other bases'
    // stock that the answer lacks come from `previous`.
    static InventoryItem quoteReadKept(const InventoryItem& answer, const InventoryItem& previous, StockBasis basis);

    // Empties every record of item reads and answers, and stops the quote-stock pass.
    void forgetReadRecords();

    // The read records in the shown stock basis (shared with the quote lines' stock reads).
    bool acceptDetail(const InventoryItem& item, std::int64_t startedAt, bool complete,
                      const std::set<StockBasis>& answering);
    bool answeredSince(const std::string& key, std::int64_t number) const;
    bool itemsRecent(const std::string& key) const;

Q_SIGNALS:
    void refreshingChanged();
    void quoteStockChanged();
    void detailErrorChanged();

private:
    // What a draw of the lines' statuses reads; `location` must outlive it.
    QuoteStockStatusInputs quoteStockStatusInputs(Date now, std::string_view location) const;
    void setRefreshingQuoteStock(bool refreshing);
    void bumpQuoteStockRevision();
    // What the quote stock passes may read and change of the catalog.
    QuoteStockReads::Model quoteStockModel();
    QuoteStockPassState quoteStockPassState() const;
    void mergeQuoteRead(const InventoryItem& item, InventoryItem answer, std::int64_t started);
    bool takeoverRefreshing() const;
    void updateRefreshingQuoteStock();
    bool readWanted(const std::string& key, bool force, const std::optional<std::int64_t>& joined) const;
    // What a detail read found, for the item and its unassembled counterpart.
    struct DetailRead {
        explicit DetailRead(Date now) : answeredAt(now), counterpartAnsweredAt(now) {}
        std::optional<InventoryItem> answer;
        std::int64_t readNumber = 0;
        Date answeredAt;
        std::optional<InventoryItem> counterpartAnswer;
        std::int64_t counterpartNumber = 0;
        Date counterpartAnsweredAt;
        bool counterpartComplete = true;
        bool counterpartMissing = false;
        std::set<StockBasis> counterpartBases{allStockBases.begin(), allStockBases.end()};
        std::optional<std::string> counterpartError;
    };
    void applyDetail(const InventoryItem& item, Generation generation, const DetailRead& found);
    QCoro::Task<> readDetail(InventoryItem item, bool force, std::shared_ptr<ZohoClient> client,
                             Organization organization, Generation generation, std::stop_token stop);
    struct ItemsTurn {
        ItemReadGate::TurnPtr turn;
        std::optional<std::int64_t> joined;
    };
    QCoro::Task<ItemsTurn> itemsTurn(std::string key, std::stop_token stop);
    void endItemsTurn(const std::string& key, const ItemReadGate::TurnPtr& turn, bool cancelled);
    std::optional<InventoryItem> joinedAnswer(const std::string& key, const std::optional<std::int64_t>& joined) const;
    void answerTakenOverRead(const InventoryItem& answer, std::int64_t startedAt, Generation version);
    // A component's read under the detail read's turns: answered from what that read holds, or
    // read under a turn of its own, taken and ended on the GUI thread around the read itself,
    // which the Zoho client makes on its thread.
    struct ComponentTurn {
        std::optional<InventoryItem> answer;
        ItemReadGate::TurnPtr turn;
        bool wentPast = false;
        std::int64_t number = 0;
        Generation version;
    };
    QCoro::Task<> takeComponentTurn(InventoryItem component, std::shared_ptr<ItemsTurns> turns, std::stop_token stop,
                                    std::shared_ptr<std::promise<ComponentTurn>> taken);
    std::function<InventoryItem(const InventoryItem&,
                                const std::function<InventoryItem(std::shared_ptr<RequestHandoff>)>&)>
    componentHook(std::shared_ptr<ItemsTurns> turns, std::stop_token stop);

    ItemCatalogHost& host_;
    ItemDirectory& directory_;
    Clock& clock_;
    Timing timing_;
    bool isRefreshing_ = false;
    bool isRefreshingQuoteStock_ = false;
    int quoteStockRevision_ = 0;
    std::optional<std::string> detailError_;
    InventoryItemDetails details_;
    std::optional<ModelTask> detailTask_;
    // The turns the detail read's component reads take on this thread.
    ModelTasks componentTurns_;
    ItemReadRecords readRecords_{clock_};
    ItemReadGate itemReads_{clock_};
    std::unique_ptr<QuoteStockReads> quoteStockReads_;
    std::map<const ItemReadGate::Turn*, WentPast> itemsWentPast_;
    std::int64_t panelCloses_ = 0;
};

}  // namespace tarnel
