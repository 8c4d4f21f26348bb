#pragma once

#include "app/models/Generation.h"
#include "app/models/ModelTask.h"
#include "app/models/items/ItemReadGate.h"
#include "app/models/items/ItemReadRecords.h"
#include "core/catalog/InventoryItem.h"
#include "core/common/Clock.h"
#include "core/quote/QuoteDraftLine.h"
#include "core/quotestock/QuoteStockPassPlan.h"

// moc cannot read the coroutine library's concepts; it needs none of its types.
#ifndef Q_MOC_RUN
#include <QCoroTask>
#endif

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace tarnel {

class ZohoClient;

// The stock passes over the quote's items: one at a time, each read through the item read gate
// shared with the selected item's detail read, spaced on the model's clock. A routine pass reads a
// few of the oldest items in the background; a forced one reads every item in the foreground. Part
// of the application model, which it reaches only through `Model`.
class QuoteStockReads {
public:
    // What the passes may read and change of the application model.
    struct Model {
        // Everything but a running pass allows one: the panel and quote shown, a live catalog, a
        // Zoho client and an organization.
        std::function<bool()> mayStart;
        // The panel is shown and the quote presented.
        std::function<bool()> onScreen;
        std::function<QuoteStockPassState()> state;
        std::function<const std::vector<QuoteDraftLine>&()> lines;
        // The items the quote's lines depend on now.
        std::function<std::vector<InventoryItem>()> quoteItems;
        std::function<Generation()> generation;
        std::function<std::shared_ptr<ZohoClient>()> client;
        std::function<std::string()> organizationID;
        // Takes an answer of read `started` in.
        std::function<void(const InventoryItem& item, InventoryItem answer, std::int64_t started)> merge;
        // A failure or refusal was recorded.
        std::function<void()> recorded;
        // A pass started or ended.
        std::function<void()> runningChanged;
    };

    QuoteStockReads(Model model, ItemReadGate& gate, ItemReadRecords& records, Clock& clock, double pause);
    ~QuoteStockReads() { *alive_ = false; }
    QuoteStockReads(const QuoteStockReads&) = delete;
    QuoteStockReads& operator=(const QuoteStockReads&) = delete;

    // A routine or forced pass, unless one runs; a running pass whose item left the quote starts again.
    void refresh(bool force);
    // Replaces the running pass by one that carries its budget and hold on.
    void restart(bool force);
    void cancel();
    bool running() const { return task_.has_value(); }
    // The running pass is about to read `key` and has not sent its request.
    bool aboutToRead(const std::string& key) const;

    // The composer's line section came on screen or left it; while on screen, a change of the
    // lines' items or order asks for a routine pass.
    void linesAppeared();
    void linesLeftScreen();
    void linesChanged();

private:
    struct Pass {
        explicit Pass(QuoteStockPassPlan start) : plan(start) {}
        QuoteStockPassPlan plan;
        std::optional<std::string> reading;
        std::int64_t started = 0;
        std::shared_ptr<RequestHandoff> handoff;
    };

    void start(const QuoteStockPassPlan& plan);
    bool wanted(const Pass& pass, const std::string& key) const;
    QCoro::Task<> run(std::vector<InventoryItem> list, std::shared_ptr<Pass> pass, Generation generation,
                      std::shared_ptr<ZohoClient> client, std::string organizationID, std::stop_token stop);

    Model model_;
    ItemReadGate* gate_;
    ItemReadRecords* records_;
    Clock* clock_;
    double pause_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::optional<ModelTask> task_;
    std::shared_ptr<Pass> pass_ = std::make_shared<Pass>(QuoteStockPassPlan(false, 0));
    bool linesOnScreen_ = false;
    std::vector<std::string> lineIDs_;
};

}  // namespace tarnel
