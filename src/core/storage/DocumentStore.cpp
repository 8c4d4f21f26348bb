/*
 * Keeps one JSON file per document kind, each holding the synced records of one organization and
 * region. The kind stands in the file name, in the snapshot and in each record, and load hands a
 * snapshot out only when all of them agree. Reading has a direct walk of the text and a full
 * decode through from_json, which must know the same keys that to_json writes. Clearing may cover
 * several files, so it remembers a failure instead of stopping at it.
 */
#include "core/storage/DocumentStore.h"

#include "core/common/StoredJson.h"
#include "core/documents/DocumentRecordReader.h"
#include "core/storage/SnapshotFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

void to_json(Json& json, const DocumentSnapshot& snapshot)
{
    json = Json{{"kind", rawValue(snapshot.kind)},
                {"organizationID", snapshot.organizationID},
                {"region", snapshot.region},
                {"records", snapshot.records},
                {"syncedAt", stored::dateJson(snapshot.syncedAt)}};
}

void from_json(const Json& json, DocumentSnapshot& snapshot)
{
    DocumentSnapshot read;
    read.kind = stored::enumeration<DocumentKind>(stored::required(json, "kind"), documentKindFromRaw);
    read.organizationID = stored::text(json, "organizationID");
    read.region = stored::required(json, "region").get<ZohoRegion>();
    read.records = stored::records<DocumentRecord>(stored::required(json, "records"), stored::decoded<DocumentRecord>);
    read.syncedAt = stored::date(json, "syncedAt");
    snapshot = std::move(read);
}

std::optional<DocumentSnapshot> DocumentStore::readDirect(std::string& text)
{
    namespace od = JsonReader::od;
    JsonReader::Parser parser;
    return parser.readObject(text, [](od::object& object) {
        JsonReader::Required<DocumentKind> kind;
        JsonReader::Required<std::string> organizationID;
        JsonReader::Required<ZohoRegion> region;
        JsonReader::Required<std::vector<DocumentRecord>> records;
        JsonReader::Required<Date> syncedAt;
        JsonReader::forEachMember(object, 1, [&](std::string_view key, od::value value) {
            if (key == "kind") return kind.set(JsonReader::enumeration<DocumentKind>(value, documentKindFromRaw)), true;
            if (key == "organizationID") return organizationID.set(JsonReader::ownedText(value)), true;
            if (key == "region") return region.set(JsonReader::enumeration<ZohoRegion>(value, zohoRegionFromRaw)), true;
            if (key == "records") {
                auto read = JsonReader::records<DocumentRecord>(value, 1, JsonReader::storedDocument);
                read.shrink_to_fit();
                return records.set(std::move(read)), true;
            }
            if (key == "syncedAt") return syncedAt.set(JsonReader::date(value)), true;
            return false;
        });
        return DocumentSnapshot{.kind = kind.take(),
                                .organizationID = organizationID.take(),
                                .region = region.take(),
                                .records = records.take(),
                                .syncedAt = syncedAt.take()};
    });
}

std::optional<DocumentSnapshot> DocumentStore::readFull(std::string_view text)
{
    return SnapshotFile::decodeText(text, stored::decoded<DocumentSnapshot>);
}

DocumentStore::DocumentStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::string DocumentStore::fileName(DocumentKind kind)
{
    // The same raw text is also stored under "kind", so changing it for a kind leaves that kind's
    // existing file under a name that is no longer looked up.
    return "documents-" + std::string(rawValue(kind)) + "-v1.json";
}

std::optional<DocumentSnapshot> DocumentStore::load(DocumentKind kind, const std::string& organizationID,
                                                    ZohoRegion region) const
{
    auto snapshot = SnapshotFile::loadOf(folder_ / fileName(kind), organizationID, region, readDirect,
                                         stored::decoded<DocumentSnapshot>);
    // loadOf is told only the organization and region, so the kind is checked here; a file put
    // under another kind's name yields nothing rather than the wrong directory.
    if (!snapshot || snapshot->kind != kind) return std::nullopt;
    // One record of another kind rejects the whole snapshot. An empty list passes, because all_of
    // is true for no elements, so a directory synced without documents still loads.
    const bool sameKind = std::all_of(snapshot->records.begin(), snapshot->records.end(),
                                      [kind](const DocumentRecord& record) { return record.kind == kind; });
    if (!sameKind) return std::nullopt;
    return snapshot;
}

void DocumentStore::save(const DocumentSnapshot& snapshot) const
{
    // The snapshot's own kind picks the file, so name and content agree. Its records must be of
    // that kind too, or load will refuse what was saved here.
    SnapshotFile::save(folder_ / fileName(snapshot.kind), Json(snapshot), "the documents");
}

void DocumentStore::clear(std::optional<DocumentKind> kind) const
{
    std::optional<std::filesystem::filesystem_error> first;
    for (const DocumentKind each : allDocumentKinds) {
        if (kind && *kind != each) continue;
        // A failed removal must not keep later files from being tried: if the first and third
        // removals fail, the others are still attempted, and the first error is the one thrown
        // after the loop.
        try {
            AtomicFile::removeIfPresent(folder_ / fileName(each));
        } catch (const std::filesystem::filesystem_error& failure) {
            if (!first) first = failure;
        }
    }
    if (first) throw *first;
}

}  // namespace tarnel
