/*
 * Keeps one snapshot of a quote's reference lists in a single JSON file. Saving runs the snapshot
 * through to_json and hands the result to SnapshotFile; loading goes the other way through
 * from_json and then checks whose snapshot it is. The file holds one organization and region at a
 * time, so saving another pair's snapshot replaces the former.
 */
#include "core/storage/QuoteReferenceStore.h"

#include "core/common/StoredJson.h"
#include "core/storage/SnapshotFile.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

template <class Record>
std::vector<Record> list(const Json& json, std::string_view key)
{
    return stored::records<Record>(stored::required(json, key), stored::decoded<Record>);
}

}  // namespace

void to_json(Json& json, const QuoteReferenceSnapshot& snapshot)
{
    json = Json{{"organizationID", snapshot.organizationID},
                {"region", snapshot.region},
                {"customers", snapshot.customers},
                {"items", snapshot.items},
                {"taxes", snapshot.taxes},
                {"taxExemptions", snapshot.taxExemptions},
                {"locations", snapshot.locations},
                {"syncedAt", stored::dateJson(snapshot.syncedAt)}};
    if (snapshot.priceLists) json["priceLists"] = *snapshot.priceLists;
}

void from_json(const Json& json, QuoteReferenceSnapshot& snapshot)
{
    // Read into a local first, so a member that throws halfway leaves the caller's snapshot
    // untouched.
    QuoteReferenceSnapshot read;
    read.organizationID = stored::text(json, "organizationID");
    read.region = stored::required(json, "region").get<ZohoRegion>();
    read.customers = list<BooksQuoteCustomer>(json, "customers");
    read.items = list<BooksQuoteItem>(json, "items");
    read.taxes = list<BooksTax>(json, "taxes");
    read.taxExemptions = list<BooksTaxExemption>(json, "taxExemptions");
    read.locations = list<BooksLocation>(json, "locations");
    read.syncedAt = stored::date(json, "syncedAt");
    // The key is tested before the list is read, so a missing one leaves priceLists without a
    // value, while [] gives an empty list; to_json keeps the same difference by leaving the key
    // out.
    if (stored::optional(json, "priceLists") != nullptr) read.priceLists = list<BooksPriceList>(json, "priceLists");
    snapshot = std::move(read);
}

QuoteReferenceStore::QuoteReferenceStore(std::filesystem::path folder) : file_(std::move(folder) / fileName) {}

std::optional<QuoteReferenceSnapshot> QuoteReferenceStore::load(const std::string& organizationID,
                                                                ZohoRegion region) const
{
    // A throw from from_json ends in loadOf as nothing, as does a snapshot of another organization
    // or region.
    return SnapshotFile::loadOf(file_, organizationID, region, stored::decoded<QuoteReferenceSnapshot>);
}

void QuoteReferenceStore::save(const QuoteReferenceSnapshot& snapshot) const
{
    SnapshotFile::save(file_, Json(snapshot), "the quote's references");
}

void QuoteReferenceStore::clear() const { AtomicFile::removeIfPresent(file_); }

}  // namespace tarnel
