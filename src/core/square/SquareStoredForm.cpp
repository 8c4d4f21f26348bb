/*
 * Reads members of stored JSON records and throws as soon as the shape is not the expected one.
 * Some functions fetch a member by key, others check a value's type, and the optionalText and
 * optionalBoolean helpers do both in turn.
 */
#include "core/square/SquareStoredForm.h"

#include "core/common/JSONValue.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tarnel::SquareStoredForm {

namespace {

// Being noreturn, it lets the checks below go straight on to use the value, with no return after a
// refusal.
[[noreturn]] void refuse(std::string_view what) { throw std::invalid_argument(std::string(what)); }

}  // namespace

const Json& required(const Json& object, std::string_view key)
{
    if (!object.is_object()) refuse("a stored record is not an object");
    const Json* member = JSONValue::member(object, key);
    if (member == nullptr || member->is_null()) refuse("a stored record lacks a required member");
    // The reference is to the member itself, so the caller's object must outlive its use.
    return *member;
}

const Json* optional(const Json& object, std::string_view key)
{
    if (!object.is_object()) refuse("a stored record is not an object");
    const Json* member = JSONValue::member(object, key);
    return member == nullptr || member->is_null() ? nullptr : member;
}

std::string text(const Json& value)
{
    if (!value.is_string()) refuse("a stored text is not text");
    return value.get<std::string>();
}

bool boolean(const Json& value)
{
    if (!value.is_boolean()) refuse("a stored flag is not a Boolean");
    return value.get<bool>();
}

double number(const Json& value)
{
    // A number that has no double form is refused just like a value of another type.
    const auto converted = isJsonNumber(value) ? jsonDouble(value) : std::nullopt;
    if (!converted) refuse("a stored number is not a number");
    return *converted;
}

std::optional<std::string> optionalText(const Json& object, std::string_view key)
{
    const Json* member = optional(object, key);
    // Only a missing or null member gives none; one of the wrong type still throws.
    return member ? std::optional<std::string>(text(*member)) : std::nullopt;
}

std::optional<bool> optionalBoolean(const Json& object, std::string_view key)
{
    const Json* member = optional(object, key);
    return member ? std::optional<bool>(boolean(*member)) : std::nullopt;
}

}  // namespace tarnel::SquareStoredForm
