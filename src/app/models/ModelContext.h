#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/catalog/Organization.h"
#include "core/catalog/ZohoRegion.h"

#include <memory>
#include <optional>
#include <string>

namespace tarnel {

class ZohoClient;

// What the application model hands every model it owns when the Zoho client, the organization or
// demo mode changes.
struct ModelContext {
    std::shared_ptr<ZohoClient> zoho;
    std::optional<Organization> books;
    std::optional<Organization> inventory;
    ZohoRegion region = ZohoRegion::us;
    // The quote's default Books location and tax of the chosen organization.
    std::optional<std::string> defaultLocationID;
    std::optional<std::string> defaultTaxID;
    // The catalog demo mode shows; none outside demo mode.
    SharedInventoryItems demoCatalog;
};

}  // namespace tarnel
