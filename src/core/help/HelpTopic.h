#pragma once

#include "core/help/HelpShortcut.h"

#include <string>
#include <vector>

namespace tarnel {

// One built-in help topic: its stable id, what the list and the reader show, its body in the help
// markup (one line per element), its shortcut table and the words it is also found by.
struct HelpTopic {
    std::string id = {};
    std::string title = {};
    std::string symbol = {};
    std::string summary = {};
    std::vector<std::string> paragraphs = {};
    std::vector<HelpShortcut> shortcuts = {};
    std::vector<std::string> keywords = {};

    friend bool operator==(const HelpTopic&, const HelpTopic&) = default;
};

}  // namespace tarnel
