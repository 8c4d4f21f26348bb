#pragma once

#include "core/common/Json.h"
#include "core/square/SquareClaimTarget.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The tolerant JSON readers and identifier checks of every Square record. None of them throws.
namespace tarnel::SquareJSON {

// The largest magnitude a whole number may have: 2^53 - 1.
inline constexpr std::int64_t largestWhole = 9007199254740991;

// The member as text (a number as its decimal text), trimmed; the empty text for anything else.
std::string text(const Json& object, std::string_view key);
// `text`, the empty text giving nothing.
std::optional<std::string> optional(const Json& object, std::string_view key);
// A JSON number (never a Boolean) with a whole value of magnitude up to `largestWhole`.
std::optional<std::int64_t> whole(const Json* value);
std::optional<std::int64_t> whole(const Json& object, std::string_view key);
// The member when it is a JSON Boolean; false otherwise.
bool flag(const Json& object, std::string_view key);
// A claim's target: "kind" exactly "invoice" or "quote", "id" a Books identifier.
std::optional<SquareClaimTarget> target(const Json* value);
// "currency" trimmed and upper-cased when it is three ASCII letters; "USD" otherwise.
std::string currency(const Json& object);
// "version" as sent (not trimmed), when not empty and at most 200 characters.
std::optional<std::string> version(const Json& object);

// 1 to 192 ASCII letters, digits, "_" and "-".
bool isPaymentID(std::string_view text);
// 36 lower-case hexadecimal digits and "-".
bool isItemID(std::string_view text);
// 1 to 40 ASCII digits.
bool isBooksID(std::string_view text);

}  // namespace tarnel::SquareJSON
