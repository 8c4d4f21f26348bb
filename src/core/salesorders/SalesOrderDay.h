#pragma once

#include "core/common/Date.h"

#include <string>
#include <string_view>

namespace tarnel {

// Days of sales orders and pickups, written "yyyy-MM-dd".
namespace SalesOrderDay {
// Four digits, dash, two digits, dash, two digits: a day of year 1 or later that exists in the
// Gregorian calendar.
bool isReal(std::string_view text);
// The day of `date` on this computer's calendar and time zone.
std::string local(Date date);
}  // namespace SalesOrderDay

}  // namespace tarnel
