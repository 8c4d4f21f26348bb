#pragma once

#include "core/drafting/DraftCustomerOffer.h"
#include "core/drafting/DraftFollowUp.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// What the session keeps about the draft applied last: what went in, the follow-ups asked for
// (each once, in the order first asked) and the customer offer with the quote's customer as the
// draft left it.
struct DraftAppliedSummary {
    std::string summary;  // empty while part of the draft is still waiting
    std::vector<DraftFollowUp> followUps;
    std::optional<DraftCustomerOffer> customer;
    std::optional<std::string> customerBefore;

    friend bool operator==(const DraftAppliedSummary&, const DraftAppliedSummary&) = default;
};

}  // namespace tarnel
