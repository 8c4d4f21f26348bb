#include "core/planwright/AddressSuggestion.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightText.h"

#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace tarnel {

namespace {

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

std::string AddressSuggestion::newSession()
{
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("no secure random bytes for an address session");
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0F]);
    }
    return text;
}

std::optional<std::string> AddressSuggestion::input(std::string_view typed)
{
    std::string joined = oneLine(typed);
    const std::size_t length = text::utf16Length(joined);
    if (length < minInput || length > maxInput || hasControlCharacter(joined)) return std::nullopt;
    return joined;
}

std::optional<AddressSuggestion> AddressSuggestion::read(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    const auto placeID = JSONValue::string(json, "placeId");
    if (!placeID || !isPlaceID(*placeID)) return std::nullopt;
    std::string mainLine = text::trimmed(JSONValue::string(json, "main").value_or(""));
    if (mainLine.empty()) return std::nullopt;
    return AddressSuggestion{*placeID, std::move(mainLine),
                             text::trimmed(JSONValue::string(json, "secondary").value_or(""))};
}

}  // namespace tarnel
