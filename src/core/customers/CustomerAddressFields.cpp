#include "core/customers/CustomerAddressFields.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

CustomerAddressFields CustomerAddressFields::read(const Json* json)
{
    if (json == nullptr || !json->is_object()) return {};
    const auto field = [json](const char* key) {
        return JSONValue::trimmedText(*json, key).value_or("");
    };
    return {field("attention"), field("address"), field("street2"), field("city"),
            field("state"),     field("zip"),     field("country")};
}

CustomerAddressFields CustomerAddressFields::trimmed() const
{
    return {text::trimmed(attention), text::trimmed(address), text::trimmed(street2), text::trimmed(city),
            text::trimmed(state),     text::trimmed(zip),     text::trimmed(country)};
}

Json CustomerAddressFields::json() const
{
    return Json{{"attention", attention}, {"address", address}, {"street2", street2}, {"city", city},
                {"state", state},         {"zip", zip},         {"country", country}};
}

}  // namespace tarnel
