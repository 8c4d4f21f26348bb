/*
 * Keeps the words of each action in one table: rawValue, label and progress index it by the enum's
 * value, and pickupActionFromRaw searches it backwards.
 */
#include "core/pickups/PickupAction.h"

namespace tarnel {

namespace {

struct ActionWords {
    std::string_view raw;
    std::string_view label;
    std::string_view progress;
};

// Rows must follow the enum's order: pickedUp has the value 2 and so reads the third row,
// "picked_up". A new action needs a row here and an entry in allPickupActions.
constexpr ActionWords actionWords[] = {{"hold", "Hold\u2026", "Holding\u2026"},
                                       {"release", "Release hold", "Releasing\u2026"},
                                       {"picked_up", "Mark picked up", "Marking picked up\u2026"},
                                       {"undo", "Undo picked up", "Undoing\u2026"},
                                       {"fulfill", "Fulfill now", "Fulfilling in Zoho\u2026"}};

}  // namespace

std::string_view rawValue(PickupAction action) { return actionWords[static_cast<int>(action)].raw; }
std::string_view label(PickupAction action) { return actionWords[static_cast<int>(action)].label; }
std::string_view progress(PickupAction action) { return actionWords[static_cast<int>(action)].progress; }

std::optional<PickupAction> pickupActionFromRaw(std::string_view raw)
{
    for (const PickupAction action : allPickupActions)
        if (rawValue(action) == raw) return action;
    return std::nullopt;
}

}  // namespace tarnel
