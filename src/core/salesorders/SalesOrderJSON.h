#pragma once

#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <cstddef>
#include <optional>
#include <string>

namespace tarnel {

// The tolerant readers of sales-order and pickup records, beside the strict ones of the records.
namespace SalesOrderJSON {
// A JSON text or number, trimmed, cut to its first `limit` user-perceived characters; "" otherwise.
std::string text(const Json* value, std::size_t limit);

// An amount that may be null: missing or null, a JSON number of 0 or more, or anything else.
struct AmountOrNull {
    enum class Kind { null, amount, invalid };
    Kind kind = Kind::null;
    Decimal amount;
};
AmountOrNull amountOrNull(const Json* value);

// Milliseconds since 1970 (a number or plain decimal text) above 0 and within the year 9999.
std::optional<Date> date(const Json* value);
}  // namespace SalesOrderJSON

}  // namespace tarnel
