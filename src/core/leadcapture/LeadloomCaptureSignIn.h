#pragma once

#include "core/common/Date.h"
#include "core/leadcapture/LeadloomCaptureToken.h"

#include <stop_token>
#include <string>
#include <string_view>

namespace tarnel {

class RequestTransport;

// How the lead-capture client obtains a new lead-service token. Throws a LeadloomCaptureError, or
// the transport's cancellation when `stop` ends it.
class LeadloomCaptureSignIn {
public:
    virtual ~LeadloomCaptureSignIn() = default;
    // `now` is the moment the token's lifetime counts from, taken before anything is sent.
    virtual LeadloomCaptureToken newToken(std::string_view baseURL, RequestTransport& transport, Date now,
                                          std::stop_token stop) = 0;
};

// Stands in for the exchange while the Brimmoral sign-in is missing: always refuses, sends nothing.
class LeadloomNeedsBrimmoralSignIn final : public LeadloomCaptureSignIn {
public:
    static constexpr std::string_view message =
        "Sign in to Brimmoral in Settings → Brimmoral account to send to Leadloom. Your pictures are kept here.";

    LeadloomCaptureToken newToken(std::string_view baseURL, RequestTransport& transport, Date now,
                                  std::stop_token stop) override;
};

}  // namespace tarnel
