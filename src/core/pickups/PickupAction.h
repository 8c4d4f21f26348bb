#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tarnel {

// What staff can do to a pickup; the raw value is the action sent to the server.
enum class PickupAction { hold, release, pickedUp, undo, fulfill };

inline constexpr std::array<PickupAction, 5> allPickupActions{PickupAction::hold, PickupAction::release,
                                                              PickupAction::pickedUp, PickupAction::undo,
                                                              PickupAction::fulfill};

std::string_view rawValue(PickupAction action);
// The button's text.
std::string_view label(PickupAction action);
// The text shown while the action runs.
std::string_view progress(PickupAction action);
std::optional<PickupAction> pickupActionFromRaw(std::string_view raw);

}  // namespace tarnel
