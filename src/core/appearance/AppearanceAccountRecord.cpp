#include "core/appearance/AppearanceAccountRecord.h"

#include "core/common/JSONValue.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::optional<AppearanceDocument> AppearanceDocument::read(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    return AppearanceDocument{writeJson(json)};
}

std::optional<AppearanceAccountRecord> AppearanceAccountRecord::read(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    const Json* appearance = JSONValue::member(json, "appearance");
    auto document = appearance ? AppearanceDocument::read(*appearance) : std::nullopt;
    const Json* revision = JSONValue::member(json, "revision");
    if (!document || revision == nullptr || !revision->is_number_integer() || revision->get<std::int64_t>() < 1) {
        return std::nullopt;
    }
    AppearanceAccountRecord record{std::move(*document), revision->get<std::int64_t>(), std::nullopt,
                                   JSONValue::string(json, "updatedBy").value_or("")};
    if (const Json* updated = JSONValue::member(json, "updatedAt"); updated && !updated->is_null()) {
        const auto milliseconds = JSONValue::number(updated);
        if (!updated->is_number() || !milliseconds || !(*milliseconds > Decimal(0))) return std::nullopt;
        record.updatedAt = Date::fromUnixSeconds((*milliseconds / Decimal(1000)).toDouble());
    }
    return record;
}

}  // namespace tarnel
