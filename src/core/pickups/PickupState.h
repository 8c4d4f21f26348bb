/*
 * Defines the states and schedule sections of a pickup, with conversions to and from the server's
 * words. The enum values double as table indexes in the implementation, so reordering the
 * enumerators means reordering the tables too.
 */
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tarnel {

// Where one pickup stands.
enum class PickupState { scheduled, held, pickedUp, needsAttention, fulfilled, unknown };

// The reverse lookup walks this array, so a state left out of it could be written as a word but
// never read back.
inline constexpr std::array<PickupState, 6> allPickupStates{PickupState::scheduled,      PickupState::held,
                                                            PickupState::pickedUp,       PickupState::needsAttention,
                                                            PickupState::fulfilled,      PickupState::unknown};

std::string_view rawValue(PickupState state);
std::string_view label(PickupState state);
std::optional<PickupState> pickupStateFromRaw(std::string_view raw);

// The part of the schedule a pickup is listed under.
enum class PickupSection { overdue, today, upcoming };

// Must name every section for the same reason: pickupSectionFromRaw tries just these.
inline constexpr std::array<PickupSection, 3> allPickupSections{PickupSection::overdue, PickupSection::today,
                                                                PickupSection::upcoming};

std::string_view rawValue(PickupSection section);
std::string_view title(PickupSection section);
std::optional<PickupSection> pickupSectionFromRaw(std::string_view raw);

}  // namespace tarnel
