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

}  // namespace tarnel
