#pragma once

#include "core/common/Date.h"
#include "core/common/Decimal.h"

#include <optional>
#include <string>
#include <string_view>

// A JSON number read from its own text, giving exactly what the readers of a parsed document give
// for the same number (`Json.h`): the fast readers of large texts use these, so that both kinds of
// reader agree number for number.
namespace tarnel::JsonNumber {

// True for text that is one JSON number `parseJson` accepts: JSON's grammar, and a value a double
// can hold (the parser refuses "1e400" and integers of more than 308 digits).
bool accepts(std::string_view token);

// The value of an accepted number, as `from_json` of Decimal gives it.
Decimal value(std::string_view token);
// The shortest decimal text of an accepted number, as `jsonNumberText` gives it.
std::string text(std::string_view token);
// An accepted number as `JSONValue::number` reads it: nothing when it does not fit JSON.
std::optional<Decimal> lenientValue(std::string_view token);
// An accepted number as a stored date reads it (`stored::date`); nothing when that read fails.
std::optional<Date> date(std::string_view token);

}  // namespace tarnel::JsonNumber
