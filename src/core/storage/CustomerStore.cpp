#include "core/storage/CustomerStore.h"

#include "core/common/StoredJson.h"
#include "core/storage/SnapshotFile.h"

#include <nlohmann/json.hpp>

namespace tarnel {

void to_json(Json& json, const CustomerSnapshot& snapshot)
{
    json = Json{{"organizationID", snapshot.organizationID},
                {"region", snapshot.region},
                {"customers", snapshot.customers},
                {"syncedAt", stored::dateJson(snapshot.syncedAt)}};
}

void from_json(const Json& json, CustomerSnapshot& snapshot)
{
    CustomerSnapshot read;
    read.organizationID = stored::text(json, "organizationID");
    read.region = stored::required(json, "region").get<ZohoRegion>();
    read.customers = stored::records<Customer>(stored::required(json, "customers"), stored::decoded<Customer>);
    read.syncedAt = stored::date(json, "syncedAt");
    snapshot = std::move(read);
}

CustomerStore::CustomerStore(std::filesystem::path folder) : file_(std::move(folder) / fileName) {}

std::optional<CustomerSnapshot> CustomerStore::load(const std::string& organizationID, ZohoRegion region) const
{
    return SnapshotFile::loadOf(file_, organizationID, region, stored::decoded<CustomerSnapshot>);
}

void CustomerStore::save(const CustomerSnapshot& snapshot) const
{
    SnapshotFile::save(file_, Json(snapshot), "the customers");
}

void CustomerStore::clear() const { AtomicFile::removeIfPresent(file_); }

}  // namespace tarnel
