#pragma once

#include "app/models/Generation.h"
#include "app/models/ModelTask.h"
#include "core/catalog/InventoryItem.h"
#include "core/catalog/Organization.h"
#include "core/catalog/ZohoRegion.h"
#include "core/common/Clock.h"

#include <QObject>

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace tarnel {

class ZohoClient;

// What a catalog sync asks Zoho for.
struct ItemCatalogRequest {
    std::shared_ptr<ZohoClient> client;
    Organization organization;
    ZohoRegion region = ZohoRegion::us;
    bool includeComposite = false;
};

// Takes in the catalog a sync brought: the index, the stored copy and the selection's detail. A
// throw is the sync's failure.
class ItemCatalogTaker {
public:
    virtual void takeSyncedCatalog(const ItemCatalogRequest& request, std::vector<InventoryItem> items) = 0;

protected:
    ~ItemCatalogTaker() = default;
};

// The items mode's catalog sync: one run at a time, the notice of its failure and when it was
// last tried. A reset stops the run and drops its answer.
class ItemCatalogSync : public QObject {
    Q_OBJECT

public:
    // A sync starts on its own when the last one is older than this and the last attempt older
    // than `attemptSeconds`.
    static constexpr double ageSeconds = 1800;
    static constexpr double attemptSeconds = 60;

    ItemCatalogSync(ItemCatalogTaker& taker, Clock& clock, QObject* parent = nullptr);
    ~ItemCatalogSync() override;

    bool isSyncing() const { return syncing_; }
    const std::optional<std::string>& notice() const { return notice_; }
    Date lastAttempt() const { return lastAttempt_; }
    Generation generation() const { return generation_; }
    // The catalog read at `lastSync` is old enough, and the last attempt too.
    bool due(const std::optional<Date>& lastSync) const;

    // Starts a run unless one is running.
    void start(ItemCatalogRequest request);
    void reset();

Q_SIGNALS:
    void syncingChanged();
    void noticeChanged();

private:
    QCoro::Task<> run(ItemCatalogRequest request, std::stop_token stop);
    void setSyncing(bool syncing);
    void setNotice(std::optional<std::string> notice);

    ItemCatalogTaker& taker_;
    Clock& clock_;
    bool syncing_ = false;
    std::optional<std::string> notice_;
    Date lastAttempt_ = Date::fromReferenceSeconds(-63'113'904'000.0);
    Generation generation_ = Generation::fresh();
    std::optional<ModelTask> task_;
};

}  // namespace tarnel
