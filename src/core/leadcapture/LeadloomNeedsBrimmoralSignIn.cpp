/*
 * Refuses each token request at once with a `signIn` error, touching neither the transport nor the
 * stop token.
 */
#include "core/leadcapture/LeadloomCaptureError.h"
#include "core/leadcapture/LeadloomCaptureSignIn.h"

namespace tarnel {

LeadloomCaptureToken LeadloomNeedsBrimmoralSignIn::newToken(std::string_view, RequestTransport&, Date, std::stop_token)
{
    throw LeadloomCaptureError(LeadloomCaptureError::Kind::signIn, std::string(message), "brimmoral_signed_out");
}

}  // namespace tarnel
