#pragma once

#include "core/common/Json.h"

#include <optional>
#include <stdexcept>
#include <string_view>

// The strict keyed reading of the Square stored records: a required member must be there with its
// type, an optional one may be missing or null; anything else throws std::invalid_argument.
namespace tarnel::SquareStoredForm {

const Json& required(const Json& object, std::string_view key);
// Nothing when the member is missing or null.
const Json* optional(const Json& object, std::string_view key);

std::string text(const Json& value);
bool boolean(const Json& value);
// A JSON number (never a Boolean), as a double.
double number(const Json& value);

std::optional<std::string> optionalText(const Json& object, std::string_view key);
std::optional<bool> optionalBoolean(const Json& object, std::string_view key);

}  // namespace tarnel::SquareStoredForm
