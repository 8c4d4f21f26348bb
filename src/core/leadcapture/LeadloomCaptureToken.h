#pragma once

#include "core/common/Date.h"
#include "core/common/Json.h"

#include <string>
#include <string_view>

namespace tarnel {

// The lead service's access token as kept between sends, with the origin of the service that
// issued it.
struct LeadloomCaptureToken {
    std::string accessToken;
    Date expiresAt;
    std::string leadloom;

    // Keeps only the origin of `serviceURL`.
    static LeadloomCaptureToken make(std::string accessToken, Date expiresAt, std::string_view serviceURL);

    // A setting of the build, shared with the lead service; ends in an underscore.
    static std::string_view prefix();
    // The prefix and exactly 43 characters of A-Z, a-z, 0-9, "_" and "-".
    static bool wellFormed(std::string_view text);
    // Issued by the service at `url` and with more than the renewal margin left at `now`.
    bool usable(std::string_view url, Date now) const;

    bool operator==(const LeadloomCaptureToken&) const = default;
};

// {"accessToken": text, "expiresAt": seconds since 2001, "leadloom": text}; reading requires all
// three with their types and checks nothing of the token's form.
void to_json(Json& json, const LeadloomCaptureToken& token);
void from_json(const Json& json, LeadloomCaptureToken& token);

}  // namespace tarnel
