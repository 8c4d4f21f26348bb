#pragma once

#include "core/shell/HotKeyChoice.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The user's choice of the system-wide key that starts a screen-area grab for lead capture,
// registered as the capture hot key. Stored by its raw value.
enum class LeadloomCaptureShortcut { off, controlOptionL, controlOptionShiftL, controlOptionShift4 };

namespace LeadloomCaptureShortcuts {

// Every choice, in the order the settings list them.
inline constexpr std::array<LeadloomCaptureShortcut, 4> allCases{
    LeadloomCaptureShortcut::off, LeadloomCaptureShortcut::controlOptionL, LeadloomCaptureShortcut::controlOptionShiftL,
    LeadloomCaptureShortcut::controlOptionShift4};
// The choice when nothing usable is stored.
inline constexpr LeadloomCaptureShortcut standard = LeadloomCaptureShortcut::controlOptionL;

}  // namespace LeadloomCaptureShortcuts

std::string_view rawValue(LeadloomCaptureShortcut shortcut);
// An exact, case-sensitive match of a raw value; nothing otherwise.
std::optional<LeadloomCaptureShortcut> leadloomCaptureShortcut(std::string_view raw);
// The key to register, through the desktop's key mapping (Control is Meta, Option is Alt); none for off.
std::optional<HotKeyCombination> key(LeadloomCaptureShortcut shortcut);
// "Off", or the key's label: "Alt+Meta+L".
std::string title(LeadloomCaptureShortcut shortcut);

}  // namespace tarnel
