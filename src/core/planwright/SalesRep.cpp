#include "core/planwright/SalesRep.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::optional<SalesRep> SalesRep::read(const Json* json)
{
    if (json == nullptr || !json->is_object()) return std::nullopt;
    const auto text = [&](const char* key) { return JSONValue::trimmedText(*json, key).value_or(""); };
    SalesRep rep{text("name"), text("phone"), text("email")};
    if (rep.phone.empty() && rep.email.empty()) return std::nullopt;
    return rep;
}

std::string SalesRep::firstName() const
{
    const std::size_t start = name.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    return name.substr(start, name.find(' ', start) - start);
}

}  // namespace tarnel
