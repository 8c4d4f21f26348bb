#pragma once

#include "core/common/Decimal.h"
#include "core/common/JSONValue.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lenient readings of the refund server's values that its records and plans share.
namespace tarnel::refundWire {

// Trimmed text; missing or of another kind gives "".
inline std::string text(const Json& object, std::string_view key)
{
    return JSONValue::trimmedText(object, key).value_or("");
}

// Trimmed text, none when empty.
inline std::optional<std::string> optionalText(const Json& object, std::string_view key)
{
    std::string read = text(object, key);
    if (read.empty()) return std::nullopt;
    return read;
}

// Text as sent, untrimmed.
inline std::string rawText(const Json& object, std::string_view key)
{
    return JSONValue::string(object, key).value_or("");
}

// A decimal; missing or unreadable gives 0.
inline Decimal amount(const Json& object, std::string_view key)
{
    return JSONValue::number(object, key).value_or(Decimal());
}

inline bool flag(const Json& object, std::string_view key) { return JSONValue::boolean(object, key).value_or(false); }

// The non-empty trimmed texts of a list, in order; none when nothing remains or it is no list.
std::optional<std::vector<std::string>> textList(const Json& object, std::string_view key);

// Spaces and tabs off both ends, line breaks kept: how typed amounts are trimmed.
std::string_view withoutBlanks(std::string_view text);

}  // namespace tarnel::refundWire
