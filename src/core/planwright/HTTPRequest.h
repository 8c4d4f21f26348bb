#pragma once

#include "core/planwright/HTTPHeaders.h"

#include <chrono>
#include <optional>
#include <string>

namespace tarnel {

// One HTTP request as the Planwright client hands it to a transport.
struct HTTPRequest {
    std::string method = "GET";
    std::string url;
    HTTPHeaders headers;
    // The body bytes; sent whenever the method is not GET or HEAD, or when not empty.
    std::string body;
    // How long the transfer may go without any data moving; none: the transport's own limit.
    std::optional<std::chrono::milliseconds> timeout;
};

// The head of an HTTP answer.
struct HTTPResponse {
    int status = 0;
    HTTPHeaders headers;
};

// A whole answer as a transport returns it: the body bytes and the head.
struct TransportAnswer {
    std::string body;
    HTTPResponse response;
};

}  // namespace tarnel
