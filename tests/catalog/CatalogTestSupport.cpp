/*
 * Builds the JSON, decimals and items that catalog tests start from; text that does not parse
 * throws std::invalid_argument naming it, so a typo in a test is easy to find.
 */
#include "CatalogTestSupport.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {

Json zohoJSON(std::string_view text)
{
    auto parsed = parseJson(text);
    if (!parsed) throw std::invalid_argument("test JSON does not parse: " + std::string(text));
    return std::move(*parsed);
}

Decimal decimal(const char* text)
{
    auto parsed = Decimal::parse(text);
    if (!parsed) throw std::invalid_argument(std::string("not a decimal: ") + text);
    return *parsed;
}

std::optional<Decimal> figure(const char* text) { return decimal(text); }

InventoryItem catalogItem(std::string id, std::string sku, std::string name)
{
    InventoryItem item;
    item.id = std::move(id);
    item.sku = std::move(sku);
    item.name = std::move(name);
    // Fixed rather than read from the clock, so equal arguments give equal items.
    item.fetchedAt = Date::fromReferenceSeconds(800'000'000);
    return item;
}

}  // namespace tarnel::testing
