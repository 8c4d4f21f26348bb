#pragma once

#include "core/common/Json.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

struct InventoryItem;

// The Zoho data centre of an organization. The raw value is the domain suffix of its web addresses
// and is part of stored keys, so that one region's data is never taken for another's.
enum class ZohoRegion { us, eu, india, australia, canada, japan, china, saudi };

inline constexpr std::array<ZohoRegion, 8> allZohoRegions{
    ZohoRegion::us,     ZohoRegion::eu,    ZohoRegion::india, ZohoRegion::australia,
    ZohoRegion::canada, ZohoRegion::japan, ZohoRegion::china, ZohoRegion::saudi,
};

std::string_view rawValue(ZohoRegion region);
// Exact, case-sensitive raw values only ("com", never "COM" or "us").
std::optional<ZohoRegion> zohoRegionFromRaw(std::string_view raw);
std::string_view title(ZohoRegion region);

// The hosts of the region's Zoho Inventory and Zoho Books web applications.
std::string_view inventoryWebHost(ZohoRegion region);
std::string_view booksWebHost(ZohoRegion region);

// The record's page `section/recordID` of the organization in the Zoho web application on `host`;
// nothing unless the organization and record identifiers are both non-empty ASCII digits, so no
// other numeral reaches a browser address.
std::optional<std::string> webPageURL(std::string_view host, std::string_view organizationID, std::string_view section,
                                      std::string_view recordID);

// The item's page in the region's Zoho Inventory web application; nothing unless the organization
// and item identifiers are both non-empty ASCII digits.
std::optional<std::string> itemURL(ZohoRegion region, std::string_view organizationID, const InventoryItem& item);

// The customer's page in the region's Zoho Inventory web application; nothing unless both
// identifiers are non-empty ASCII digits, so no other number character reaches a browser address.
std::optional<std::string> customerURL(ZohoRegion region, std::string_view organizationID,
                                       std::string_view customerID);

// Stored as the raw text; any other text fails to read.
void to_json(Json& json, ZohoRegion region);
void from_json(const Json& json, ZohoRegion& region);

}  // namespace tarnel
