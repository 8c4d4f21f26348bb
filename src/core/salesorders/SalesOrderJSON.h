#pragma once

#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The tolerant readers of every sales-order answer, one JSON value at a time (nullptr: the key is
// missing). None throws: an empty result tells the caller to drop the field or the record.
namespace SalesOrderJSON {

// 1 to 40 ASCII digits, taken as they are.
bool isIdentifier(std::string_view text);
// A JSON text, trimmed, that is an identifier; a number does not count.
std::optional<std::string> identifier(const Json* value);
// Text or a number's text, trimmed, cut to its first `limit` characters; empty when neither.
std::string text(const Json* value, std::size_t limit);
// As `text`, nothing when empty.
std::optional<std::string> optionalText(const Json* value, std::size_t limit);
// A JSON text, trimmed, of at most `limit` UTF-16 units; never cut.
std::optional<std::string> whole(const Json* value, std::size_t limit);
// Missing or null gives empty text; otherwise as `whole`.
std::optional<std::string> absentOr(const Json* value, std::size_t limit);
// A number from 0 to 100000, its integer part.
std::optional<int> count(const Json* value);
// A whole number from 0 to 100000.
std::optional<int> wholeNumber(const Json* value);
// Milliseconds since 1970 UTC, from 1 to the last millisecond of the year 9999.
std::optional<Date> date(const Json* value);
// True only for the JSON Boolean true.
bool flag(const Json* value);
// Outer nothing: not acceptable; inner nothing: missing or null. A number of at least 0 only.
std::optional<std::optional<Decimal>> amountOrNull(const Json* value);
// Outer nothing: not acceptable; inner nothing: missing or null. An identifier text only.
std::optional<std::optional<std::string>> idOrNull(const Json* value);
// A real Gregorian day written "yyyy-MM-dd".
bool isDate(std::string_view text);

}  // namespace SalesOrderJSON

}  // namespace tarnel
