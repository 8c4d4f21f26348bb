/*
 * Builds a shortcut's text by walking a fixed table of modifiers and adding the key's name last.
 */
#include "core/shell/KeyModifiers.h"

#include <array>
#include <utility>

namespace tarnel {

std::string shortcutLabel(KeyModifiers modifiers, std::string_view keyName)
{
    // The table's order sets the label's, not the bits' order, where meta comes before shift.
    static constexpr std::array<std::pair<KeyModifier, std::string_view>, 4> names{{
        {KeyModifier::ctrl, "Ctrl"}, {KeyModifier::alt, "Alt"}, {KeyModifier::shift, "Shift"}, {KeyModifier::meta, "Meta"}}};
    std::string label;
    for (const auto& [modifier, name] : names) {
        if (!modifiers.has(modifier)) continue;
        label += name;
        label += '+';
    }
    label += keyName;
    return label;
}

}  // namespace tarnel
