#pragma once

#include "core/zoho/ZohoRelay.h"

#include <stop_token>

namespace tarnel {

// How the Zoho client reaches Zoho: one relayed call, one answer.
class ZohoTransport {
public:
    virtual ~ZohoTransport() = default;

    // Carries one call. Throws only when no Zoho answer was obtained (relay failure, sign-in gone,
    // refusal, cancellation); a Zoho error status comes back as an answer. A write that is stopped
    // after it went out is reported as an uncertain outcome, never as a plain cancellation, since
    // Zoho may have acted on it.
    virtual ZohoRelayResponse zoho(const ZohoRelayRequest& request, std::stop_token stop) = 0;
};

}  // namespace tarnel
