#pragma once

#include "app/models/Blocking.h"
#include "core/catalog/LineItemCatalog.h"
#include "core/catalog/SearchIndex.h"
#include "core/common/Date.h"
#include "core/catalog/ZohoRegion.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tarnel {

struct CatalogSnapshot;

// A stored catalog's active items as a start lists them, indexed.
struct IndexedSnapshot {
    SharedInventoryItems items;
    SearchIndex index;
    LineItemCatalog lines;
    Date syncedAt;
};

// The stored catalog's read and index on the thread pool. The start begins one for the organization
// the defaults name while the keyring is still to answer, so that the read overlaps the windows'
// making; it is handed only to the read the sign-in then asks for, of the same organization and
// region, and dropped otherwise.
class StoredCatalogRead {
public:
    using Call = blocking::ThreadPoolCall<std::optional<IndexedSnapshot>>;

    explicit StoredCatalogRead(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Reads the organization's stored catalog ahead of the sign-in; replaces an earlier one.
    void readAhead(const std::string& organizationID, ZohoRegion region);
    // The read ahead when it is of this organization and region, else a new read.
    Call take(const std::string& organizationID, ZohoRegion region);
    // Forgets the read ahead: nothing asked for it, or what it was read for changed.
    void drop() { ahead_.reset(); }
    bool readsAhead() const { return ahead_.has_value(); }

    // The snapshot's active items, the ones a start lists, moved out of it.
    static SharedInventoryItems activeItems(CatalogSnapshot& snapshot);

private:
    Call start(const std::string& organizationID, ZohoRegion region) const;

    struct Ahead {
        std::string organizationID;
        ZohoRegion region;
        Call call;
    };
    std::filesystem::path folder_;
    std::optional<Ahead> ahead_;
};

}  // namespace tarnel
