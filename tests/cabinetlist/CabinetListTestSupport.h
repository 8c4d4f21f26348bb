#pragma once

#include "core/cabinetlist/Catalog.h"
#include "core/cabinetlist/Reading.h"
#include "core/catalog/InventoryItem.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnel::testing {

// An active item with this SKU; its identifier is the SKU unless one is given.
InventoryItem cabinet(std::string sku, std::string name = "Cabinet", std::string id = {});

std::vector<InventoryItem> cabinets(const std::vector<std::string>& skus);

// A catalog index over items, with a reading context on it.
struct CatalogFixture {
    explicit CatalogFixture(std::vector<InventoryItem> items, std::optional<std::string> line = std::nullopt);
    explicit CatalogFixture(const std::vector<std::string>& skus, std::optional<std::string> line = std::nullopt);

    std::vector<InventoryItem> items;
    std::unique_ptr<cabinetlist::Catalog> catalog;
    cabinetlist::Context context;

    const cabinetlist::Group* group(const std::string& sku) const;
    bool isSKU(const std::string& text) const;
};

// The SKUs of candidate groups, in order.
std::vector<std::string> skusOf(const std::vector<const cabinetlist::Group*>& groups);
std::vector<std::string> skusOf(const std::vector<InventoryItem>& items);

}  // namespace tarnel::testing
