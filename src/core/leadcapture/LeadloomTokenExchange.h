#pragma once

#include "core/leadcapture/LeadloomCaptureSignIn.h"
#include "core/planwright/HTTPRequest.h"

#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tarnel {

// A lead-service token by OAuth 2.0 token exchange (RFC 8693) of the Brimmoral access token. Stores
// nothing and never retries; the client decides when a new token is needed.
class LeadloomTokenExchange final : public LeadloomCaptureSignIn {
public:
    static constexpr std::string_view grantType = "urn:ietf:params:oauth:grant-type:token-exchange";
    static constexpr std::string_view accessTokenType = "urn:ietf:params:oauth:token-type:access_token";
    // For a subject that is an identity token; the application always sends an access token.
    static constexpr std::string_view idTokenType = "urn:ietf:params:oauth:token-type:id_token";

    // Gives the subject token, or throws why there is none; may be called from any thread.
    using Subject = std::function<std::string(std::stop_token)>;

    explicit LeadloomTokenExchange(Subject subject, std::string subjectTokenType = std::string(accessTokenType));

    // Asks the subject first: its failure becomes a LeadloomCaptureError and nothing is sent.
    LeadloomCaptureToken newToken(std::string_view baseURL, RequestTransport& transport, Date now,
                                  std::stop_token stop) override;

    static HTTPRequest request(std::string_view baseURL, std::string_view subjectToken,
                               std::string_view subjectTokenType = accessTokenType);
    // The token of a 200 answer, or the refusal as a LeadloomCaptureError.
    static LeadloomCaptureToken token(int status, std::string_view body, std::string_view baseURL, Date now);

private:
    std::string subjectTokenType_;
    Subject subject_;
};

}  // namespace tarnel
