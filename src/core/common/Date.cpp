#include "core/common/Date.h"

namespace tarnel {

namespace {
// 2001-01-01 00:00:00 UTC in seconds since the Unix epoch.
constexpr double referenceEpochUnixSeconds = 978'307'200;
}  // namespace

Date Date::fromUnixSeconds(double seconds) { return Date{seconds - referenceEpochUnixSeconds}; }

Date Date::fromTimePoint(std::chrono::system_clock::time_point timePoint)
{
    return fromUnixSeconds(std::chrono::duration<double>(timePoint.time_since_epoch()).count());
}

double Date::unixSeconds() const { return referenceSeconds + referenceEpochUnixSeconds; }

std::chrono::system_clock::time_point Date::timePoint() const
{
    const auto sinceEpoch = std::chrono::duration<double>(unixSeconds());
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

}  // namespace tarnel
