/*
 * Checks and normalises the lead service's address, and builds the origins and endpoint addresses
 * derived from it. User input goes through baseURL first, which returns scheme, host and optional
 * port without a trailing slash, or throws a settings error.
 */
#include "core/leadcapture/LeadloomCapture.h"

#include "core/common/Text.h"
#include "core/leadcapture/LeadloomCaptureError.h"
#include "core/planwright/WebAddress.h"

#include <array>
#include <algorithm>

#ifndef TARNEL_LEADLOOM_URL
#error "TARNEL_LEADLOOM_URL must be set by the build"
#endif
#ifndef TARNEL_LEADLOOM_DEVELOPMENT_URL
#error "TARNEL_LEADLOOM_DEVELOPMENT_URL must be set by the build"
#endif

namespace tarnel::LeadloomCapture {

std::string_view defaultBaseURL() { return TARNEL_LEADLOOM_URL; }
std::string_view localDevelopmentURL() { return TARNEL_LEADLOOM_DEVELOPMENT_URL; }

namespace {

LeadloomCaptureError generalRefusal()
{
    return LeadloomCaptureError(LeadloomCaptureError::Kind::settings,
        "Enter Leadloom's address, such as " + std::string(defaultBaseURL()) + " or " + std::string(localDevelopmentURL())
            + ".");
}

// Compares exactly, so the caller lowercases the host first. The IPv6 loopback is listed with and
// without brackets to accept either form.
bool isLocalHost(std::string_view host)
{
    static constexpr std::array<std::string_view, 4> local{"localhost", "127.0.0.1", "[::1]", "::1"};
    return std::find(local.begin(), local.end(), host) != local.end();
}

}  // namespace

std::string baseURL(std::string_view text)
{
    const std::string trimmed = text::trimmed(text);
    // Blank input means the built-in address, not an error.
    if (trimmed.empty()) return std::string(defaultBaseURL());

    const auto address = WebAddress::parse(trimmed);
    // Only scheme, host and port may be given. A lone "/" is tolerated as the path and dropped
    // from the result, but any longer path is refused.
    if (!address || !address->scheme || !address->host || address->host->empty() || address->user
        || address->password || address->query || address->fragment || (!address->path.empty() && address->path != "/"))
        throw generalRefusal();

    const std::string scheme = text::lowercased(*address->scheme);
    if (!(scheme == "https" || (scheme == "http" && isLocalHost(text::lowercased(*address->host)))))
        throw LeadloomCaptureError(
            LeadloomCaptureError::Kind::settings, "Leadloom's address must start with https:// (http:// only for localhost).");

    // The scheme comes out in lower case while the host keeps the case it was typed in; origin
    // lowercases both.
    std::string result = scheme + "://" + *address->host;
    if (address->port && !address->port->empty()) result += ":" + *address->port;
    // What was built must read back as an address of its own.
    if (!WebAddress::parse(result)) throw generalRefusal();
    return result;
}

// Writes the port out even when it is the scheme's default, so an https address with port 443 and
// one with no port give equal strings. Other schemes without a port get -1, and unparsable text
// yields empty parts instead of an error.
std::string origin(std::string_view url)
{
    const auto address = WebAddress::parse(url);
    const std::string scheme = address && address->scheme ? text::lowercased(*address->scheme) : std::string();
    const std::string host = address && address->host ? text::lowercased(*address->host) : std::string();
    std::string port;
    if (address && address->port && !address->port->empty()) port = *address->port;
    else if (scheme == "https") port = "443";
    else if (scheme == "http") port = "80";
    else port = "-1";
    return scheme + "://" + host + ":" + port;
}

// Trailing slashes are removed from the base only, so the path should come without a leading one
// or the result has two.
std::string endpoint(std::string_view baseURL, std::string_view path)
{
    while (baseURL.ends_with('/')) baseURL.remove_suffix(1);
    return std::string(baseURL) + "/" + std::string(path);
}

}  // namespace tarnel::LeadloomCapture
