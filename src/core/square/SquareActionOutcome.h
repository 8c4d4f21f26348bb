#pragma once

#include "core/shell/ToastKind.h"
#include "core/square/SquareClaimTarget.h"
#include "core/square/SquareReviewAction.h"
#include "core/square/SquareReviewAnswer.h"

#include <optional>
#include <string>

namespace tarnel {

// The status line of a Square write's answer, compared with what was asked.
struct SquareActionOutcome {
    // The claim a write asked for.
    struct Requested {
        std::string customerID;
        SquareClaimKind kind = SquareClaimKind::invoice;
        std::string id;
        std::string number;
        friend bool operator==(const Requested&, const Requested&) = default;
    };

    std::string status;
    std::optional<std::string> claimed;  // the payment id a claim was recorded for
    bool known = true;                   // false: the answer does not show the write's effect yet
    // A write not yet seen done, or done otherwise than asked, is told as a notice.
    ToastKind kind = ToastKind::confirmation;

    friend bool operator==(const SquareActionOutcome&, const SquareActionOutcome&) = default;

    // `subject` is the payment id the write was about, when it was about a sale.
    static SquareActionOutcome of(SquareReviewAction action, const SquareReviewAnswer& answer,
                                  const std::optional<Requested>& requested, const std::optional<std::string>& subject);
};

}  // namespace tarnel
