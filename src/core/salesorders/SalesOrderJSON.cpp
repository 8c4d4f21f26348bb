/*
 * Reads single JSON values that may be missing or of the wrong type, answering with an empty text,
 * an `invalid` kind or no date.
 */
#include "core/salesorders/SalesOrderJSON.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::string SalesOrderJSON::text(const Json* value, std::size_t limit)
{
    const auto read = JSONValue::string(value);
    if (!read) return {};
    // Trimming comes before the cut, so leading blanks use up none of the limit.
    return text::firstGraphemes(text::trimmed(*read), limit);
}

SalesOrderJSON::AmountOrNull SalesOrderJSON::amountOrNull(const Json* value)
{
    if (value == nullptr || value->is_null()) return {};
    // JSONValue::number also takes decimal text, as date() relies on, so a text such as "12" has
    // to be turned away before it.
    if (!isJsonNumber(*value)) return {AmountOrNull::Kind::invalid, {}};
    const auto amount = JSONValue::number(value);
    if (!amount || amount->isNegative()) return {AmountOrNull::Kind::invalid, {}};
    return {AmountOrNull::Kind::amount, *amount};
}

std::optional<Date> SalesOrderJSON::date(const Json* value)
{
    static const Decimal lastMillisecond = Decimal::parse("253402300799999").value();
    const auto milliseconds = JSONValue::number(value);
    // The range is checked on the exact Decimal, before the conversion to double; the upper bound
    // itself still passes.
    if (!milliseconds || *milliseconds <= Decimal() || *milliseconds > lastMillisecond) return std::nullopt;
    return Date::fromUnixSeconds(milliseconds->toDouble() / 1000.0);
}

}  // namespace tarnel
