/*
 * Ties each list status to its stored text through one table, read in both directions by the
 * lookups that the JSON functions use.
 */
#include "core/cabinetlist/CabinetListRecords.h"

#include <nlohmann/json.hpp>

#include "core/common/StoredJson.h"

#include <array>
#include <utility>

namespace tarnel {

namespace {

// The names are what gets stored, so changing one stops values saved under the old name from
// decoding.
constexpr std::array<std::pair<CabinetListStatus, std::string_view>, 4> statusNames{{
    {CabinetListStatus::exact, "exact"},
    {CabinetListStatus::likely, "likely"},
    {CabinetListStatus::choose, "choose"},
    {CabinetListStatus::unmatched, "unmatched"},
}};

}  // namespace

std::string_view rawValue(CabinetListStatus status)
{
    for (const auto& [value, name] : statusNames) {
        if (value == status) return name;
    }
    return "unmatched";
}

std::optional<CabinetListStatus> cabinetListStatusFromRaw(std::string_view raw)
{
    for (const auto& [value, name] : statusNames) {
        if (name == raw) return value;
    }
    // Unknown text gives no value here rather than falling back to "unmatched" as rawValue does.
    return std::nullopt;
}

void to_json(Json& json, CabinetListStatus status) { json = rawValue(status); }

void from_json(const Json& json, CabinetListStatus& status)
{
    status = stored::enumeration<CabinetListStatus>(json, cabinetListStatusFromRaw);
}

}  // namespace tarnel
