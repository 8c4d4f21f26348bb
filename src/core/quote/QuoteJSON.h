#pragma once

#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>

// The field readers of Zoho Books JSON shared by the Books record readers and the estimate readers.
// A missing key is a null pointer.
namespace tarnel::QuoteJSON {

// The value as text (a number as its digits, never a Boolean) trimmed of white space and line
// breaks; empty when there is none.
std::string text(const Json* value);
// The trimmed text, or nothing when it is empty.
std::optional<std::string> optionalText(const Json* value);
// The value as a valid Books ID, or TarnelError "Zoho returned <subject> without a valid ID.".
std::string requiredID(const Json* value, std::string_view subject);
// The value as a valid Books ID, or nothing.
std::optional<std::string> optionalID(const Json* value);

// A Books record ID: at least one character, every one a numeric character of any script.
bool isBooksID(std::string_view text);

}  // namespace tarnel::QuoteJSON
