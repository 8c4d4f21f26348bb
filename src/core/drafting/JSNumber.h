#pragma once

#include "core/common/Decimal.h"

#include <string>

// Numbers of the AI's answers written and converted the way its JSON and its prompts read them.
namespace tarnel::JSNumber {

// The number as script engines write it: "0" for either zero, whole values below 1e21 as plain
// digits, otherwise the shortest text that reads back the same ("0.1", "1e-05", "1e+21");
// "NaN", "Infinity" and "-Infinity" for those values.
std::string string(double value);

// The decimal with the digits of `string`, so a tenth is exactly 0.1.
Decimal decimal(double value);

}  // namespace tarnel::JSNumber
