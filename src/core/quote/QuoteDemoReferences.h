#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/catalog/Organization.h"
#include "core/quote/BooksQuoteRecords.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The fictional Books references of demo mode, read from Books JSON through the same readers as
// Zoho's answers: the two active demo directory customers, a Books item for every demo catalog
// item, one tax, one exemption and one location.
struct QuoteDemoReferences {
    Organization inventoryOrganization;
    Organization booksOrganization;
    std::vector<BooksQuoteCustomer> customers;
    std::vector<BooksQuoteItem> items;
    std::vector<BooksTax> taxes;
    std::vector<BooksTaxExemption> taxExemptions;
    std::vector<BooksLocation> locations;

    static QuoteDemoReferences make(const std::vector<InventoryItem>& catalog);
    // 3000 plus the catalog ID read as a base-10 integer; "3000" when it is not one.
    static std::string booksItemID(std::string_view catalogID);
    // The catalog ID a demo Books item ID was made from; none for an ID `booksItemID` never gives
    // for a whole-number catalog ID above zero.
    static std::optional<std::string> catalogID(std::string_view booksItemID);
};

}  // namespace tarnel
