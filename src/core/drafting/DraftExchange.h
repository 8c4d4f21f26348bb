#pragma once

#include <string>

namespace tarnel {

// One exchange shown in the describe-a-quote sheet: the words as sent and the reply of that turn.
struct DraftExchange {
    std::string said;
    std::string reply;

    friend bool operator==(const DraftExchange&, const DraftExchange&) = default;
};

}  // namespace tarnel
