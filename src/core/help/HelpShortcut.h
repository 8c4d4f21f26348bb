#pragma once

#include <string>

namespace tarnel {

// One row of a help topic's shortcut table: the keys as this platform names them ("Ctrl+Shift+C",
// "↑ ↓"), and what they do. A row without keys is a section heading titled by its action.
struct HelpShortcut {
    std::string keys;
    std::string action;

    static HelpShortcut section(std::string title) { return {"", std::move(title)}; }
    bool isSection() const { return keys.empty(); }
    friend bool operator==(const HelpShortcut&, const HelpShortcut&) = default;
};

}  // namespace tarnel
