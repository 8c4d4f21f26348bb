#pragma once

#include "core/common/Date.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

struct SalesOrderView;

// The sentences of a quote's sales-order run that depend on the locale, the clock or the time zone.
namespace SalesOrderTexts {

// "Ada Wren · $1,250.00 · 1 line · checked 5 minutes ago": the customer, the total, the lines and
// how long ago the check ran, leaving out every part the answer lacks.
std::string summary(const SalesOrderView& view, Date now, std::string_view locale);
// "Submitted Dec 17, 2026, 3:04 PM. The warehouse takes it from here.", or without the moment.
std::string submittedDetail(const SalesOrderView& view, std::string_view locale, std::string_view timeZone = {});
// The submit row's status while no request runs: why it can't be submitted, or that all is clear.
std::string submitStatus(const SalesOrderView& view);
// An entry's update time, named where the locale has a name; empty without one.
std::string updated(const std::optional<Date>& at, Date now, std::string_view locale);

}  // namespace SalesOrderTexts

}  // namespace tarnel
