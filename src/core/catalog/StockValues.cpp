/*
 * Reads stock figures out of Zoho objects and converts them, with read times and locations, to and
 * from the stored JSON. Both `fromZoho` overloads run one template, so a parsed `Json` and a
 * `JsonMembers` follow the same key order and fallback. Each figure stays optional throughout, so
 * a missing number remains distinct from zero. The key constants serve both the lookup and
 * `zohoKeys`, and a `StockBasis` later picks the physical or accounting pair.
 */
#include "core/catalog/StockValues.h"

#include "core/common/JSONValue.h"
#include "core/common/JsonMembers.h"
#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>

namespace tarnel {

namespace {

// Read for every item of a catalog: the keys are put together on the stack, as most are too
// long for a string's own buffer.
template <class Object, class Names>
std::optional<Decimal> firstNumber(const Object& object, std::string_view prefix, const Names& names)
{
    std::array<char, 64> key{};
    for (std::string_view name : names) {
        // The check comes before the copies, which would otherwise run past the buffer. The
        // longest name here has 31 characters, so a prefix of up to 33 fits, and one of 34 throws.
        if (prefix.size() + name.size() > key.size()) throw std::length_error("a stock key is too long");
        std::copy(prefix.begin(), prefix.end(), key.begin());
        std::copy(name.begin(), name.end(), key.begin() + static_cast<std::ptrdiff_t>(prefix.size()));
        // The key is passed with its length, since the buffer has no guaranteed terminator and may
        // hold the tail of a longer name tried before.
        if (auto number = JSONValue::number(object, std::string_view(key.data(), prefix.size() + name.size())))
            return number;
    }
    return std::nullopt;
}

constexpr std::string_view accountingOnHandKey = "stock_on_hand";
// Order is priority: the first key that yields a number wins, and later ones are not consulted
// even if they differ.
constexpr std::array<std::string_view, 3> physicalOnHandKeys{"physical_stock_on_hand", "actual_stock_on_hand",
                                                             "available_stock"};
constexpr std::array<std::string_view, 2> physicalAvailableKeys{"actual_available_for_sale_stock",
                                                                "actual_available_stock"};
constexpr std::string_view accountingAvailableKey = "available_for_sale_stock";
constexpr std::string_view committedKey = "committed_stock";

template <class Object>
StockValues stockFromZoho(const Object& object, std::string_view prefix)
{
    StockValues values;
    values.accountingOnHand = firstNumber(object, prefix, std::array{accountingOnHandKey});
    values.physicalOnHand = firstNumber(object, prefix, physicalOnHandKeys);
    values.physicalAvailable = firstNumber(object, prefix, physicalAvailableKeys);
    values.accountingAvailable = firstNumber(object, prefix, std::array{accountingAvailableKey});
    // Only when the object gives no accounting figure for sale is it worked out: 10 on hand less 3
    // committed gives 7. If either is missing the value stays empty, and a result below zero is
    // kept as it is.
    if (!values.accountingAvailable) {
        const auto committed = firstNumber(object, prefix, std::array{committedKey});
        if (values.accountingOnHand && committed) values.accountingAvailable = *values.accountingOnHand - *committed;
    }
    return values;
}

}  // namespace

StockValues StockValues::fromZoho(const Json& object, std::string_view prefix) { return stockFromZoho(object, prefix); }

StockValues StockValues::fromZoho(const JsonMembers& object, std::string_view prefix)
{
    return stockFromZoho(object, prefix);
}

// Lists, under the given prefix, the eight keys `stockFromZoho` may look up, including the
// committed stock used only for the fallback. A key added to the lookup has to be added here too,
// or the two drift apart.
std::vector<std::string> StockValues::zohoKeys(std::string_view prefix)
{
    std::vector<std::string> keys;
    const auto add = [&](std::string_view name) { keys.push_back(std::string(prefix) + std::string(name)); };
    add(accountingOnHandKey);
    for (const std::string_view name : physicalOnHandKeys) add(name);
    for (const std::string_view name : physicalAvailableKeys) add(name);
    add(accountingAvailableKey);
    add(committedKey);
    return keys;
}

std::optional<Decimal> StockValues::available(StockBasis basis) const
{
    return basis == StockBasis::physical ? physicalAvailable : accountingAvailable;
}

std::optional<Decimal> StockValues::onHand(StockBasis basis) const
{
    return basis == StockBasis::physical ? physicalOnHand : accountingOnHand;
}

StockValues StockValues::with(StockBasis basis, const std::optional<StockValues>& other) const
{
    StockValues result = *this;
    // No `other` acts as one with all values empty, so the chosen basis is cleared rather than
    // left alone, while the other basis keeps its two figures.
    const StockValues source = other.value_or(StockValues{});
    if (basis == StockBasis::physical) {
        result.physicalAvailable = source.physicalAvailable;
        result.physicalOnHand = source.physicalOnHand;
    } else {
        result.accountingAvailable = source.accountingAvailable;
        result.accountingOnHand = source.accountingOnHand;
    }
    return result;
}

void to_json(Json& json, const StockValues& values)
{
    json = Json::object();
    stored::putOptional(json, "physicalAvailable", values.physicalAvailable);
    stored::putOptional(json, "accountingAvailable", values.accountingAvailable);
    stored::putOptional(json, "physicalOnHand", values.physicalOnHand);
    stored::putOptional(json, "accountingOnHand", values.accountingOnHand);
}

// These member names must match those written by `to_json` above, as they are the stored format;
// renaming one side loses figures already saved.
void from_json(const Json& json, StockValues& values)
{
    values.physicalAvailable = stored::optionalDecimal(json, "physicalAvailable");
    values.accountingAvailable = stored::optionalDecimal(json, "accountingAvailable");
    values.physicalOnHand = stored::optionalDecimal(json, "physicalOnHand");
    values.accountingOnHand = stored::optionalDecimal(json, "accountingOnHand");
}

void to_json(Json& json, const StockReadTimes& times)
{
    json = Json::object();
    json["physical"] = stored::dateJson(times.physical);
    json["accounting"] = stored::dateJson(times.accounting);
}

void from_json(const Json& json, StockReadTimes& times)
{
    times.physical = stored::date(json, "physical");
    times.accounting = stored::date(json, "accounting");
}

void to_json(Json& json, const StockLocation& location)
{
    json = Json::object();
    json["id"] = location.id;
    json["name"] = location.name;
    json["stock"] = location.stock;
}

void from_json(const Json& json, StockLocation& location)
{
    location.id = stored::text(json, "id");
    location.name = stored::text(json, "name");
    // Stock is fetched as a required member, then read by the `StockValues` overload of
    // `from_json` above.
    location.stock = stored::required(json, "stock").get<StockValues>();
}

}  // namespace tarnel
