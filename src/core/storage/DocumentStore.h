#pragma once

#include "core/catalog/ZohoRegion.h"
#include "core/common/Date.h"
#include "core/common/Json.h"
#include "core/documents/DocumentKind.h"
#include "core/documents/DocumentRecord.h"
#include "core/storage/AppStorageIdentity.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// The last synced directory of one document kind, for one organization in one region.
struct DocumentSnapshot {
    DocumentKind kind = DocumentKind::quotes;
    std::string organizationID;
    ZohoRegion region = ZohoRegion::us;
    std::vector<DocumentRecord> records;
    Date syncedAt;
};

void to_json(Json& json, const DocumentSnapshot& snapshot);
void from_json(const Json& json, DocumentSnapshot& snapshot);

// One file per kind in the storage folder: "documents-" + the kind's raw text + "-v1.json".
class DocumentStore {
public:
    explicit DocumentStore(std::filesystem::path folder = AppStorageIdentity::storageFolder());

    static std::string fileName(DocumentKind kind);

    // The snapshot of exactly that kind, organization and region, every record of that kind too;
    // nothing for any problem. Never fails.
    std::optional<DocumentSnapshot> load(DocumentKind kind, const std::string& organizationID, ZohoRegion region) const;
    // Writes the file of the snapshot's kind. Throws TarnelError with a sentence (no path).
    void save(const DocumentSnapshot& snapshot) const;

    // The two readers `load` uses, each alone: straight from the text into records (nothing for
    // any text it leaves to the other), and the full parse then decode. Both give the same snapshot.
    static std::optional<DocumentSnapshot> readDirect(std::string& text);
    static std::optional<DocumentSnapshot> readFull(std::string_view text);
    // Removes the file of one kind, or of every kind in order when none is given; goes on after a
    // failure and throws the first one afterwards.
    void clear(std::optional<DocumentKind> kind = std::nullopt) const;

private:
    std::filesystem::path folder_;
};

}  // namespace tarnel
