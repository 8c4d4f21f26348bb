/*
 * Gives states and sections their server words and display texts from two tables indexed by enum
 * value. Reading goes the other way, comparing a server word with each row in turn; the match is
 * exact, including case.
 */
#include "core/pickups/PickupState.h"

namespace tarnel {

namespace {

struct StateWords {
    std::string_view raw;
    std::string_view label;
};

// The rows follow PickupState's order, since the enum value is the index: needsAttention is 3 and
// reads the fourth row.
constexpr StateWords stateWords[] = {{"scheduled", "Scheduled"},     {"held", "On hold"},
                                     {"picked_up", "Picked up"},     {"needs_attention", "Needs attention"},
                                     {"fulfilled", "Fulfilled"},     {"unknown", "Unknown"}};

constexpr StateWords sectionWords[] = {{"overdue", "Overdue"}, {"today", "Today"}, {"upcoming", "Upcoming"}};

}  // namespace

std::string_view rawValue(PickupState state) { return stateWords[static_cast<int>(state)].raw; }
std::string_view label(PickupState state) { return stateWords[static_cast<int>(state)].label; }

// An unrecognised word gives nothing, which Pickup::read turns into PickupState::unknown; the word
// "unknown" itself is matched like the others.
std::optional<PickupState> pickupStateFromRaw(std::string_view raw)
{
    for (const PickupState state : allPickupStates)
        if (rawValue(state) == raw) return state;
    return std::nullopt;
}

std::string_view rawValue(PickupSection section) { return sectionWords[static_cast<int>(section)].raw; }
std::string_view title(PickupSection section) { return sectionWords[static_cast<int>(section)].label; }

// Nothing is returned for an unrecognised word; Pickup::read then files the pickup under today.
std::optional<PickupSection> pickupSectionFromRaw(std::string_view raw)
{
    for (const PickupSection section : allPickupSections)
        if (rawValue(section) == raw) return section;
    return std::nullopt;
}

}  // namespace tarnel
