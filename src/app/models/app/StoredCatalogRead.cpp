/*
 * Loads an organization's stored catalog and indexes its active items in one thread pool job. A
 * job begun by readAhead waits in ahead_ until take hands it over, once, to a caller asking for
 * the same organization and region.
 */
#include "app/models/app/StoredCatalogRead.h"

#include "core/storage/CatalogStore.h"

#include <utility>
#include <vector>

namespace tarnel {

SharedInventoryItems StoredCatalogRead::activeItems(CatalogSnapshot& snapshot)
{
    std::vector<InventoryItem> active;
    active.reserve(snapshot.items.size());
    for (InventoryItem& item : snapshot.items) {
        if (item.isActive()) active.push_back(std::move(item));
    }
    // The items were moved, so the snapshot's own list must not be read after this; its syncedAt
    // still can be.
    return std::make_shared<const std::vector<InventoryItem>>(std::move(active));
}

void StoredCatalogRead::readAhead(const std::string& organizationID, ZohoRegion region)
{
    ahead_.emplace(Ahead{organizationID, region, start(organizationID, region)});
}

StoredCatalogRead::Call StoredCatalogRead::take(const std::string& organizationID, ZohoRegion region)
{
    // The slot is emptied before the comparison, so a second take starts a new read.
    std::optional<Ahead> ahead = std::exchange(ahead_, std::nullopt);
    if (ahead && ahead->organizationID == organizationID && ahead->region == region) return std::move(ahead->call);
    return start(organizationID, region);
}

StoredCatalogRead::Call StoredCatalogRead::start(const std::string& organizationID, ZohoRegion region) const
{
    // Indexed in the same job: the index need not wait for the views to be made.
    return startOnThreadPool([folder = folder_, organizationID, region] {
        std::optional<IndexedSnapshot> indexed;
        // No snapshot loaded gives an empty result, not an empty catalog.
        if (auto snapshot = CatalogStore(folder).load(organizationID, region)) {
            SharedInventoryItems items = activeItems(*snapshot);
            indexed = IndexedSnapshot{items, SearchIndex(items), LineItemCatalog(items), snapshot->syncedAt};
        }
        return indexed;
    });
}

}  // namespace tarnel
