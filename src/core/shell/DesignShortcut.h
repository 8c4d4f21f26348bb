#pragma once

#include "core/documents/SearchMode.h"

#include <string>
#include <string_view>

namespace tarnel {

// A shortcut as the panel's texts were designed with it ("⌘⇧C", "⌥↩", "⌘⌥0", "esc") in this
// platform's words ("Ctrl+Shift+C", "Alt+Enter", "Ctrl+Alt+0", "Esc"), through the one key
// mapping. Leading modifier symbols become modifiers; the rest is the key: "↩" is Enter, "esc" is
// Esc, a lower-case letter is written in upper case, anything else is kept ("↑↓", "[", ","); modifiers alone are
// named alone ("⌘" is "Ctrl").
std::string designShortcutLabel(std::string_view designKeys);

// The hint of a search mode: Ctrl and its one-based place for the first nine, Ctrl+Alt+0 for the tenth.
std::string shortcutHint(SearchMode mode);

// The keys of all the search-mode tabs as a range: "Ctrl+1–Ctrl+9 and Ctrl+Alt+0".
std::string shortcutRange();

}  // namespace tarnel
