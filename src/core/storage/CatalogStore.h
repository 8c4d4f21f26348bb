#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/catalog/ZohoRegion.h"
#include "core/common/Date.h"
#include "core/common/Json.h"
#include "core/storage/AppStorageIdentity.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// The last synced catalog of one organization in one region.
struct CatalogSnapshot {
    std::string organizationID;
    ZohoRegion region = ZohoRegion::us;
    std::vector<InventoryItem> items;
    Date syncedAt;
    bool includesComposite = false;  // whether that sync asked for composite items too
};

void to_json(Json& json, const CatalogSnapshot& snapshot);
void from_json(const Json& json, CatalogSnapshot& snapshot);

// "catalog-v1.json" in the storage folder. No state and no cache: every call reads or writes the file.
class CatalogStore {
public:
    static constexpr std::string_view fileName = "catalog-v1.json";

    explicit CatalogStore(std::filesystem::path folder = AppStorageIdentity::storageFolder());

    // The snapshot of exactly that organization and region; nothing for any problem. Never fails.
    std::optional<CatalogSnapshot> load(const std::string& organizationID, ZohoRegion region) const;
    // Throws TarnelError with a sentence (no path); a failed save leaves the previous file in place.
    void save(const CatalogSnapshot& snapshot) const;
    // Removes the file; no file is no error.
    void clear() const;

    // The two readers `load` uses, each alone: straight from the text into items (nothing for any
    // text it leaves to the other), and the full parse then decode. Both give the same snapshot.
    static std::optional<CatalogSnapshot> readDirect(std::string& text);
    static std::optional<CatalogSnapshot> readFull(std::string_view text);

private:
    std::filesystem::path file_;
};

}  // namespace tarnel
