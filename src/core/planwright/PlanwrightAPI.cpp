/*
 * Builds the addresses and requests of an OAuth sign-in and checks what comes back, without any
 * network traffic of its own. runningBaseURL picks the server, and that same base belongs in
 * authorizationURL, authorizationCode and tokenRequest. authorizationCode refuses a callback
 * unless its state and issuer match the state and base it is given, so the caller must keep both
 * from the start of the attempt. These functions trim the base through origin, so a trailing slash
 * on it makes no difference.
 */
#include "core/planwright/PlanwrightAPI.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/WebAddress.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace tarnel::PlanwrightAPI {

namespace {

// The payment provider's web domains, production and sandbox.
constexpr std::string_view squareDomain = "squareup.com";
constexpr std::string_view squareSandboxDomain = "squareupsandbox.com";

// What a query value may keep literally: the sub-delimiters that do not split items, ":", "@", "/", "?".
constexpr std::string_view queryValueKeeps = "-._~!$'()*,;:@/?";

bool endsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool isDomainOrSubdomain(std::string_view host, std::string_view domain)
{
    // The added dot keeps out a host that merely ends in the same letters as the domain.
    return host == domain || endsWith(host, "." + std::string(domain));
}

// Being noreturn, it can end a check or a whole function: code after a failed check is not
// reached, so it may read the optionals that were tested.
[[noreturn]] void refuse(std::string_view sentence) { throw TarnelError(std::string(sentence)); }

}  // namespace

std::string productionBaseURL() { return planwrightProductionURL(); }

std::optional<std::string> localServer(const char* value)
{
    if (value == nullptr) return std::nullopt;
    const std::string_view text(value);
    const auto address = WebAddress::parse(text);
    // validateBaseURL also accepts https servers elsewhere, so http is demanded first; otherwise
    // the variable could name a remote server.
    if (!address || address->scheme != "http") return std::nullopt;
    try {
        validateBaseURL(text, true);
    } catch (const TarnelError&) {
        // A refused address counts as none, so runningBaseURL falls back to the production server.
        return std::nullopt;
    }
    return std::string(text);
}

std::string runningBaseURL() { return localServer(std::getenv(localServerVariable)).value_or(productionBaseURL()); }

void validateBaseURL(std::string_view url, bool allowLocal)
{
    const auto address = WebAddress::parse(url);
    const auto acceptable = [&] {
        if (!address || !address->scheme) return false;
        const bool local =
            allowLocal && *address->scheme == "http" && (address->host == "localhost" || address->host == "127.0.0.1");
        // A port passes only for a local server; a lone "/" passes as the path because origin
        // removes it later.
        return (*address->scheme == "https" || local) && address->host && !address->host->empty() && !address->user &&
               !address->password && !address->query && !address->fragment &&
               (address->path.empty() || address->path == "/") && (!address->port || local);
    };
    if (!acceptable()) refuse("The Planwright address must be an HTTPS address without a path, port, or credentials.");
}

std::string origin(std::string_view url)
{
    while (!url.empty() && url.back() == '/') url.remove_suffix(1);
    return std::string(url);
}

std::string endpoint(std::string_view base, std::string_view path) { return origin(base) + std::string(path); }

std::string authorizationURL(std::string_view base, std::string_view state, std::string_view challenge)
{
    if (state.empty() || challenge.empty()) refuse("Could not prepare the Brimmoral sign-in. Try again.");
    // Kept in a variable because items holds only views; a temporary from origin would be gone
    // before the loop reads it.
    const std::string resource = origin(base);
    const std::pair<std::string_view, std::string_view> items[] = {
        {"response_type", "code"},
        {"client_id", clientID},
        {"redirect_uri", callbackURI},
        {"scope", scope},
        {"state", state},
        {"code_challenge", challenge},
        {"code_challenge_method", "S256"},
        {"resource", resource},
    };
    std::string url = endpoint(base, "/oauth/authorize");
    char separator = '?';
    for (const auto& [name, value] : items) {
        url += separator;
        // queryValueKeeps has no "&", "=" or "+", so these are encoded and a value cannot start a
        // new item.
        url += WebAddress::percentEncoded(name, queryValueKeeps);
        url += '=';
        url += WebAddress::percentEncoded(value, queryValueKeeps);
        separator = '&';
    }
    return url;
}

std::string authorizationCode(std::string_view callback, std::string_view expectedState, std::string_view base)
{
    const auto address = WebAddress::parse(callback);
    const auto items = address ? address->queryItems() : std::nullopt;
    if (!address || !address->scheme || text::lowercased(*address->scheme) != text::lowercased(callbackScheme) ||
        address->host != "planwright" || address->path != "/callback" || address->user || address->password ||
        address->port || address->fragment || !items)
        refuse("The sign-in response was not addressed to this app. Start signing in again.");

    // A null pointer means no item of that name, an empty optional an item without a value. The
    // pointer leads into items, which lives until the function ends.
    const auto item = [&](std::string_view name) -> const std::optional<std::string>* {
        const auto found =
            std::find_if(items->begin(), items->end(), [&](const auto& pair) { return pair.first == name; });
        return found == items->end() ? nullptr : &found->second;
    };
    std::set<std::string> names;
    // item finds only the first of a name, so a repeated name is refused instead of one of the two
    // being picked.
    const bool unique =
        std::all_of(items->begin(), items->end(), [&](const auto& pair) { return names.insert(pair.first).second; });
    const auto* state = item("state");
    // Without the test for an empty expectedState, a callback with an empty state would match it.
    // This comes before error is read, so a callback of another attempt cannot report an outcome
    // for this one.
    if (!unique || expectedState.empty() || items->empty() || !state || *state != expectedState)
        refuse("The sign-in response did not match this sign-in attempt. Start signing in again.");

    const auto* issuer = item("iss");
    // The issuer is compared with the trimmed base but is not trimmed itself, so one ending in "/"
    // is refused.
    if (!issuer || *issuer != origin(base))
        refuse("The sign-in response did not come from the Planwright. Start signing in again.");

    // An error wins over a code in the same callback; an error item without a value is passed
    // over.
    if (const auto* error = item("error"); error && *error) {
        if (**error == "access_denied")
            refuse("The Brimmoral sign-in was cancelled. You can sign in again when ready.");
        if (**error == "invalid_scope")
            refuse("This Planwright isn't updated for this version of Tarnel yet. Ask your administrator to update the "
                   "Planwright, then sign in again.");
        refuse("The Planwright could not complete sign-in. Try again.");
    }
    if (const auto* code = item("code"); code && *code && !(*code)->empty()) return **code;
    refuse("The Planwright did not return an authorization code. Sign in again.");
}

HTTPRequest tokenRequest(std::string_view base, const std::map<std::string, std::string>& fields)
{
    // The time-out and answer limit keep the defaults of HTTPRequest, 60 seconds and 8 MiB.
    HTTPRequest request;
    request.method = "POST";
    request.url = endpoint(base, "/api/oauth/token");
    request.headers.set("Content-Type", "application/x-www-form-urlencoded");
    request.headers.set("Accept", "application/json");
    request.body = WebAddress::form(fields);
    return request;
}

std::optional<std::string> squarePage(const Json* value)
{
    const auto text = JSONValue::string(value);
    if (!text) return std::nullopt;
    const auto address = WebAddress::parse(*text);
    if (!address || address->scheme != "https" || !address->host) return std::nullopt;
    // Lowercased for the comparison only; the address is returned as it was received.
    const std::string host = text::lowercased(*address->host);
    if (!isDomainOrSubdomain(host, squareDomain) && !isDomainOrSubdomain(host, squareSandboxDomain))
        return std::nullopt;
    return *text;
}

}  // namespace tarnel::PlanwrightAPI
