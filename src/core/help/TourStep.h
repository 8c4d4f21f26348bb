#pragma once

#include "core/help/HelpShortcut.h"

#include <string>
#include <vector>

namespace tarnel {

// One card of the first-run tour: the symbol on its tile, its title, one paragraph, and the keys
// it teaches (possibly none).
struct TourStep {
    std::string symbol;
    std::string title;
    std::string message;
    std::vector<HelpShortcut> shortcuts;

    friend bool operator==(const TourStep&, const TourStep&) = default;
};

}  // namespace tarnel
