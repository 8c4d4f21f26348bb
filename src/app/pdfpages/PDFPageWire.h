#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <sys/socket.h>

// What the application and its page-drawing process say to each other over one socket: fixed
// records in the machine's own byte order (both ends are built together), each followed by its
// bytes where it says so.
namespace tarnel::PDFPageWire {

// The first thing the drawing process sends, once it is ready to read and draw. A process that ends
// or says anything else first is a reader that is missing or damaged.
struct Ready {
    std::uint64_t magic;
};
inline constexpr std::uint64_t readyMagic = 0x7365676150666450;  // "PdfPages"

enum class Command : std::uint32_t {
    keep = 1,    // a document's bytes follow (`length` of them), kept under `document`
    forget = 2,  // the document is no longer needed
    draw = 3,    // a `Draw` record follows; an `Answer` comes back
    describe = 4,  // a `Describe` record follows; a `Description` comes back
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

// The document read as a PDF: its page count and each page's size. The reading may take
// `milliseconds` and `memoryBytes` more than the drawing process held before it began.
struct Describe {
    std::uint32_t milliseconds;
    std::uint64_t memoryBytes;
};

enum class Outcome : std::uint32_t {
    drawn = 0,       // what was asked follows: the drawing's pixels, or the description's pages
    unreadable = 1,  // the bytes are no PDF, or the page does not exist
    overBound = 2,   // the drawing or reading ran past its time or memory and was stopped
    locked = 3,      // the PDF is locked with a password
};

struct Answer {
    Outcome outcome;
    std::int32_t width;
    std::int32_t height;
    std::int32_t reserved;
};

// A description: when `outcome` is `drawn`, `pages` `PageSize` records follow, one per page in order.
struct Description {
    Outcome outcome;
    std::int32_t pages;
};

// A page's size in points, its rotation applied.
struct PageSize {
    double width;
    double height;
};

// The largest part drawn in one answer: 64 megapixels.
inline constexpr std::int64_t largestDrawing = 64LL * 1024 * 1024;
// The most pages a description gives (16 MB of sizes); a PDF with more is over the bound.
inline constexpr std::int32_t mostPages = 1 << 20;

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
