#include "core/storage/CatalogStore.h"

#include "core/common/StoredJson.h"
#include "core/storage/SnapshotFile.h"

#include <nlohmann/json.hpp>

namespace tarnel {

void to_json(Json& json, const CatalogSnapshot& snapshot)
{
    json = Json{{"organizationID", snapshot.organizationID},
                {"region", snapshot.region},
                {"items", snapshot.items},
                {"syncedAt", stored::dateJson(snapshot.syncedAt)},
                {"includesComposite", snapshot.includesComposite}};
}

void from_json(const Json& json, CatalogSnapshot& snapshot)
{
    CatalogSnapshot read;
    read.organizationID = stored::text(json, "organizationID");
    read.region = stored::required(json, "region").get<ZohoRegion>();
    read.items = stored::records<InventoryItem>(stored::required(json, "items"), stored::decoded<InventoryItem>);
    read.syncedAt = stored::date(json, "syncedAt");
    read.includesComposite = stored::boolean(json, "includesComposite");
    snapshot = std::move(read);
}

CatalogStore::CatalogStore(std::filesystem::path folder) : file_(std::move(folder) / fileName) {}

std::optional<CatalogSnapshot> CatalogStore::load(const std::string& organizationID, ZohoRegion region) const
{
    return SnapshotFile::loadOf(file_, organizationID, region, stored::decoded<CatalogSnapshot>);
}

void CatalogStore::save(const CatalogSnapshot& snapshot) const
{
    SnapshotFile::save(file_, Json(snapshot), "the catalog");
}

void CatalogStore::clear() const { AtomicFile::removeIfPresent(file_); }

}  // namespace tarnel
