#pragma once

#include "core/common/Json.h"
#include "core/square/SquareExpected.h"

#include <optional>
#include <string>

namespace tarnel {

// A Square write exactly as it was sent, kept with its hold so that it can be sent again unchanged.
struct SquareSentRequest {
    // The document a sale is claimed for; any kind text is kept as read.
    struct Target {
        std::string kind;
        std::string id;
        std::string number;
        friend bool operator==(const Target&, const Target&) = default;
    };

    std::string operationKey;
    std::optional<SquareExpected> expected;
    std::string reason;
    std::string booksRecord;
    bool allowMatched = false;
    std::optional<std::string> customerID;
    std::optional<Target> target;
    std::optional<bool> noSalesOrder;

    friend bool operator==(const SquareSentRequest&, const SquareSentRequest&) = default;
};

// The stored form: members under their own names, absent optionals left out. Reading is strict
// (a missing required member or a wrong type throws); a null optional reads as absent.
void to_json(Json& json, const SquareSentRequest& request);
void from_json(const Json& json, SquareSentRequest& request);

}  // namespace tarnel
