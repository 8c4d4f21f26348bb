/*
 * Makes the libcurl carriers for plain and streamed requests, handing each the system clock.
 */
#include "core/planwright/PlanwrightTransports.h"

#include "core/common/Clock.h"
#include "core/planwright/CurlByteStreamTransport.h"
#include "core/planwright/CurlRequestTransport.h"

namespace tarnel {

std::shared_ptr<RequestTransport> PlanwrightTransports::live()
{
    return std::make_shared<CurlRequestTransport>(Clock::system());
}

std::shared_ptr<ByteStreamTransport> PlanwrightTransports::liveStream()
{
    return std::make_shared<CurlByteStreamTransport>(Clock::system());
}

// Each call builds two new carriers, in the member order request, then stream, that the braces
// rely on.
PlanwrightTransports PlanwrightTransports::makeLive() { return {live(), liveStream()}; }

}  // namespace tarnel
