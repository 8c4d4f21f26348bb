#include "core/catalog/StockValues.h"

#include "core/common/JSONValue.h"
#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

#include <initializer_list>

namespace tarnel {

namespace {

std::optional<Decimal> firstNumber(const Json& object, std::string_view prefix,
                                   std::initializer_list<std::string_view> names)
{
    std::string key;
    for (std::string_view name : names) {
        key.assign(prefix);
        key += name;
        if (auto number = JSONValue::number(object, key)) return number;
    }
    return std::nullopt;
}

}  // namespace

StockValues StockValues::fromZoho(const Json& object, std::string_view prefix)
{
    StockValues values;
    values.accountingOnHand = firstNumber(object, prefix, {"stock_on_hand"});
    values.physicalOnHand =
        firstNumber(object, prefix, {"physical_stock_on_hand", "actual_stock_on_hand", "available_stock"});
    values.physicalAvailable =
        firstNumber(object, prefix, {"actual_available_for_sale_stock", "actual_available_stock"});
    values.accountingAvailable = firstNumber(object, prefix, {"available_for_sale_stock"});
    if (!values.accountingAvailable) {
        const auto committed = firstNumber(object, prefix, {"committed_stock"});
        if (values.accountingOnHand && committed) values.accountingAvailable = *values.accountingOnHand - *committed;
    }
    return values;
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
    location.stock = stored::required(json, "stock").get<StockValues>();
}

}  // namespace tarnel
