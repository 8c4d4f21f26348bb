/*
 * Keeps one synced catalog as a JSON file and reads it back along two paths. Loading hands
 * SnapshotFile a direct reader, which walks the text and builds items without a full JSON tree in
 * between, and the decode through from_json as the other way. The key names therefore stand in
 * three places, to_json, from_json and readDirect, and a member added or renamed must change in
 * all three or the two readers stop agreeing.
 */
#include "core/storage/CatalogStore.h"

#include "core/catalog/InventoryItemReader.h"
#include "core/catalog/SearchIndex.h"
#include "core/common/StoredJson.h"
#include "core/storage/AtomicFile.h"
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
    // Decoded into a local first, so a key that fails to decode throws before the caller's
    // snapshot is touched.
    CatalogSnapshot read;
    read.organizationID = stored::text(json, "organizationID");
    read.region = stored::required(json, "region").get<ZohoRegion>();
    read.items = stored::records<InventoryItem>(stored::required(json, "items"), stored::decoded<InventoryItem>);
    read.syncedAt = stored::date(json, "syncedAt");
    read.includesComposite = stored::boolean(json, "includesComposite");
    snapshot = std::move(read);
}

// A stored file's text is read with the parser's padding to spare, so it is not copied again.
static_assert(AtomicFile::readPadding >= simdjson::SIMDJSON_PADDING);

// In the file's order (see JsonReader.h).
std::optional<CatalogSnapshot> CatalogStore::readDirect(std::string& text)
{
    namespace od = JsonReader::od;
    JsonReader::Parser parser;
    return parser.readObject(text, [](od::object& object) {
        // Members are gathered as the walk meets them and taken out only after it ends, since the
        // snapshot is built in one go from all five.
        JsonReader::Required<std::string> organizationID;
        JsonReader::Required<ZohoRegion> region;
        JsonReader::Required<std::vector<InventoryItem>> items;
        JsonReader::Required<Date> syncedAt;
        JsonReader::Required<bool> includesComposite;
        JsonReader::forEachMember(object, 1, [&](std::string_view key, od::value value) {
            // Each matching branch uses the comma operator to store the value and then return
            // true; the false at the end tells the walk that the key is not one of the snapshot's.
            // The ID is taken as owned text because the snapshot outlives the parser.
            if (key == "organizationID") return organizationID.set(JsonReader::ownedText(value)), true;
            if (key == "region") return region.set(JsonReader::enumeration<ZohoRegion>(value, zohoRegionFromRaw)), true;
            if (key == "items") {
                auto read = JsonReader::records<InventoryItem>(value, 1, JsonReader::storedItem);
                read.shrink_to_fit();  // held for as long as the catalog is shown
                return items.set(std::move(read)), true;
            }
            if (key == "syncedAt") return syncedAt.set(JsonReader::date(value)), true;
            if (key == "includesComposite") return includesComposite.set(JsonReader::boolean(value)), true;
            return false;
        });
        return CatalogSnapshot{.organizationID = organizationID.take(),
                               .region = region.take(),
                               .items = items.take(),
                               .syncedAt = syncedAt.take(),
                               .includesComposite = includesComposite.take()};
    });
}

std::optional<CatalogSnapshot> CatalogStore::readFull(std::string_view text)
{
    return SnapshotFile::decodeText(text, stored::decoded<CatalogSnapshot>);
}

CatalogStore::CatalogStore(std::filesystem::path folder) : file_(std::move(folder) / fileName) {}

std::optional<CatalogSnapshot> CatalogStore::load(const std::string& organizationID, ZohoRegion region) const
{
    return SnapshotFile::loadOf(file_, organizationID, region, readDirect, stored::decoded<CatalogSnapshot>);
}

void CatalogStore::save(const CatalogSnapshot& snapshot) const
{
    // Saved in the search's order, so the next start indexes the catalog without sorting it.
    Json json(CatalogSnapshot{.organizationID = snapshot.organizationID,
                              .region = snapshot.region,
                              .items = {},
                              .syncedAt = snapshot.syncedAt,
                              .includesComposite = snapshot.includesComposite});
    // The other members went through to_json with an empty list, so the item vector is not copied
    // as a whole and "items" is already an array to append to.
    Json& items = json["items"];
    // Only the file is reordered, not the caller's snapshot: if keyOrder gives 2, 0, 1, the file
    // holds items[2], items[0], items[1].
    for (const std::uint32_t position : SearchIndex::keyOrder(snapshot.items))
        items.push_back(snapshot.items[position]);
    SnapshotFile::save(file_, json, "the catalog");
}

void CatalogStore::clear() const { AtomicFile::removeIfPresent(file_); }

}  // namespace tarnel
