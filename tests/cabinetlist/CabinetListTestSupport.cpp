/*
 * Builds the catalog items and indexes that the cabinet list tests share, and turns results back
 * into SKUs that are easy to compare. A CatalogFixture owns its items and puts a Catalog and a
 * reading context on them.
 */
#include "CabinetListTestSupport.h"

namespace tarnel::testing {

InventoryItem cabinet(std::string sku, std::string name, std::string id)
{
    InventoryItem item;
    // The SKU is copied here, since the next line moves it away.
    item.id = id.empty() ? sku : std::move(id);
    item.sku = std::move(sku);
    item.name = std::move(name);
    item.fetchedAt = Date::fromReferenceSeconds(800'000'000);
    return item;
}

std::vector<InventoryItem> cabinets(const std::vector<std::string>& skus)
{
    std::vector<InventoryItem> items;
    for (const std::string& sku : skus) items.push_back(cabinet(sku));
    return items;
}

// Here items names the member, which is declared before catalog and so filled first; the index is
// built over it, not over the moved-from argument.
CatalogFixture::CatalogFixture(std::vector<InventoryItem> all, std::optional<std::string> line)
    : items(std::move(all)), catalog(std::make_unique<cabinetlist::Catalog>(items))
{
    context.catalog = catalog.get();
    context.line = std::move(line);
}

CatalogFixture::CatalogFixture(const std::vector<std::string>& skus, std::optional<std::string> line)
    : CatalogFixture(cabinets(skus), std::move(line))
{
}

// Compares the SKU exactly and gives null when no group's own item has it, as for an assembled
// twin inside its RTA group.
const cabinetlist::Group* CatalogFixture::group(const std::string& sku) const
{
    for (const cabinetlist::Group* group : catalog->groups()) {
        if (group->item->sku == sku) return group;
    }
    return nullptr;
}

bool CatalogFixture::isSKU(const std::string& text) const { return cabinetlist::exactHit(text, *catalog).has_value(); }

std::vector<std::string> skusOf(const std::vector<const cabinetlist::Group*>& groups)
{
    std::vector<std::string> skus;
    for (const cabinetlist::Group* group : groups) skus.push_back(group->item->sku);
    return skus;
}

std::vector<std::string> skusOf(const std::vector<InventoryItem>& items)
{
    std::vector<std::string> skus;
    for (const InventoryItem& item : items) skus.push_back(item.sku);
    return skus;
}

}  // namespace tarnel::testing
