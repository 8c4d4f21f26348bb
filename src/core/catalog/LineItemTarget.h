#pragma once

#include <string>

namespace tarnel {

// A line on screen that names a catalog item: the screen's key of the line ("quote:" and the line
// identifier in the composer), the item's identifier and whether the line may open it in Items.
struct LineItemTarget {
    std::string key;
    std::string itemID;
    bool canOpen = false;

    friend bool operator==(const LineItemTarget&, const LineItemTarget&) = default;
};

}  // namespace tarnel
