/*
 * Streams a request through CurlTransfer while cutting the body into chunks. Bytes flow from
 * libcurl's body sink into ChunkCutter, which adds each finished chunk to the answer's body and
 * then hands it to the caller. The rest without a line end is handed over only after the transfer
 * has succeeded.
 */
#include "core/planwright/CurlByteStreamTransport.h"

#include "core/planwright/CurlTransfer.h"

#include <algorithm>

namespace tarnel {

namespace {

// Cuts the body into the chunks the caller sees: each ends at a CR or LF, or at the size limit.
class ChunkCutter {
public:
    ChunkCutter(std::string& body, const ByteStreamTransport::Chunk& chunk) : body_(body), chunk_(chunk)
    {
        pending_.reserve(ByteStreamTransport::chunkLimit);
    }

    void take(std::string_view bytes)
    {
        while (!bytes.empty()) {
            // At least 1 here, because a full buffer is handed over and emptied before the loop
            // goes on.
            const std::size_t room = ByteStreamTransport::chunkLimit - pending_.size();
            const std::size_t end = bytes.substr(0, room).find_first_of("\r\n");
            // The line end stays in its chunk, and CR and LF each end one: "ab\r\ncd" gives
            // "ab\r", then "\n", while "cd" waits for more bytes or `finish`.
            const std::size_t count = end == std::string_view::npos ? std::min(room, bytes.size()) : end + 1;
            pending_.append(bytes.substr(0, count));
            bytes.remove_prefix(count);
            if (end != std::string_view::npos || pending_.size() >= ByteStreamTransport::chunkLimit) hand();
        }
    }

    void finish()
    {
        if (!pending_.empty()) hand();
    }

private:
    void hand()
    {
        body_.append(pending_);
        // A throw from here leaves through the body sink and ends the transfer, so the uncleared
        // buffer is not used again.
        if (chunk_) chunk_(pending_);
        pending_.clear();
    }

    std::string& body_;
    const ByteStreamTransport::Chunk& chunk_;
    std::string pending_;
};

}  // namespace

CurlByteStreamTransport::CurlByteStreamTransport(Clock& clock) : clock_(clock) {}

TransportAnswer CurlByteStreamTransport::stream(const HTTPRequest& request, const Head& head, const Chunk& chunk,
                                                std::stop_token stop)
{
    TransportAnswer answer;
    ChunkCutter cutter(answer.body, chunk);
    const CurlTransfer::Sinks sinks{head, [&cutter](std::string_view bytes) { cutter.take(bytes); }};
    answer.response = CurlTransfer::run(request, {request.timeout, request.timeout}, clock_, sinks, stop);
    cutter.finish();
    return answer;
}

}  // namespace tarnel
