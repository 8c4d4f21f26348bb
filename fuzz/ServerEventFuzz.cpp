// Event streams from the Planwright server: the events do not depend on where the chunks end,
// and events written back in the stream format read back as the same events.
#include "fuzz/FuzzCheck.h"

#include "core/planwright/ServerEventParser.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using tarnel::ServerEvent;
using tarnel::ServerEventParser;

// Feeds the stream to one parser piece by piece and gathers the events in order. The chunk size
// must be at least 1, or the loop would never advance. Ten bytes in chunks of 4 go in as 4, 4 and
// 2, since substr stops at the end.
std::vector<ServerEvent> parseInChunks(std::string_view stream, std::size_t chunkSize)
{
    ServerEventParser parser;
    std::vector<ServerEvent> events;
    for (std::size_t start = 0; start < stream.size(); start += chunkSize) {
        auto more = parser.pushBytes(stream.substr(start, chunkSize));
        events.insert(events.end(), more.begin(), more.end());
    }
    // Events have to come out of the pushes themselves; an event left open when the stream ends
    // must not appear here.
    tarnel::fuzz::require(parser.finish().empty(), "finishing gives no event");
    return events;
}

// A line break inside the data would end its field, so each line gets a field of its own: "a\nb"
// is written as "data: a" and "data: b". Empty data still gets one field.
std::string streamText(const std::vector<ServerEvent>& events)
{
    std::string text;
    for (const ServerEvent& event : events) {
        text += "event: " + event.event + "\n";
        std::size_t start = 0;
        for (;;) {
            const auto end = event.data.find('\n', start);
            // On the last line end is npos, and the huge length makes substr take the rest.
            text += "data: " + event.data.substr(start, end - start) + "\n";
            if (end == std::string::npos) break;
            start = end + 1;
        }
        text += "\n";
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tarnel::fuzz::require;
    if (size == 0) return 0;
    // The first byte gives a size from 1 to 16: 37 % 16 + 1 is 6.
    const std::size_t chunkSize = data[0] % 16 + 1;
    const std::string_view stream = tarnel::fuzz::text(data + 1, size - 1);

    // The reference reading takes the stream whole; the max keeps the chunk size at 1 when the
    // stream is empty.
    const auto events = parseInChunks(stream, std::max<std::size_t>(stream.size(), 1));
    require(parseInChunks(stream, chunkSize) == events, "the events do not depend on the chunks");
    require(parseInChunks(stream, 1) == events, "byte by byte gives the same events");
    require(parseInChunks(streamText(events), chunkSize) == events, "written events read back the same");
    return 0;
}
