#pragma once

#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>

// Zoho record identifiers: checked before they go into a path or an address, read from answers.
namespace tarnel::CRMValue {

// Non-empty and ASCII digits only: no blank, sign, point or digit of another script.
bool isID(std::string_view text);
// The identifier in a JSON text or number when `isID` accepts it; else nothing.
std::optional<std::string> id(const Json* value);

}  // namespace tarnel::CRMValue
