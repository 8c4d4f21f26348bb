#pragma once

#include "core/common/Date.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The day rules of sales orders: days are sent and compared as "yyyy-MM-dd" text.
namespace SalesOrderDay {
// A day of the Gregorian calendar (UTC) that exists, written with ASCII digits, nothing around it.
bool isReal(std::string_view text);
// The day of `date` in the computer's time zone; such texts compare in date order.
std::string local(Date date);
// The fix form's day: one "yyyy-MM-dd" formatter (Gregorian, en_US_POSIX) in the computer's time
// zone as it was when first used. `read` gives the start of that day, nothing for any other text.
std::optional<Date> read(std::string_view text);
std::string written(Date date);
}  // namespace SalesOrderDay

}  // namespace tarnel
