/*
 * Reads an organization from a Zoho answer and writes and reads its stored form. `fromZoho`
 * tolerates missing fields other than the identifier and brings the price precision into range,
 * while the stored form requires the precision to be present.
 */
#include "core/catalog/Organization.h"

#include "core/common/JSONValue.h"
#include "core/common/StoredJson.h"
#include "core/common/TarnelError.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

constexpr int defaultPricePrecision = 2;
constexpr int highestPricePrecision = 6;

int clampedPricePrecision(const std::optional<Decimal>& number)
{
    // Settled before the comparisons below, which need a real number.
    if (!number || number->isNaN()) return defaultPricePrecision;
    // Clamped before the fraction is dropped, so that a huge number still reads as the highest precision.
    if (*number >= Decimal(highestPricePrecision)) return highestPricePrecision;
    // Covers negative numbers too. What passes lies from 1 to just under 6, so dropping the
    // fraction stays in range: 2.7 gives 2.
    if (*number < Decimal(1)) return 0;
    return static_cast<int>(number->truncatedInt64().value_or(defaultPricePrecision));
}

}  // namespace

Organization Organization::fromZoho(const Json& object)
{
    auto id = JSONValue::string(object, "organization_id");
    if (!id || id->empty()) throw TarnelError("Zoho returned an organization without an ID.");
    Organization organization;
    // An organization without a name goes by its identifier.
    organization.name = JSONValue::string(object, "name").value_or(*id);
    organization.currencyCode = JSONValue::string(object, "currency_code").value_or("");
    organization.pricePrecision = clampedPricePrecision(JSONValue::number(object, "price_precision"));
    // Moved only after the name's fallback has read it; moved earlier, a nameless organization
    // would lose its name.
    organization.id = std::move(*id);
    return organization;
}

void to_json(Json& json, const Organization& organization)
{
    json = Json::object();
    json["id"] = organization.id;
    json["name"] = organization.name;
    json["currencyCode"] = organization.currencyCode;
    json["pricePrecision"] = organization.pricePrecision;
}

void from_json(const Json& json, Organization& organization)
{
    organization.id = stored::text(json, "id");
    organization.name = stored::text(json, "name");
    organization.currencyCode = stored::text(json, "currencyCode");
    organization.pricePrecision = stored::integer(stored::required(json, "pricePrecision"));
}

}  // namespace tarnel
