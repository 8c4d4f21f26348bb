/*
 * Runs a request through CurlTransfer and gathers the whole body before returning it with the
 * head. If the transfer throws, the partly filled answer is lost with the call.
 */
#include "core/planwright/CurlRequestTransport.h"

#include "core/planwright/CurlTransfer.h"

namespace tarnel {

CurlRequestTransport::CurlRequestTransport(Clock& clock, std::chrono::milliseconds resourceTimeout)
    : clock_(clock), resourceTimeout_(resourceTimeout)
{
}

TransportAnswer CurlRequestTransport::send(const HTTPRequest& request, std::stop_token stop)
{
    TransportAnswer answer;
    // No head sink is needed, since `run` returns the head.
    const CurlTransfer::Sinks sinks{{}, [&answer](std::string_view bytes) { answer.body.append(bytes); }};
    answer.response = CurlTransfer::run(request, {request.timeout, resourceTimeout_}, clock_,
                                        sinks, stop, &share_);
    return answer;
}

}  // namespace tarnel
