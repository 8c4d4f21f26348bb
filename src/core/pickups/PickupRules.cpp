/*
 * Decides sections, checks hold reasons and counts days using nothing but the arguments given.
 */
#include "core/pickups/PickupRules.h"

#include "core/common/Date.h"
#include "core/common/Text.h"

namespace tarnel {

PickupSection PickupRules::section(std::string_view shipmentDate, std::string_view today)
{
    if (shipmentDate.empty() || shipmentDate == today) return PickupSection::today;
    // Text order is day order only because months and days have leading zeros: "-09" sorts before
    // "-10".
    return shipmentDate < today ? PickupSection::overdue : PickupSection::upcoming;
}

std::optional<std::string> PickupRules::holdReason(std::string_view typed)
{
    std::string reason = text::trimmed(typed);
    // Length is counted in graphemes after trimming, so surrounding blanks and multi-byte
    // characters do not use up the limit.
    if (reason.empty() || text::graphemeCount(reason) > holdReasonLimit) return std::nullopt;
    for (const char32_t scalar : text::scalars(reason))
        if (scalar < 0x20 || scalar == 0x7F) return std::nullopt;
    return reason;
}

std::string PickupRules::day(std::string_view text, int days)
{
    const auto start = dayStart(text, "UTC");
    if (!start) return std::string(text);
    return dayText(start->advanced(86'400.0 * days), "UTC");
}

}  // namespace tarnel
