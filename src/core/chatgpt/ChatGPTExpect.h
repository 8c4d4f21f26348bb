#pragma once

#include <string>

namespace tarnel {

// The row or quote line a ChatGPT command's sender saw at the position it names: the opaque handle
// the panel state reported and the title shown. Only the handle is compared before acting.
struct ChatGPTExpect {
    std::string id;
    std::string title;

    bool operator==(const ChatGPTExpect&) const = default;
};

}  // namespace tarnel
