#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <sys/socket.h>

// What the application and its page-drawing process say to each other over one socket: fixed
// records in the machine's own byte order (both ends are built together), each followed by its
// bytes where it says so.
namespace tarnel::PDFPageWire {

enum class Command : std::uint32_t {
    keep = 1,    // a document's bytes follow (`length` of them), kept under `document`
    forget = 2,  // the document is no longer needed
    draw = 3,    // a `Draw` record follows; an `Answer` comes back
};

struct Header {
    Command command;
    std::uint32_t document;
    std::uint64_t length;
};

// Part of one page: the page drawn at `pageWidth` × `pageHeight` pixels, of which the rectangle at
// `x`, `y` of `width` × `height` pixels comes back. The drawing may take `milliseconds` and
// `memoryBytes` more than the drawing process held before it began.
struct Draw {
    std::int32_t page;
    std::int32_t pageWidth;
    std::int32_t pageHeight;
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
    std::uint32_t milliseconds;
    std::uint64_t memoryBytes;
};

enum class Outcome : std::uint32_t {
    drawn = 0,       // `width` × `height` pixels follow, 4 bytes each (Qt's ARGB32), row by row
    unreadable = 1,  // the bytes are no PDF, or the page does not exist
    overBound = 2,   // the drawing ran past its time or memory and was stopped
};

struct Answer {
    Outcome outcome;
    std::int32_t width;
    std::int32_t height;
    std::int32_t reserved;
};

// The largest part drawn in one answer: 64 megapixels.
inline constexpr std::int64_t largestDrawing = 64LL * 1024 * 1024;

// Sends all of `size` bytes on the socket; false once the other end is gone (never a SIGPIPE).
inline bool sendAll(int fd, const void* from, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(from);
    while (size > 0) {
        const auto sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

}  // namespace tarnel::PDFPageWire
