#pragma once

#include "core/planwright/ByteStreamTransport.h"
#include "core/planwright/RequestTransport.h"

#include <memory>

namespace tarnel {

class Clock;

// The two carriers a Planwright client is built with; tests hand in their own.
struct PlanwrightTransports {
    std::shared_ptr<RequestTransport> request;
    // None: the client reads every answer whole and never streams.
    std::shared_ptr<ByteStreamTransport> stream;

    // The request carrier on libcurl: a request may go its time-out without data and 120 s in all.
    static std::shared_ptr<RequestTransport> live();
    // The streaming carrier on libcurl: each request's time-out is both its idle and its total limit.
    static std::shared_ptr<ByteStreamTransport> liveStream();
    // Both live carriers.
    static PlanwrightTransports makeLive();
};

}  // namespace tarnel
