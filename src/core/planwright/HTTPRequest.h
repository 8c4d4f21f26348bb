#pragma once

#include "core/planwright/HTTPHeaders.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace tarnel {

// One HTTP request as the Planwright client hands it to a transport.
struct HTTPRequest {
    std::string method = "GET";
    std::string url;
    HTTPHeaders headers;
    // The body bytes; sent whenever the method is not GET or HEAD, or when not empty.
    std::string body;
    // How long the transfer may go without any data moving.
    std::chrono::milliseconds timeout = defaultTimeout;
    // The most answer bytes the transfer takes; past it, it is aborted at once, so no server can
    // fill the memory. A JSON page is far smaller than a document's PDF, the largest answer.
    std::size_t answerLimit = jsonAnswerLimit;

    // The time-out of every request that names none of its own.
    static constexpr std::chrono::milliseconds defaultTimeout{60'000};
    static constexpr std::size_t jsonAnswerLimit = std::size_t{8} << 20;
    static constexpr std::size_t pdfAnswerLimit = std::size_t{64} << 20;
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
