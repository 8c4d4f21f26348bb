#include "core/catalog/KeyedForm.h"

#include "core/common/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tarnel::keyed {

void fail(const std::string& message) { throw Json::type_error::create(302, message, nullptr); }

const Json& required(const Json& object, std::string_view key)
{
    if (!object.is_object()) fail("expected an object");
    const auto found = object.find(key);
    if (found == object.end()) {
        throw Json::out_of_range::create(403, "key '" + std::string(key) + "' not found", nullptr);
    }
    return *found;
}

const Json* optionalMember(const Json& object, std::string_view key)
{
    if (!object.is_object()) fail("expected an object");
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::string text(const Json& object, std::string_view key)
{
    const Json& value = required(object, key);
    if (!value.is_string()) fail("'" + std::string(key) + "' must be text");
    return value.get<std::string>();
}

bool boolean(const Json& object, std::string_view key)
{
    const Json& value = required(object, key);
    if (!value.is_boolean()) fail("'" + std::string(key) + "' must be a Boolean");
    return value.get<bool>();
}

int integer(const Json& value)
{
    constexpr auto highest = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (value.is_number_unsigned()) {
        if (const auto whole = value.get<std::uint64_t>(); whole <= highest) return static_cast<int>(whole);
    } else if (value.is_number_integer()) {
        const auto whole = value.get<std::int64_t>();
        if (whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()) {
            return static_cast<int>(whole);
        }
    }
    fail("expected an integer");
}

int integer(const Json& object, std::string_view key) { return integer(required(object, key)); }

Date date(const Json& value)
{
    // Through Decimal, so that a time the parser kept as exact digits reads too.
    const Decimal seconds = value.get<Decimal>();
    if (seconds.isNaN()) fail("a date must be a number");
    return Date::fromReferenceSeconds(seconds.toDouble());
}

Date date(const Json& object, std::string_view key) { return date(required(object, key)); }

std::optional<Decimal> optionalDecimal(const Json& object, std::string_view key)
{
    const Json* value = optionalMember(object, key);
    if (value == nullptr) return std::nullopt;
    return value->get<Decimal>();
}

std::optional<bool> optionalBoolean(const Json& object, std::string_view key)
{
    if (optionalMember(object, key) == nullptr) return std::nullopt;
    return boolean(object, key);
}

std::optional<std::string> optionalText(const Json& object, std::string_view key)
{
    if (optionalMember(object, key) == nullptr) return std::nullopt;
    return text(object, key);
}

Json dateValue(Date date) { return Json(date.referenceSeconds); }

void putOptional(Json& object, std::string_view key, const std::optional<Decimal>& value)
{
    if (value) object[std::string(key)] = *value;
}

const std::string& rawText(const Json& value)
{
    if (!value.is_string()) fail("expected raw text");
    return value.get_ref<const std::string&>();
}

bool isNumberText(std::string_view text)
{
    if (text.empty()) return false;
    const std::u32string scalars = text::scalars(text);
    return std::all_of(scalars.begin(), scalars.end(), [](char32_t scalar) { return text::isNumberCharacter(scalar); });
}

}  // namespace tarnel::keyed
