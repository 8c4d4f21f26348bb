#pragma once

#include "core/shell/KeyModifiers.h"

#include <string>
#include <string_view>

namespace tarnel {

// A system-wide key combination: a key by its X keysym name and exact modifiers.
struct HotKeyCombination {
    std::string keyName;  // "space", "a", "F5": the X keysym name
    KeyModifiers modifiers;

    // "Alt+Space"
    std::string label() const;
    friend bool operator==(const HotKeyCombination&, const HotKeyCombination&) = default;
};

// The two system-wide hot keys and how the user's choices become combinations and messages.
namespace HotKeyChoice {

inline constexpr unsigned searchKeyID = 1;
inline constexpr unsigned captureKeyID = 2;

// The search key for a `Preferences.shortcut` preset: "optionSpace" (Alt+Space), "controlOptionSpace"
// (Meta+Alt+Space), "commandShiftSpace" (Ctrl+Shift+Space); any other text gives Alt+Space.
HotKeyCombination searchPreset(std::string_view preset);

// The sentences shown when a key could not be taken; `status` is the X error that refused it.
std::string searchKeyFailure(int status);
std::string captureKeyFailure(int status);

}  // namespace HotKeyChoice

}  // namespace tarnel
