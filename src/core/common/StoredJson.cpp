/*
 * Turns parsed JSON into typed values and throws at the first value of the wrong kind. The keyed
 * readers check for an object, look the key up and pass what they find to the reader of its type;
 * the optional ones stop early when there is nothing to read. Numbers are read through exact
 * decimals or their text, and the writers at the end leave absent values out.
 */
#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <limits>

namespace tarnel::stored {

const Json& object(const Json& value)
{
    if (!value.is_object()) throw StoredFormError("expected an object");
    return value;
}

const Json& required(const Json& value, std::string_view key)
{
    // `object` returns the same value it was given, so the iterator may be compared with
    // `value.end()` below.
    const auto found = object(value).find(key);
    if (found == value.end()) throw StoredFormError("missing key " + std::string(key));
    return *found;
}

const Json* optional(const Json& value, std::string_view key)
{
    const auto found = object(value).find(key);
    // A null counts as missing here, while `required` hands it on to a type reader, which throws.
    if (found == value.end() || found->is_null()) return nullptr;
    return &*found;
}

std::string text(const Json& value)
{
    if (!value.is_string()) throw StoredFormError("expected text");
    return value.get<std::string>();
}

bool boolean(const Json& value)
{
    if (!value.is_boolean()) throw StoredFormError("expected a Boolean");
    return value.get<bool>();
}

Decimal decimal(const Json& value)
{
    if (!isJsonNumber(value)) throw StoredFormError("expected a number");
    const auto number = value.get<Decimal>();
    if (!fitsJson(number)) throw StoredFormError("expected a number that fits JSON");
    return number;
}

Date date(const Json& value)
{
    // Long fractions arrive as exact-number nodes: read every number through its text.
    const auto digits = isJsonNumber(value) ? jsonNumberText(value) : std::nullopt;
    if (!digits) throw StoredFormError("expected a date");
    double seconds = 0;
    const auto [end, error] = std::from_chars(digits->data(), digits->data() + digits->size(), seconds);
    // The whole text must be consumed: a number read only in part is refused as well.
    if (error != std::errc() || end != digits->data() + digits->size()) throw StoredFormError("expected a date");
    return Date::fromReferenceSeconds(seconds);
}

const Json& array(const Json& value)
{
    if (!value.is_array()) throw StoredFormError("expected a list");
    return value;
}

std::optional<std::string> optionalText(const Json& object, std::string_view key)
{
    const Json* value = optional(object, key);
    if (value == nullptr) return std::nullopt;
    return text(*value);
}

std::optional<bool> optionalBoolean(const Json& object, std::string_view key)
{
    const Json* value = optional(object, key);
    if (value == nullptr) return std::nullopt;
    return boolean(*value);
}

std::optional<Decimal> optionalDecimal(const Json& object, std::string_view key)
{
    const Json* value = optional(object, key);
    if (value == nullptr) return std::nullopt;
    return decimal(*value);
}

std::vector<std::string> texts(const Json& value)
{
    std::vector<std::string> result;
    for (const Json& element : array(value)) result.push_back(text(element));
    return result;
}

Json dateJson(Date date) { return Json(date.referenceSeconds); }

void putOptional(Json& object, std::string_view key, const std::optional<std::string>& value)
{
    // An absent value leaves the object untouched; a value already under the key is not removed.
    if (value) object[std::string(key)] = *value;
}

void putOptional(Json& object, std::string_view key, const std::optional<bool>& value)
{
    if (value) object[std::string(key)] = *value;
}

void putOptional(Json& object, std::string_view key, const std::optional<Decimal>& value)
{
    if (value) object[std::string(key)] = jsonNumber(*value);
}

int integer(const Json& value)
{
    const Decimal number = decimal(value);
    const auto whole = number.truncatedInt64();
    // 5.0 passes; 5.5 truncates to 5, which differs from it, and 3000000000 is whole but beyond an
    // int, so both throw.
    if (!whole || Decimal(*whole) != number || *whole < std::numeric_limits<int>::min() ||
        *whole > std::numeric_limits<int>::max()) {
        throw StoredFormError("expected an integer");
    }
    return static_cast<int>(*whole);
}

}  // namespace tarnel::stored
