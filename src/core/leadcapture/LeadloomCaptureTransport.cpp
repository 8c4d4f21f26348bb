/*
 * Runs requests through a transport and turns its failures into errors the user can act on. The
 * main distinction is whether the batch may have arrived: a connection never made is offline,
 * while one lost after a batch went out is uncertain. HTTP statuses are not judged here but
 * returned to the caller. It also cleans the service's own texts before they are shown.
 */
#include "core/leadcapture/LeadloomCaptureClient.h"

#include "core/common/Clock.h"
#include "core/common/Text.h"
#include "core/leadcapture/LeadloomCaptureError.h"
#include "core/planwright/CurlRequestTransport.h"
#include "core/planwright/TransportError.h"

#include <nlohmann/json.hpp>
#include <unicode/uchar.h>

#include <chrono>

namespace tarnel {

namespace {

using Kind = LeadloomCaptureError::Kind;

LeadloomCaptureError mayHaveArrived()
{
    return LeadloomCaptureError(Kind::uncertain,
        "The connection to Leadloom ended before it answered, so the capture may have arrived. Check Leadloom's "
        "Capture page before sending again.");
}

// The connection was never made, so nothing of the request left this computer.
bool neverReached(TransportError::Code code)
{
    return code == TransportError::Code::cannotConnect || code == TransportError::Code::secureConnectionFailed;
}

bool isControl(char32_t scalar)
{
    // Format characters are invisible too, such as zero-width joiners and marks that change text
    // direction.
    const auto type = u_charType(static_cast<UChar32>(scalar));
    return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR;
}

bool isHorizontalBlank(char32_t scalar)
{
    return scalar == U'\t' || u_charType(static_cast<UChar32>(scalar)) == U_SPACE_SEPARATOR;
}

}  // namespace

std::shared_ptr<RequestTransport> LeadloomCaptureClient::liveTransport()
{
    return std::make_shared<CurlRequestTransport>(Clock::system(), std::chrono::seconds(120));
}

TransportAnswer LeadloomCaptureClient::perform(const HTTPRequest& request, RequestTransport& transport, bool sent,
                                               std::stop_token stop)
{
    TransportAnswer answer;
    try {
        answer = transport.send(request, stop);
    } catch (const LeadloomCaptureError&) {
        throw;
    } catch (const TransportError& error) {
        // Tested before the others so that a stop requested by the caller isn't reported as a lost
        // connection.
        if (error.isCancellation()) throw;
        if (neverReached(error.code()))
            throw LeadloomCaptureError(Kind::offline, "Tarnel couldn't reach Leadloom (" + error.sentence() + ") Nothing was sent.");
        // Comes after the neverReached() test: even an upload is plainly offline when no
        // connection was made, and only later failures leave its fate open.
        if (sent) throw mayHaveArrived();
        throw LeadloomCaptureError(Kind::offline, "Tarnel couldn't reach Leadloom (" + error.sentence() + ")");
    } catch (...) {
        // An unknown exception doesn't tell how far the request got, so for a batch the cautious
        // answer is uncertain.
        if (sent) throw mayHaveArrived();
        throw LeadloomCaptureError(Kind::offline, "Tarnel couldn't reach Leadloom. Nothing was sent.");
    }
    // A status outside HTTP's range is no HTTP answer.
    if (answer.response.status < 100 || answer.response.status > 599)
        throw LeadloomCaptureError(Kind::unexpected, "Leadloom's answer couldn't be read.");
    // A 401 or 503 is returned like a 200; send() needs to see the 401 to renew its token.
    return answer;
}

std::optional<std::string> LeadloomCaptureClient::readable(const Json* value)
{
    if (!value || !value->is_string()) return std::nullopt;
    std::u32string kept;
    // Control characters go before the trimming, so blanks behind a leading line break are at the
    // edge by then and are trimmed as well.
    for (const char32_t scalar : text::scalars(value->get_ref<const std::string&>()))
        if (!isControl(scalar)) kept.push_back(scalar);
    std::size_t first = 0;
    std::size_t end = kept.size();
    while (first < end && isHorizontalBlank(kept[first])) ++first;
    while (end > first && isHorizontalBlank(kept[end - 1])) --end;
    if (first == end) return std::nullopt;
    // Cuts by graphemes, not bytes, so a character made of several code points isn't split at the
    // limit.
    return text::firstGraphemes(text::utf8(std::u32string_view(kept).substr(first, end - first)), 300);
}

}  // namespace tarnel
