/*
 * Records which known keys a Zoho item object has as bits of one integer, and stores that integer
 * as JSON. An object with just "name" and "rate" gives 1 + 8 = 9.
 */
#include "core/catalog/CatalogFields.h"

#include "core/common/JsonMembers.h"
#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

namespace tarnel {

// A new flag needs a row here to be detected, and all() must grow with it.
const std::array<std::pair<CatalogFields::Flag, std::string_view>, 8>& CatalogFields::keys()
{
    static constexpr std::array<std::pair<Flag, std::string_view>, 8> table{{
        {name, "name"},
        {sku, "sku"},
        {description, "description"},
        {rate, "rate"},
        {unit, "unit"},
        {comboType, "combo_type"},
        {tracksInventory, "track_inventory"},
        {status, "status"},
    }};
    return table;
}

namespace {

// One body serves both object types, so they can't differ in what counts as present.
template <class Object>
CatalogFields fieldsFromZoho(const Object& object)
{
    CatalogFields fields;
    // Anything but an object yields no flags, not an error.
    if (!object.is_object()) return fields;
    for (const auto& [flag, key] : CatalogFields::keys()) {
        if (object.contains(key)) fields.insert(flag);
    }
    return fields;
}

}  // namespace

CatalogFields CatalogFields::fromZoho(const Json& object) { return fieldsFromZoho(object); }

CatalogFields CatalogFields::fromZoho(const JsonMembers& object) { return fieldsFromZoho(object); }

void to_json(Json& json, const CatalogFields& fields) { json = fields.rawValue(); }

void from_json(const Json& json, CatalogFields& fields) { fields = CatalogFields(stored::integer(json)); }

}  // namespace tarnel
