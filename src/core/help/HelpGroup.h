#pragma once

#include <string>
#include <vector>

namespace tarnel {

// A heading of the topic list and the ids of its topics in display order.
struct HelpGroup {
    std::string title;
    std::vector<std::string> ids;

    friend bool operator==(const HelpGroup&, const HelpGroup&) = default;
};

}  // namespace tarnel
