/*
 * Turns one JSON object of the pipeline list into an entry and words an entry as a single line.
 * Reading gives up at once when the value is no object or has no usable identifier; after that
 * each field is read on its own, so a bad one costs only its own value.
 */
#include "core/salesorders/SalesOrderEntry.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/salesorders/SalesOrderJSON.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace tarnel {

std::optional<SalesOrderEntry> SalesOrderEntry::read(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    auto estimateID = SalesOrderJSON::identifier(JSONValue::member(json, "estimateId"));
    if (!estimateID) return std::nullopt;
    const auto at = [&json](std::string_view key) { return JSONValue::member(json, key); };
    SalesOrderEntry entry;
    entry.estimateID = std::move(*estimateID);
    entry.estimateNumber = SalesOrderJSON::text(at("estimateNumber"), 100);
    entry.customerName = SalesOrderJSON::text(at("customerName"), 200);
    // An unfamiliar or missing state text becomes `unknown` and the entry is still listed;
    // summary() then words it as "Unknown".
    entry.state = SalesOrderStates::read(SalesOrderJSON::text(at("state"), 20));
    entry.errors = SalesOrderJSON::count(at("errors")).value_or(0);
    entry.warnings = SalesOrderJSON::count(at("warnings")).value_or(0);
    entry.salesOrderNumber = SalesOrderJSON::optionalText(at("salesOrderNumber"), 100);
    entry.updatedAt = SalesOrderJSON::date(at("updatedAt"));
    entry.paidAt = SalesOrderJSON::date(at("paidAt"));
    return entry;
}

std::string SalesOrderEntry::summary() const
{
    // The label always comes first, so the line is never empty, and zero counts are left out: a
    // blocked entry with 2 errors, 1 warning and no number gives "Blocked · 2 errors · 1 warning".
    std::vector<std::string> parts{std::string(label(state))};
    if (salesOrderNumber) parts.push_back(*salesOrderNumber);
    if (errors > 0) parts.push_back(std::to_string(errors) + (errors == 1 ? " error" : " errors"));
    if (warnings > 0) parts.push_back(std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings"));
    return text::joined(parts, " \u00B7 ");
}

}  // namespace tarnel
