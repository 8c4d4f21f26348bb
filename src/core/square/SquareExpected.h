#pragma once

#include "core/common/Json.h"

#include <optional>
#include <string>

namespace tarnel {

// What the client last saw of the row a Square write acts on.
struct SquareExpected {
    std::optional<std::string> version;
    std::optional<std::string> state;
    std::optional<bool> resolved;

    friend bool operator==(const SquareExpected&, const SquareExpected&) = default;

    bool isEmpty() const { return !version && !state && !resolved; }
    // Only the present members: {"version", "state", "resolved"}.
    Json json() const;
};

// The stored form is the JSON form; reading takes each member as optional and throws
// std::invalid_argument for a member of the wrong type.
void to_json(Json& json, const SquareExpected& expected);
void from_json(const Json& json, SquareExpected& expected);

// The two members a Square write adds to its body.
struct SquareOperationFields {
    std::string key;
    std::optional<SquareExpected> expected;

    friend bool operator==(const SquareOperationFields&, const SquareOperationFields&) = default;
};

}  // namespace tarnel
