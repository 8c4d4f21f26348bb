/*
 * Translates shortcuts written in design symbols into this platform's key names. Leading modifier
 * symbols are gathered into a set, the remaining text is taken as the key, and shortcutLabel
 * writes both. The search-mode hints are built as design symbols first and take the same path, so
 * their wording can't drift from the other labels.
 */
#include "core/shell/DesignShortcut.h"

#include "core/shell/KeyModifiers.h"

#include <array>
#include <utility>

namespace tarnel {

namespace {

constexpr std::array<std::pair<std::string_view, KeyModifier>, 4> designModifierSymbols{{
    {"\u2318", DesignKey::command},
    {"\u2325", DesignKey::option},
    {"\u2303", DesignKey::control},
    {"\u21E7", DesignKey::shift},
}};

std::string designKeyName(std::string_view key)
{
    if (key == "\u21A9") return "Enter";
    if (key == "esc") return "Esc";
    if (key == "\u232B") return "Backspace";
    // Only a single ASCII letter is raised; longer names and multi-byte symbols pass through
    // unchanged.
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return std::string(1, static_cast<char>(key[0] - 'a' + 'A'));
    return std::string(key);
}

}  // namespace

std::string designShortcutLabel(std::string_view designKeys)
{
    KeyModifiers modifiers;
    bool found = true;
    // Passes repeat until one strips nothing, so modifiers may come in any order: "⇧⌘C" loses ⇧ in
    // the first pass and ⌘ in the second, leaving "C".
    while (found && !designKeys.empty()) {
        found = false;
        for (const auto& [symbol, modifier] : designModifierSymbols) {
            if (designKeys.substr(0, symbol.size()) != symbol) continue;
            modifiers = modifiers | modifier;
            designKeys.remove_prefix(symbol.size());
            found = true;
        }
    }
    if (designKeys.empty()) {
        // Modifiers alone, as in "Ctrl-click".
        std::string label = shortcutLabel(modifiers, "");
        // With no key the label ends in its joining plus, which is dropped: "Ctrl+" becomes
        // "Ctrl". Empty input has no modifiers and no label, and pop_back on an empty string is
        // undefined.
        if (!label.empty()) label.pop_back();
        return label;
    }
    return shortcutLabel(modifiers, designKeyName(designKeys));
}

std::string shortcutHint(SearchMode mode)
{
    const int place = shortcutNumber(mode);
    if (place > 9) return designShortcutLabel("\u2318\u23250");
    return designShortcutLabel("\u2318" + std::to_string(place));
}

std::string shortcutRange()
{
    // The first nine modes run on in one key row; the tenth takes Alt as well.
    return shortcutHint(allSearchModes.front()) + "\u2013" + shortcutHint(allSearchModes[8]) + " and " +
           shortcutHint(allSearchModes.back());
}

}  // namespace tarnel
