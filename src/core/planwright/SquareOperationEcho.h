#pragma once

#include "core/common/Json.h"

#include <optional>
#include <string>

namespace tarnel {

// What a Square answer says of the operation a write was filed under.
struct SquareOperationEcho {
    std::string key;    // empty when the server sent none
    std::string state;  // the operation's state word as sent; empty when missing
    bool replayed = false;

    friend bool operator==(const SquareOperationEcho&, const SquareOperationEcho&) = default;

    // The answer's "operation" object read leniently; nothing when it is missing or not an object.
    static std::optional<SquareOperationEcho> of(const Json& answer);
};

}  // namespace tarnel
