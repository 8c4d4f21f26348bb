#pragma once

#include "core/planwright/HTTPRequest.h"

#include <functional>
#include <stop_token>
#include <string_view>

namespace tarnel {

// Sends one HTTP request and hands the answer over while it arrives: the head once, then the body
// in chunks that end at every CR or LF and are never longer than 4096 bytes.
class ByteStreamTransport {
public:
    using Head = std::function<void(const HTTPResponse&)>;
    // May throw; the stream then stops and the transport throws the same error.
    using Chunk = std::function<void(std::string_view)>;

    static constexpr std::size_t chunkLimit = 4096;

    virtual ~ByteStreamTransport() = default;
    // Calls `head` and `chunk` on the calling thread, in order, and returns the whole body and head.
    virtual TransportAnswer stream(const HTTPRequest& request, const Head& head, const Chunk& chunk,
                                   std::stop_token stop) = 0;
};

}  // namespace tarnel
