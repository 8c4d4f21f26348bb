/*
 * Builds, checks and stores the lead service's token. make() reduces the service's address to its
 * origin, which usable() later compares, so a token isn't used for another service.
 */
#include "core/leadcapture/LeadloomCaptureToken.h"

#include "core/common/StoredJson.h"
#include "core/leadcapture/LeadloomCapture.h"

#include <nlohmann/json.hpp>

#include <regex>

#ifndef TARNEL_LEADLOOM_TOKEN_PREFIX
#error "TARNEL_LEADLOOM_TOKEN_PREFIX must be set by the build"
#endif

namespace tarnel {

LeadloomCaptureToken LeadloomCaptureToken::make(std::string accessToken, Date expiresAt, std::string_view serviceURL)
{
    return LeadloomCaptureToken{std::move(accessToken), expiresAt, LeadloomCapture::origin(serviceURL)};
}

std::string_view LeadloomCaptureToken::prefix() { return TARNEL_LEADLOOM_TOKEN_PREFIX; }

bool LeadloomCaptureToken::wellFormed(std::string_view text)
{
    // Built once, on the first call. The prefix is joined in as pattern text, so a regex
    // metacharacter in the build setting would act as one.
    static const std::regex pattern("^" TARNEL_LEADLOOM_TOKEN_PREFIX "[A-Za-z0-9_-]{43}$");
    return std::regex_match(text.begin(), text.end(), pattern);
}

bool LeadloomCaptureToken::usable(std::string_view url, Date now) const
{
    // Strictly more than the margin: 600 seconds left is refused, 601 accepted.
    return leadloom == LeadloomCapture::origin(url)
        && expiresAt.secondsSince(now) > static_cast<double>(LeadloomCapture::renewalMargin.count());
}

void to_json(Json& json, const LeadloomCaptureToken& token)
{
    json = Json::object();
    json["accessToken"] = token.accessToken;
    json["expiresAt"] = stored::dateJson(token.expiresAt);
    json["leadloom"] = token.leadloom;
}

void from_json(const Json& json, LeadloomCaptureToken& token)
{
    const Json& object = stored::object(json);
    // Fields are filled one after another, so a failure partway leaves the earlier ones already
    // changed.
    token.accessToken = stored::text(object, "accessToken");
    token.expiresAt = stored::date(object, "expiresAt");
    token.leadloom = stored::text(object, "leadloom");
}

}  // namespace tarnel
