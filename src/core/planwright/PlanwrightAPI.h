#pragma once

#include "core/common/Json.h"
#include "core/planwright/HTTPRequest.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The constants of the Planwright sign-in (OAuth 2.0 code flow with PKCE, the server named as
// resource and checked as issuer) and the pure builders and checks around it. Refusals are
// TarnelError sentences.
namespace PlanwrightAPI {

// The public OAuth client; there is no client secret.
inline constexpr std::string_view clientID = "brimmoral-tarnel";
// The application's own URL scheme: its application identifier.
inline constexpr std::string_view callbackScheme = TARNEL_RELEASE_BUNDLE_ID;
inline constexpr std::string_view callbackURI = TARNEL_RELEASE_BUNDLE_ID "://planwright/callback";
inline constexpr std::string_view scope =
    "payments assistant designs.read sales.orders zoho leadloom.capture offline_access";
inline constexpr std::chrono::seconds assistantTimeout{120};

// The production server: a setting of the build.
std::string productionBaseURL();
// A Planwright on this computer that a developer or a test runs, named by this environment variable.
inline constexpr const char* localServerVariable = "TARNEL_LOCAL_PLANWRIGHT";
// `value` when it is an http address on localhost or 127.0.0.1 that `validateBaseURL` accepts;
// nothing for any other text, so the variable can never send a sign-in off this computer.
std::optional<std::string> localServer(const char* value);
// The server this run signs in to: the local one the environment names, else the production server.
std::string runningBaseURL();

// Throws unless `url` is an https address with a host and no path, port, credentials, query or
// fragment; with `allowLocal`, http on localhost or 127.0.0.1 (with any port) passes too.
void validateBaseURL(std::string_view url, bool allowLocal);
// The address without its trailing "/"s: what every endpoint address begins with.
std::string origin(std::string_view url);
// `origin(base)` followed by `path` ("/…").
std::string endpoint(std::string_view base, std::string_view path);

// The address the browser sign-in opens.
std::string authorizationURL(std::string_view base, std::string_view state, std::string_view challenge);
// The authorization code out of the callback the browser handed back, after checking that it is
// addressed to this application, answers this attempt and comes from the server at `base`.
std::string authorizationCode(std::string_view callback, std::string_view expectedState, std::string_view base);
// The POST of `form` to the token endpoint (code exchange, renewal and, re-pointed, revocation).
HTTPRequest tokenRequest(std::string_view base, const std::map<std::string, std::string>& form);
// A genuine https page of the payment provider, or nothing.
std::optional<std::string> squarePage(const Json* value);

}  // namespace PlanwrightAPI

}  // namespace tarnel
