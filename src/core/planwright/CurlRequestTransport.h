#pragma once

#include "core/planwright/CurlTransfer.h"
#include "core/planwright/RequestTransport.h"

#include <chrono>

namespace tarnel {

class Clock;

// The request carrier on libcurl. A request may go `requestTimeout` without any data moving, or
// its own time-out when it names one, and `resourceTimeout` in all. Its requests share connections.
class CurlRequestTransport final : public RequestTransport {
public:
    explicit CurlRequestTransport(Clock& clock, std::chrono::milliseconds requestTimeout = std::chrono::seconds(25),
                                  std::chrono::milliseconds resourceTimeout = std::chrono::seconds(120));

    TransportAnswer send(const HTTPRequest& request, std::stop_token stop) override;

private:
    Clock& clock_;
    std::chrono::milliseconds requestTimeout_;
    std::chrono::milliseconds resourceTimeout_;
    CurlShare share_;
};

}  // namespace tarnel
