#pragma once

#include "core/pickups/PickupState.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The pure rules of the pickup schedule.
namespace PickupRules {

inline constexpr std::size_t holdReasonLimit = 500;

// The section of a shipment day against the store's day; no day is today.
PickupSection section(std::string_view shipmentDate, std::string_view today);
// The reason to send, trimmed: 1 to 500 characters on one line without control characters.
std::optional<std::string> holdReason(std::string_view typed);
// The day `days` later (earlier when negative), counted in UTC; a text that is no day comes back.
std::string day(std::string_view text, int days);

}  // namespace PickupRules

}  // namespace tarnel
