#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/catalog/ZohoRegion.h"
#include "core/common/Date.h"
#include "core/storage/CatalogStore.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace tarnel {

namespace cabinetlist {
class Catalog;
}

// The saved catalog's active items as the quoting tools last read them, with the list engine's
// index of them. Every tool call answers from what is saved, so each looks at the file first and
// reads it again when it is another file or has changed (device, inode, size or modification time).
class SavedCatalogCache {
public:
    using Loader = std::function<std::optional<CatalogSnapshot>(const std::string&, ZohoRegion)>;

    struct Saved {
        SharedInventoryItems items;  // the active ones, in the saved order
        Date syncedAt;
        std::shared_ptr<const cabinetlist::Catalog> list;
    };

    // `load` reads the snapshot kept in `file`.
    SavedCatalogCache(std::filesystem::path file, Loader load);

    // The snapshot of that organization and region, or nothing.
    std::optional<Saved> load(const std::string& organizationID, ZohoRegion region);

private:
    struct FileState {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t seconds = 0;
        std::int64_t nanoseconds = 0;

        bool operator==(const FileState&) const = default;
    };
    struct Entry {
        FileState state;
        std::string organizationID;
        ZohoRegion region = ZohoRegion::us;
        std::optional<Saved> saved;
    };

    std::optional<FileState> stateOfFile() const;

    std::filesystem::path file_;
    Loader load_;
    std::mutex mutex_;
    std::optional<Entry> last_;
};

}  // namespace tarnel
