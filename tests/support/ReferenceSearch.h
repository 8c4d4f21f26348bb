#pragma once

#include "core/catalog/CatalogAssemblyFilter.h"
#include "core/catalog/CatalogCategoryFilter.h"
#include "core/catalog/InventoryItem.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::testing {

// The catalog search as one plain scan over every item, the way the index searched before it kept
// postings: the reference its answers must equal, item for item and in the same order.
class ReferenceSearch {
public:
    explicit ReferenceSearch(std::vector<InventoryItem> items);

    std::vector<const InventoryItem*> search(std::string_view query, CatalogAssemblyFilter assembly,
                                             CatalogCategoryFilter category, std::size_t limit) const;

private:
    struct Entry {
        std::size_t item = 0;
        std::string sku;
        std::string name;
        std::string text;
        std::optional<QuoteAssemblyMode> assembly;
        CatalogCategory category = CatalogCategory::uncategorized;
        bool searchable = false;
    };

    std::vector<InventoryItem> items_;
    std::vector<Entry> entries_;  // in key order
};

}  // namespace tarnel::testing
