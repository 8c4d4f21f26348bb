#pragma once

#include "core/planwright/PlanwrightAccount.h"

#include <string>
#include <string_view>

namespace tarnel {

// Whether the maker's AI answers Paste a list and Describe a quote now, and the sentence that says
// so or says why not. Reads nothing but its arguments.
namespace BrimmoralAIStatus {

struct Status {
    bool available = false;
    std::string text;
    friend bool operator==(const Status&, const Status&) = default;
};

// The first of `preview`, `demo`, `available`, `connecting` and `signedIn` that holds decides;
// `name` is the AI's name, used only when it is available.
Status describe(bool preview, bool demo, bool available, bool connecting, bool signedIn,
                std::string_view name = PlanwrightAccount::genericAssistant);

}  // namespace BrimmoralAIStatus

}  // namespace tarnel
