#pragma once

#include "core/square/SquareClaimTarget.h"
#include "core/square/SquareReviewAction.h"

#include <optional>
#include <string>

namespace tarnel {

// One review action as the application asks the server to carry it out.
struct SquareReviewRequest {
    // The claim's document: its kind and Books id.
    struct Target {
        SquareClaimKind kind = SquareClaimKind::invoice;
        std::string id;
        friend bool operator==(const Target&, const Target&) = default;
    };

    std::string id;
    SquareReviewAction action = SquareReviewAction::resolve;
    std::string reason;
    std::string booksRecord;
    std::optional<std::string> customerID;
    std::optional<Target> target;
    // Lets an "already in Books" action leave the record empty; never sent.
    bool allowMatched = false;
    bool noSalesOrder = false;

    friend bool operator==(const SquareReviewRequest&, const SquareReviewRequest&) = default;
};

}  // namespace tarnel
