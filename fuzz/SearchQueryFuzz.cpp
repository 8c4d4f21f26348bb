// Search queries typed into the panel, over items whose names and SKUs come from the catalog: a
// search never gives more than asked, nor an item twice, nor an inactive one, and keys are stable.
#include "fuzz/FuzzCheck.h"

#include "core/catalog/SearchIndex.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <set>
#include <string>
#include <vector>

// One input is spent in a fixed order: up to six items, the two filters, the limit, then the
// query. Changing that order or a range makes saved inputs mean something else.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarnel;
    using fuzz::require;

    FuzzedDataProvider provider(data, size);
    std::vector<InventoryItem> items;
    const int count = provider.ConsumeIntegralInRange(0, 6);
    for (int index = 0; index < count; ++index) {
        InventoryItem item;
        // Ids come from just five values, "0" to "4", so six items must share at least one. Such
        // repeats give the merge check below something to catch.
        item.id = std::to_string(provider.ConsumeIntegralInRange(0, 4));
        item.sku = provider.ConsumeRandomLengthString(24);
        item.name = provider.ConsumeRandomLengthString(40);
        item.invoiceDescription = provider.ConsumeRandomLengthString(40);
        if (provider.ConsumeBool()) item.status = "inactive";
        if (provider.ConsumeBool()) item.kind = ItemKind::composite;
        items.push_back(std::move(item));
    }
    const auto assembly = provider.PickValueInArray(allCatalogAssemblyFilters);
    const auto category = provider.PickValueInArray(allCatalogCategoryFilters);
    // The limit can be 0, and then the search has to give nothing at all.
    const std::size_t limit = provider.ConsumeIntegralInRange<std::size_t>(0, 8);
    // Taken last because it uses up the input; a value consumed after it would get no fuzzed
    // bytes.
    const std::string query = provider.ConsumeRemainingBytesAsString();

    const std::string key = SearchIndex::normalize(query);
    require(SearchIndex::normalize(key) == key, "a normalized key stays as it is");

    const auto merged = SearchIndex::merge(items, {});
    std::set<std::string> ids;
    for (const InventoryItem& item : merged) require(ids.insert(item.id).second, "merging keeps one item per id");

    const SearchIndex index(items);
    const SearchResults results = index.search(query, assembly, category, limit);
    require(results.size() <= limit, "a search gives at most the limit");
    // Holds addresses rather than ids: the index is built from the unmerged items, so two
    // different items with one id may both be found.
    std::set<const InventoryItem*> seen;
    for (const InventoryItem& found : results) {
        require(seen.insert(&found).second, "a search gives no item twice");
        require(found.isActive(), "a search gives active items only");
    }
    return 0;
}
