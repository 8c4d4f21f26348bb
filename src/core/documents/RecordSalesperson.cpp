/*
 * Builds salesperson values either from JSON or from the names on document records, and reduces
 * lists of them to one per identifier in name order. The JSON path rejects unusable input by
 * returning nothing, while the record path makes up an identifier from the name when the record
 * has none and then passes its list through the same reduction.
 */
#include "core/documents/RecordSalesperson.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/documents/DocumentRecord.h"

#include <algorithm>
#include <cstdint>
#include <set>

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

// An empty array gives an empty list, which callers can tell apart from nothing.
std::optional<std::vector<RecordSalesperson>> RecordSalesperson::list(const Json& json)
{
    if (!json.is_array()) return std::nullopt;
    std::vector<RecordSalesperson> people;
    people.reserve(json.size());
    for (const Json& element : json) {
        auto person = fromJson(element);
        if (!person) return std::nullopt;
        people.push_back(std::move(*person));
    }
    return people;
}

std::string RecordSalesperson::demoID(std::string_view name)
{
    std::uint32_t hash = 2166136261U;
    for (const char byte : text::lowercased(name)) {
        // The cast keeps bytes above 0x7F from being sign-extended into the hash's upper bits; the
        // multiplication wraps modulo 2^32. An empty name skips the loop and gives "2166136261".
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619U;
    }
    return std::to_string(hash);
}

std::vector<RecordSalesperson> RecordSalesperson::named(const std::vector<DocumentRecord>& records)
{
    std::vector<RecordSalesperson> found;
    for (const DocumentRecord& record : records) {
        if (!record.salesperson || record.salesperson->empty()) continue;
        std::string id = record.salespersonID ? *record.salespersonID : demoID(*record.salesperson);
        found.push_back(RecordSalesperson{std::move(id), *record.salesperson, ""});
    }
    return distinct(std::move(found));
}

// Duplicates go before sorting, so the first one given wins, not the first by name: 7 Zoe followed
// by 7 Ann keeps Zoe.
std::vector<RecordSalesperson> RecordSalesperson::distinct(std::vector<RecordSalesperson> people)
{
    std::vector<RecordSalesperson> kept;
    std::set<std::string> seen;
    for (RecordSalesperson& person : people)
        if (seen.insert(person.id).second) kept.push_back(std::move(person));
    std::stable_sort(kept.begin(), kept.end(), [](const RecordSalesperson& a, const RecordSalesperson& b) {
        return text::localizedCaseInsensitiveCompare(a.name, b.name) < 0;
    });
    return kept;
}

}  // namespace tarnel
