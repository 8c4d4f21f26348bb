#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tarnel {

// What the shell tells the ChatGPT connector about the search panel: whether it is on screen,
// what of the shell covers it (an alert, the tour, the palette, a sheet), and how to bring it up.
struct ChatGPTPanel {
    std::function<bool()> visible = [] { return false; };
    std::function<std::optional<std::string>()> overlay = [] { return std::optional<std::string>(); };
    std::function<void()> show = [] {};
};

}  // namespace tarnel
