#include "core/mcp/SavedCatalogCache.h"

#include "core/cabinetlist/CabinetList.h"

#include <sys/stat.h>

#include <utility>

namespace tarnel {

SavedCatalogCache::SavedCatalogCache(std::filesystem::path file, Loader load)
    : file_(std::move(file)), load_(std::move(load))
{
}

std::optional<SavedCatalogCache::FileState> SavedCatalogCache::stateOfFile() const
{
    struct stat status {};
    if (::stat(file_.c_str(), &status) != 0) return std::nullopt;
    return FileState{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                     static_cast<std::int64_t>(status.st_size), static_cast<std::int64_t>(status.st_mtim.tv_sec),
                     static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

std::optional<SavedCatalogCache::Saved> SavedCatalogCache::load(const std::string& organizationID, ZohoRegion region)
{
    // Looked at before reading: a file replaced while it is read is read again at the next call.
    const std::optional<FileState> state = stateOfFile();
    std::optional<Entry> stale;
    {
        const std::lock_guard lock(mutex_);
        if (state && last_ && last_->state == *state && last_->organizationID == organizationID &&
            last_->region == region) {
            return last_->saved;
        }
        // Let go of the old catalog before reading the new one, rather than hold both.
        stale = std::exchange(last_, std::nullopt);
    }
    stale.reset();
    std::optional<Saved> saved;
    if (std::optional<CatalogSnapshot> snapshot = load_(organizationID, region)) {
        auto active = std::make_shared<std::vector<InventoryItem>>();
        active->reserve(snapshot->items.size());  // items are large: move each once
        for (InventoryItem& item : snapshot->items) {
            if (item.isActive()) active->push_back(std::move(item));
        }
        SharedInventoryItems items = std::move(active);
        saved = Saved{items, snapshot->syncedAt, CabinetList::index(items)};
    }
    if (state) {
        const std::lock_guard lock(mutex_);
        last_ = Entry{*state, organizationID, region, saved};
    }
    return saved;
}

}  // namespace tarnel
