#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>

// Tolerant readers of one untyped JSON value out of outside answers (Zoho, the Planwright server,
// stored files). A missing member is a null pointer; a member of the wrong shape reads as nothing.
namespace tarnel::JSONValue {

// Text as it is; a number (never a Boolean) as its shortest decimal text; else nothing.
std::optional<std::string> string(const Json* value);
// A number, or plain decimal text ("12.50", ".5", "1e3", trimmed); never a Boolean; nothing for
// anything else and for a number that does not fit JSON (`fitsJson`: "1e400").
std::optional<Decimal> number(const Json* value);
// `string`, trimmed of white space and line breaks at both ends (an empty text stays present).
std::optional<std::string> trimmedText(const Json* value);
// A Boolean, or the text "true"/"false" in any case; never a number; else nothing.
std::optional<bool> boolean(const Json* value);

// The tolerant reading of a text as a number and as a Boolean, as `number` and `boolean` read a
// JSON string.
std::optional<Decimal> numberFromText(std::string_view text);
std::optional<bool> booleanFromText(std::string_view text);

// The member `key` of `object` (nothing when `object` is not an object or lacks it).
const Json* member(const Json& object, std::string_view key);
// The member `key` when it is a list of objects only (an empty list included); else nothing.
const Json* objectList(const Json& object, std::string_view key);
// The member `key` when it is an object; else nothing.
const Json* objectMember(const Json& object, std::string_view key);

// Shorthands for a member of an object.
inline std::optional<std::string> string(const Json& object, std::string_view key)
{
    return string(member(object, key));
}
inline std::optional<std::string> trimmedText(const Json& object, std::string_view key)
{
    return trimmedText(member(object, key));
}
inline std::optional<Decimal> number(const Json& object, std::string_view key) { return number(member(object, key)); }
inline std::optional<bool> boolean(const Json& object, std::string_view key) { return boolean(member(object, key)); }

}  // namespace tarnel::JSONValue
