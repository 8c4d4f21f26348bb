#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/catalog/Organization.h"
#include "core/quote/BooksQuoteRecords.h"

#include <string_view>
#include <vector>

namespace tarnel {

// The fictional Books references of demo mode, read from Books JSON through the same readers as
// Zoho's answers: two customers, a Books item for every demo catalog item, one tax, one exemption
// and one location.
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
};

}  // namespace tarnel
