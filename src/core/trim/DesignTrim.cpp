#include "core/trim/DesignTrim.h"

#include "core/common/JSONValue.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::string rawValue(TrimRole role)
{
    switch (role) {
    case TrimRole::toeKick:
        return "toe-kick";
    case TrimRole::crown:
        return "crown";
    case TrimRole::lightRail:
        return "light-rail";
    case TrimRole::shoe:
        return "shoe";
    case TrimRole::base:
        return "base";
    case TrimRole::corner:
        return "corner";
    case TrimRole::scribe:
        return "scribe";
    }
    return "toe-kick";
}

std::optional<TrimRole> trimRoleFromRaw(std::string_view raw)
{
    for (const TrimRole role : allTrimRoles)
        if (rawValue(role) == raw) return role;
    return std::nullopt;
}

namespace {

std::optional<DesignTrim::Line> trimLine(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    const auto role = trimRoleFromRaw(JSONValue::string(json, "role").value_or(""));
    const auto sku = JSONValue::string(json, "sku");
    const auto stock = JSONValue::number(json, "stockLength");
    const auto installed = JSONValue::number(json, "installedLength");
    const auto cuts = JSONValue::number(json, "cuts");
    const auto quantity = JSONValue::number(json, "quantity");
    if (!role || !sku || !stock || !installed || !cuts || !quantity) return std::nullopt;
    return DesignTrim::Line{*role,      *sku, JSONValue::string(json, "name").value_or(""), *stock, *installed, *cuts,
                            *quantity};
}

}  // namespace

std::optional<DesignTrim> DesignTrim::read(const Json& json, std::string_view designID)
{
    const Json* design = JSONValue::member(json, "design");
    if (design == nullptr || !design->is_object() || JSONValue::string(*design, "id") != designID) return std::nullopt;
    const Json* lines = JSONValue::member(json, "lines");
    const auto waste = JSONValue::number(json, "wastePercent");
    if (lines == nullptr || !lines->is_array() || lines->size() > maxLines || !waste) return std::nullopt;

    DesignTrim trim{std::string(designID), JSONValue::string(*design, "name").value_or(""), *waste, {}, {}};
    for (const Json& entry : *lines) {
        auto line = trimLine(entry);
        if (!line) return std::nullopt;
        trim.lines.push_back(std::move(*line));
    }
    if (const Json* notes = JSONValue::member(json, "notes"); notes && !notes->is_null()) {
        if (!notes->is_array()) return std::nullopt;
        for (const Json& note : *notes) {
            if (!note.is_string()) return std::nullopt;
            trim.notes.push_back(note.get<std::string>());
        }
    }
    return trim;
}

}  // namespace tarnel
