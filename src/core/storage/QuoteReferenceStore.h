#pragma once

#include "core/catalog/ZohoRegion.h"
#include "core/common/Date.h"
#include "core/common/Json.h"
#include "core/storage/AppStorageIdentity.h"
#include "core/quote/BooksQuoteRecords.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// The Books choices a quote is built from, as last synced for one organization in one region.
struct QuoteReferenceSnapshot {
    std::string organizationID;
    ZohoRegion region = ZohoRegion::us;
    std::vector<BooksQuoteCustomer> customers;  // written empty by the quote model
    std::vector<BooksQuoteItem> items;
    std::vector<BooksTax> taxes;
    std::vector<BooksTaxExemption> taxExemptions;
    std::vector<BooksLocation> locations;
    Date syncedAt;
    std::optional<std::vector<BooksPriceList>> priceLists;  // nothing: no price lists known
};

// As every snapshot, except that "priceLists" may be missing (an empty list is kept as one).
void to_json(Json& json, const QuoteReferenceSnapshot& snapshot);
void from_json(const Json& json, QuoteReferenceSnapshot& snapshot);

// "quote-references-v1.json" in the storage folder, with the rules of every snapshot file.
class QuoteReferenceStore {
public:
    static constexpr std::string_view fileName = "quote-references-v1.json";

    explicit QuoteReferenceStore(std::filesystem::path folder = AppStorageIdentity::storageFolder());

    std::optional<QuoteReferenceSnapshot> load(const std::string& organizationID, ZohoRegion region) const;
    void save(const QuoteReferenceSnapshot& snapshot) const;
    void clear() const;

private:
    std::filesystem::path file_;
};

}  // namespace tarnel
