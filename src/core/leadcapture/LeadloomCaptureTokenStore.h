#pragma once

#include "core/leadcapture/LeadloomCaptureToken.h"

#include <optional>

namespace tarnel {

// Where the lead-service token is kept between sends. Each operation may throw; removing an absent
// token is no failure.
class LeadloomCaptureTokenStore {
public:
    virtual ~LeadloomCaptureTokenStore() = default;
    virtual std::optional<LeadloomCaptureToken> read() = 0;
    virtual void save(const LeadloomCaptureToken& token) = 0;
    virtual void remove() = 0;
};

}  // namespace tarnel
