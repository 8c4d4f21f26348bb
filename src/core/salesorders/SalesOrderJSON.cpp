#include "core/salesorders/SalesOrderJSON.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/salesorders/SalesOrderDay.h"

#include <nlohmann/json.hpp>

namespace tarnel::SalesOrderJSON {

namespace {

bool absentOrNull(const Json* value) { return value == nullptr || value->is_null(); }

// A counted number from 0 to 100000.
std::optional<Decimal> countable(const Json* value)
{
    const auto number = JSONValue::number(value);
    if (!number || number->isNegative() || *number > Decimal(100000)) return std::nullopt;
    return number;
}

}  // namespace

bool isIdentifier(std::string_view text) { return text.size() <= 40 && text::isASCIIDigits(text); }

std::optional<std::string> identifier(const Json* value)
{
    if (value == nullptr || !value->is_string()) return std::nullopt;
    std::string trimmed = text::trimmed(value->get_ref<const std::string&>());
    if (!isIdentifier(trimmed)) return std::nullopt;
    return trimmed;
}

std::string text(const Json* value, std::size_t limit)
{
    return text::firstGraphemes(text::trimmed(JSONValue::string(value).value_or("")), limit);
}

std::optional<std::string> optionalText(const Json* value, std::size_t limit)
{
    return text::nonEmpty(text(value, limit));
}

std::optional<std::string> whole(const Json* value, std::size_t limit)
{
    if (value == nullptr || !value->is_string()) return std::nullopt;
    std::string trimmed = text::trimmed(value->get_ref<const std::string&>());
    if (text::utf16Length(trimmed) > limit) return std::nullopt;
    return trimmed;
}

std::optional<std::string> absentOr(const Json* value, std::size_t limit)
{
    if (absentOrNull(value)) return std::string();
    return whole(value, limit);
}

std::optional<int> count(const Json* value)
{
    const auto number = countable(value);
    if (!number) return std::nullopt;
    return static_cast<int>(number->truncatedInt64().value_or(0));
}

std::optional<int> wholeNumber(const Json* value)
{
    const auto number = countable(value);
    if (!number) return std::nullopt;
    const auto integral = number->truncatedInt64();
    if (!integral || Decimal(*integral) != *number) return std::nullopt;
    return static_cast<int>(*integral);
}

std::optional<Date> date(const Json* value)
{
    const auto milliseconds = JSONValue::number(value);
    if (!milliseconds || !(*milliseconds > Decimal(0)) ||
        *milliseconds > Decimal(std::int64_t{253402300799999})) {
        return std::nullopt;
    }
    return Date::fromUnixSeconds(milliseconds->toDouble() / 1000.0);
}

bool flag(const Json* value) { return value != nullptr && value->is_boolean() && value->get<bool>(); }

std::optional<std::optional<Decimal>> amountOrNull(const Json* value)
{
    if (absentOrNull(value)) return std::optional<Decimal>();
    if (!isJsonNumber(*value)) return std::nullopt;
    const auto amount = JSONValue::number(value);
    if (!amount || amount->isNegative()) return std::nullopt;
    return std::optional<Decimal>(*amount);
}

std::optional<std::optional<std::string>> idOrNull(const Json* value)
{
    if (absentOrNull(value)) return std::optional<std::string>();
    auto id = identifier(value);
    if (!id) return std::nullopt;
    return std::optional<std::string>(std::move(*id));
}

bool isDate(std::string_view text) { return SalesOrderDay::isReal(text); }

}  // namespace tarnel::SalesOrderJSON
