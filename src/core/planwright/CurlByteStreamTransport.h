#pragma once

#include "core/planwright/ByteStreamTransport.h"

#include <chrono>

namespace tarnel {

class Clock;

// The streaming carrier on libcurl. Each request's time-out is both how long it may go without data
// and how long it may take in all.
class CurlByteStreamTransport final : public ByteStreamTransport {
public:
    explicit CurlByteStreamTransport(Clock& clock);

    TransportAnswer stream(const HTTPRequest& request, const Head& head, const Chunk& chunk,
                           std::stop_token stop) override;

private:
    Clock& clock_;
};

}  // namespace tarnel
