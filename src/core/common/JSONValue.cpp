/*
 * Reads single values out of loosely typed JSON and answers with nothing instead of throwing when
 * the shape is wrong. The lookups return pointers into the caller's document, and the readers
 * accept a null pointer, so a lookup can be passed straight to a reader. Numbers take short cuts
 * where their text is already known to be plain; the rest go through the same text route as
 * strings.
 */
#include "core/common/JSONValue.h"

#include "core/common/Text.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tarnel::JSONValue {

// The pointer is good only while `object` lives and is not changed. A member holding JSON null
// gives a pointer to that null, not a null pointer.
const Json* member(const Json& object, std::string_view key)
{
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const Json* objectList(const Json& object, std::string_view key)
{
    const Json* list = member(object, key);
    if (list == nullptr || !list->is_array()) return nullptr;
    for (const Json& element : *list) {
        // One element of another kind rejects the whole list, so callers never get a partly usable
        // one.
        if (!element.is_object()) return nullptr;
    }
    return list;
}

const Json* objectMember(const Json& object, std::string_view key)
{
    const Json* value = member(object, key);
    return value != nullptr && value->is_object() ? value : nullptr;
}

std::optional<std::string> string(const Json* value)
{
    if (value == nullptr) return std::nullopt;
    if (value->is_string()) return value->get<std::string>();
    return jsonNumberText(*value);  // nothing for Booleans, null, arrays and objects
}

std::optional<std::string> trimmedText(const Json* value)
{
    if (value != nullptr && value->is_string()) return text::trimmed(value->get_ref<const std::string&>());
    const auto raw = string(value);
    if (!raw) return std::nullopt;
    return text::trimmed(*raw);
}

std::optional<Decimal> number(const Json* value)
{
    // An integer is its own decimal: skip the round through its text, the commonest case of all.
    if (value != nullptr && value->is_number_integer()) {
        // Values held as unsigned need the range check below, because Decimal takes a signed
        // 64-bit integer; larger ones go on to the text route.
        if (!value->is_number_unsigned()) return Decimal(value->get<std::int64_t>());
        const auto magnitude = value->get<std::uint64_t>();
        if (magnitude <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return Decimal(static_cast<std::int64_t>(magnitude));
        }
    }
    // A double's shortest text without exponent is already the plain text the round below makes.
    // Zero stays on that round, which decides the sign the decimal keeps.
    if (value != nullptr && value->is_number_float()) {
        const double carried = value->get<double>();
        char buffer[64];
        // Writes the shortest digits that read back as the same double, so 0.1 becomes "0.1" and
        // not its long binary expansion.
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, carried);
        const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
        // 1e300 is written "1e+300" and goes the longer way; infinity has no 'e' in its text, so
        // it needs the finite test.
        if (carried != 0 && std::isfinite(carried) && text.find('e') == std::string_view::npos) {
            return Decimal::parse(text);
        }
    }
    const auto raw = string(value);
    if (!raw) return std::nullopt;
    return numberFromText(*raw);
}

std::optional<Decimal> numberFromText(std::string_view text)
{
    const std::string trimmed = text::trimmed(text);
    if (trimmed.empty()) return std::nullopt;
    const auto parsed = Decimal::parse(trimmed);
    // Parsing alone would let "1e400" through, as decimal128 reaches far beyond what a double can
    // hold.
    if (!parsed || !fitsJson(*parsed)) return std::nullopt;
    return parsed;
}

std::optional<bool> boolean(const Json* value)
{
    if (value == nullptr) return std::nullopt;
    if (value->is_boolean()) return value->get<bool>();
    // Numbers are not read as truth values, so 0 and 1 give nothing.
    if (!value->is_string()) return std::nullopt;
    return booleanFromText(value->get_ref<const std::string&>());
}

// The whole text must match and is not trimmed here, unlike in numberFromText.
std::optional<bool> booleanFromText(std::string_view text)
{
    const std::string lowered = text::lowercased(text);
    if (lowered == "true") return true;
    if (lowered == "false") return false;
    return std::nullopt;
}

}  // namespace tarnel::JSONValue
