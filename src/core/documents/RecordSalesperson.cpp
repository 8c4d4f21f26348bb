#include "core/documents/RecordSalesperson.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::optional<RecordSalesperson> RecordSalesperson::fromJson(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    const std::string id = text::trimmed(JSONValue::string(json, "id").value_or(""));
    if (id.size() > 40 || !text::isASCIIDigits(id)) return std::nullopt;
    std::string name = text::trimmed(JSONValue::string(json, "name").value_or(""));
    if (name.empty()) name = "Salesperson " + id;
    return RecordSalesperson{id, std::move(name), text::trimmed(JSONValue::string(json, "email").value_or(""))};
}

}  // namespace tarnel
