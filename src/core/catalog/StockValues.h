#pragma once

#include "core/catalog/StockBasis.h"
#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class JsonMembers;

// The four stock figures of an item or a location; any of them may be unknown.
struct StockValues {
    std::optional<Decimal> physicalAvailable;
    std::optional<Decimal> accountingAvailable;
    std::optional<Decimal> physicalOnHand;
    std::optional<Decimal> accountingOnHand;

    static StockValues empty() { return {}; }

    // The figures of a Zoho object whose keys start with `prefix` ("", "location_", "warehouse_").
    static StockValues fromZoho(const Json& object, std::string_view prefix);
    static StockValues fromZoho(const JsonMembers& object, std::string_view prefix);
    // The keys `fromZoho` reads, each after `prefix`.
    static std::vector<std::string> zohoKeys(std::string_view prefix);

    std::optional<Decimal> available(StockBasis basis) const;
    std::optional<Decimal> onHand(StockBasis basis) const;

    // A copy with both figures of `basis` taken from `other` (absent without other).
    StockValues with(StockBasis basis, const std::optional<StockValues>& other) const;

    bool operator==(const StockValues&) const = default;
};

// When the figures of each basis were read.
struct StockReadTimes {
    Date physical;
    Date accounting;

    Date time(StockBasis basis) const { return basis == StockBasis::physical ? physical : accounting; }

    bool operator==(const StockReadTimes&) const = default;
};

// The figures of one location or warehouse.
struct StockLocation {
    std::string id;
    std::string name;
    StockValues stock;

    bool operator==(const StockLocation&) const = default;
};

void to_json(Json& json, const StockValues& values);
void from_json(const Json& json, StockValues& values);
void to_json(Json& json, const StockReadTimes& times);
void from_json(const Json& json, StockReadTimes& times);
void to_json(Json& json, const StockLocation& location);
void from_json(const Json& json, StockLocation& location);

}  // namespace tarnel
