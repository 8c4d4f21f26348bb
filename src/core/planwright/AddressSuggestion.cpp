/*
 * Checks the values around an address look-up and turns one JSON object into a suggestion. No
 * state is kept between calls: a value that breaks a rule gives false or nothing, so a caller must
 * test the result before using it.
 */
#include "core/planwright/AddressSuggestion.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/common/Uuid.h"
#include "core/planwright/PlanwrightText.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

namespace {

// Both bounds are inclusive and count bytes. The spelled-out ranges don't depend on the locale,
// and a byte of a non-ASCII UTF-8 character fails.
bool isTokenOf(std::string_view text, std::size_t least, std::size_t most)
{
    if (text.size() < least || text.size() > most) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

}  // namespace

bool AddressSuggestion::isPlaceID(std::string_view text) { return isTokenOf(text, 10, 400); }

bool AddressSuggestion::isSession(std::string_view text) { return isTokenOf(text, 8, 36); }

std::string AddressSuggestion::newSession() { return randomUUIDText(); }

std::optional<std::string> AddressSuggestion::input(std::string_view typed)
{
    std::string joined = oneLine(typed);
    // Measured after joining, so extra blanks in the typed text don't count toward the limits.
    const std::size_t length = text::utf16Length(joined);
    if (length < minInput || length > maxInput || hasControlCharacter(joined)) return std::nullopt;
    return joined;
}

std::optional<AddressSuggestion> AddressSuggestion::read(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    const auto placeID = JSONValue::string(json, "placeId");
    if (!placeID || !isPlaceID(*placeID)) return std::nullopt;
    // An empty main line rejects the suggestion, while an absent secondary line only becomes an
    // empty string.
    std::string mainLine = JSONValue::trimmedText(json, "main").value_or("");
    if (mainLine.empty()) return std::nullopt;
    return AddressSuggestion{*placeID, std::move(mainLine),
                             JSONValue::trimmedText(json, "secondary").value_or("")};
}

}  // namespace tarnel
