/*
 * Turns a JSON answer into a DocumentLink when its address is a document page on the server the
 * caller names. Both addresses are parsed, then compared by host, ignoring case, and by port; one
 * failed check gives nothing instead of a partial link. A missing expiry or number doesn't refuse
 * it.
 */
#include "core/messages/DocumentLink.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/planwright/WebAddress.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

std::string portOrDefault(const std::optional<std::string>& port) { return port ? *port : "443"; }

// A link without a host matches only a server without one.
std::optional<std::string> lowercasedHost(const WebAddress& address)
{
    if (!address.host) return std::nullopt;
    return text::lowercased(*address.host);
}

}  // namespace

std::optional<DocumentLink> DocumentLink::read(const Json& json, std::string_view base)
{
    const auto url = JSONValue::string(json, "url");
    const auto customerID = JSONValue::string(json, "customerId");
    if (!url || !customerID || customerID->empty() || text::utf16Length(*url) > 300) return std::nullopt;
    const auto link = WebAddress::parse(*url);
    const auto server = WebAddress::parse(base);
    // The path must be longer than the prefix, so "/watch/document/" alone is refused. User,
    // password, query and fragment must all be absent.
    if (!link || !server || link->scheme != "https" || lowercasedHost(*link) != lowercasedHost(*server) ||
        portOrDefault(link->port) != portOrDefault(server->port) || link->user || link->password || link->query ||
        link->fragment || link->path.size() <= path.size() || link->path.rfind(path, 0) != 0) {
        return std::nullopt;
    }
    std::optional<Date> expires;
    if (const auto text = JSONValue::string(json, "expiresAt")) expires = Date::fromInternetDateTime(*text);
    return DocumentLink{*url, expires, JSONValue::string(json, "number").value_or(""), *customerID};
}

}  // namespace tarnel
