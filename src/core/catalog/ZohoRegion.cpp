/*
 * Turns a ZohoRegion into its stored text, display title and web hosts, and builds browser
 * addresses from them. The four lookups read one table, using the region's enum value as the
 * index. Reading a region back goes the other way, by comparing raw texts. The item and customer
 * addresses pick the Inventory host and a section, then leave the joining and the digit check to
 * webPageURL.
 */
#include "core/catalog/ZohoRegion.h"

#include "core/catalog/InventoryItem.h"
#include "core/common/StoredJson.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

struct RegionInfo {
    std::string_view rawValue;
    std::string_view title;
    // Zoho's own hosts of the Inventory and Books web applications; the Canadian data centre's web
    // applications live under "zohocloud.ca", every other one's under "zoho." and the suffix.
    std::string_view inventoryHost;
    std::string_view booksHost;
};

// Rows stand in the order of the enumerators, because a region is cast straight to an index:
// ZohoRegion::canada is 4 and has to meet the "ca" row. Reordering either side alone would give
// regions each other's stored text and hosts.
constexpr std::array<RegionInfo, 8> regionInfos{{
    {"com", "United States", "inventory.zoho.com", "books.zoho.com"},
    {"eu", "Europe", "inventory.zoho.eu", "books.zoho.eu"},
    {"in", "India", "inventory.zoho.in", "books.zoho.in"},
    {"com.au", "Australia", "inventory.zoho.com.au", "books.zoho.com.au"},
    {"ca", "Canada", "inventory.zohocloud.ca", "books.zohocloud.ca"},
    {"jp", "Japan", "inventory.zoho.jp", "books.zoho.jp"},
    {"com.cn", "China", "inventory.zoho.com.cn", "books.zoho.com.cn"},
    {"sa", "Saudi Arabia", "inventory.zoho.sa", "books.zoho.sa"},
}};

}  // namespace

std::string_view rawValue(ZohoRegion region) { return regionInfos[static_cast<std::size_t>(region)].rawValue; }

std::optional<ZohoRegion> zohoRegionFromRaw(std::string_view raw)
{
    // Searches through rawValue, so reading and writing share the table's texts and can't drift
    // apart.
    for (ZohoRegion region : allZohoRegions) {
        if (rawValue(region) == raw) return region;
    }
    return std::nullopt;
}

std::string_view title(ZohoRegion region) { return regionInfos[static_cast<std::size_t>(region)].title; }

std::string_view inventoryWebHost(ZohoRegion region)
{
    return regionInfos[static_cast<std::size_t>(region)].inventoryHost;
}

std::string_view booksWebHost(ZohoRegion region) { return regionInfos[static_cast<std::size_t>(region)].booksHost; }

std::optional<std::string> webPageURL(std::string_view host, std::string_view organizationID, std::string_view section,
                                      std::string_view recordID)
{
    // Only the identifiers are checked; host and section are joined in as the caller gives them.
    if (!text::isASCIIDigits(organizationID) || !text::isASCIIDigits(recordID)) return std::nullopt;
    std::string url = "https://";
    url += host;
    url += "/app/";
    url += organizationID;
    // The record part follows "#", so section "contacts" and record "34" of organization "12" end
    // as "/app/12#/contacts/34".
    url += "#/";
    url += section;
    url += '/';
    url += recordID;
    return url;
}

std::optional<std::string> itemURL(ZohoRegion region, std::string_view organizationID, const InventoryItem& item)
{
    // The joined section is a temporary that lives until webPageURL returns, long enough for the
    // view passed to it.
    return webPageURL(inventoryWebHost(region), organizationID, "inventory/" + std::string(endpoint(item.kind)),
                      item.id);
}

std::optional<std::string> customerURL(ZohoRegion region, std::string_view organizationID,
                                       std::string_view customerID)
{
    if (!text::isASCIIDigits(organizationID) || !text::isASCIIDigits(customerID)) return std::nullopt;
    return webPageURL(inventoryWebHost(region), organizationID, "contacts", customerID);
}

void to_json(Json& json, ZohoRegion region) { json = rawValue(region); }

void from_json(const Json& json, ZohoRegion& region)
{
    region = stored::enumeration<ZohoRegion>(json, zohoRegionFromRaw);
}

}  // namespace tarnel
