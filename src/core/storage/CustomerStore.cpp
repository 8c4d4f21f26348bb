/*
 * Stores the synced customers as one JSON file and loads them again, by a direct walk of the text
 * or by a full parse and from_json. The file name does not depend on the organization, so saving a
 * second organization's customers replaces the first's, and a later load for the first finds
 * nothing. Both ways of reading must know the same keys that to_json writes.
 */
#include "core/storage/CustomerStore.h"

#include "core/common/StoredJson.h"
#include "core/customers/CustomerReader.h"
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
    // The target is assigned only after the last key has decoded, so a throw on the way leaves it
    // as it was.
    CustomerSnapshot read;
    read.organizationID = stored::text(json, "organizationID");
    read.region = stored::required(json, "region").get<ZohoRegion>();
    read.customers = stored::records<Customer>(stored::required(json, "customers"), stored::decoded<Customer>);
    read.syncedAt = stored::date(json, "syncedAt");
    snapshot = std::move(read);
}

std::optional<CustomerSnapshot> CustomerStore::readDirect(std::string& text)
{
    namespace od = JsonReader::od;
    JsonReader::Parser parser;
    return parser.readObject(text, [](od::object& object) {
        JsonReader::Required<std::string> organizationID;
        JsonReader::Required<ZohoRegion> region;
        JsonReader::Required<std::vector<Customer>> customers;
        JsonReader::Required<Date> syncedAt;
        JsonReader::forEachMember(object, 1, [&](std::string_view key, od::value value) {
            if (key == "organizationID") return organizationID.set(JsonReader::ownedText(value)), true;
            if (key == "region") return region.set(JsonReader::enumeration<ZohoRegion>(value, zohoRegionFromRaw)), true;
            if (key == "customers") {
                auto read = JsonReader::records<Customer>(value, 1, JsonReader::storedCustomer);
                // The vector lives as long as its snapshot, so spare capacity left from growing is
                // given back; the call is a request that the library may decline.
                read.shrink_to_fit();
                return customers.set(std::move(read)), true;
            }
            if (key == "syncedAt") return syncedAt.set(JsonReader::date(value)), true;
            return false;
        });
        return CustomerSnapshot{.organizationID = organizationID.take(),
                                .region = region.take(),
                                .customers = customers.take(),
                                .syncedAt = syncedAt.take()};
    });
}

std::optional<CustomerSnapshot> CustomerStore::readFull(std::string_view text)
{
    return SnapshotFile::decodeText(text, stored::decoded<CustomerSnapshot>);
}

CustomerStore::CustomerStore(std::filesystem::path folder) : file_(std::move(folder) / fileName) {}

std::optional<CustomerSnapshot> CustomerStore::load(const std::string& organizationID, ZohoRegion region) const
{
    return SnapshotFile::loadOf(file_, organizationID, region, readDirect, stored::decoded<CustomerSnapshot>);
}

void CustomerStore::save(const CustomerSnapshot& snapshot) const
{
    // The customers are written in the order given, without the sorting that the catalog gets, and
    // the whole snapshot is converted before the file is touched.
    SnapshotFile::save(file_, Json(snapshot), "the customers");
}

void CustomerStore::clear() const { AtomicFile::removeIfPresent(file_); }

}  // namespace tarnel
