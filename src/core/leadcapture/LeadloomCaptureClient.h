#pragma once

#include "core/common/Date.h"
#include "core/common/Json.h"
#include "core/leadcapture/LeadloomCaptureBatch.h"
#include "core/leadcapture/LeadloomCaptureReceipt.h"
#include "core/leadcapture/LeadloomCaptureToken.h"
#include "core/planwright/HTTPRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tarnel {

class LeadloomCaptureError;
class LeadloomCaptureSignIn;
class LeadloomCaptureTokenStore;
class RequestTransport;

// Sends one batch to the lead service and owns the use of its token: the stored one while it has
// time left, a new exchange otherwise, one renewal on 401, and the token given back on sign-out or
// when it was obtained for a send nobody wants any more. Keeps no state of its own; every call may
// run on any thread and ends with the transport's cancellation when `stop` is requested.
class LeadloomCaptureClient final {
public:
    struct Dependencies {
        std::string baseURL;
        std::shared_ptr<LeadloomCaptureTokenStore> store;
        std::shared_ptr<LeadloomCaptureSignIn> signIn;
        std::shared_ptr<RequestTransport> transport;
        // The clock; the system's by default.
        std::function<Date()> now;
        // The multipart boundary; "TarnelCapture-" and a new upper-case UUID by default.
        std::function<std::string()> boundary;
        // Whether the owner still wants a token being obtained; always by default.
        std::function<bool()> stillCurrent;
    };

    explicit LeadloomCaptureClient(Dependencies dependencies);

    const std::string& baseURL() const { return baseURL_; }

    // Throws a LeadloomCaptureError: the batch's own problem or one that is too large before any
    // token is read, a sign-in failure, or the service's refusal.
    LeadloomCaptureReceipt send(const LeadloomCaptureBatch& batch, std::stop_token stop = {});
    LeadloomCaptureToken token(bool renew = false, std::stop_token stop = {});
    // Gives the token back to the service it came from; never fails.
    void revoke(const LeadloomCaptureToken& token, std::stop_token stop = {});
    // Removes the stored token and gives it back; never fails.
    void signOut(std::stop_token stop = {});

    // The transport of the application: libcurl, 60 s without data and 120 s in all unless a request
    // says otherwise, redirects returned as answers, no cookies or cache.
    static std::shared_ptr<RequestTransport> liveTransport();
    // Sends through `transport`. `sent` tells whether the request carries the batch, so that a
    // connection that ended after it went out is `uncertain`. Throws a LeadloomCaptureError or the
    // transport's cancellation, nothing else; every status is an answer.
    static TransportAnswer perform(const HTTPRequest& request, RequestTransport& transport, bool sent,
                                   std::stop_token stop = {});
    // A service text fit to show: control characters out, blanks trimmed, at most 300 characters;
    // nothing for anything but a text, or for a blank one. Null is none.
    static std::optional<std::string> readable(const Json* value);

    static std::string defaultBoundary();
    // multipart/form-data: picture-N.png|jpg|webp as "image" parts, then the trimmed note as "text".
    static std::string body(const LeadloomCaptureBatch& batch, std::string_view boundary);
    // The upload request; throws the "too_large" error past 40 MiB of body.
    static HTTPRequest request(const LeadloomCaptureBatch& batch, std::string_view baseURL, std::string_view token,
                               std::string_view boundary);
    static LeadloomCaptureReceipt receipt(int status, std::string_view body, std::string_view baseURL);
    // `json` is the answer's object, or null.
    static LeadloomCaptureError failure(int status, const Json* json);

private:
    HTTPRequest revocation(const LeadloomCaptureToken& token) const;

    std::string baseURL_;
    std::shared_ptr<LeadloomCaptureTokenStore> store_;
    std::shared_ptr<LeadloomCaptureSignIn> signIn_;
    std::shared_ptr<RequestTransport> transport_;
    std::function<Date()> now_;
    std::function<std::string()> boundary_;
    std::function<bool()> stillCurrent_;
};

}  // namespace tarnel
