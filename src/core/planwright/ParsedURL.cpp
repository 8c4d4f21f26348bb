/*
 * Splits an address with libcurl's URL parser and copies the parts into a plain ParsedURL, so that
 * no curl handle or curl-owned string outlives parse.
 */
#include "core/planwright/ParsedURL.h"

#include <curl/curl.h>

#include <charconv>
#include <memory>

namespace tarnel {

namespace {

struct URLHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

std::optional<std::string> part(CURLU* handle, CURLUPart which) {
    char* text = nullptr;
    // curl reports an absent part as an error, which becomes nothing here; a returned text belongs
    // to the caller, so it is copied and then freed with curl_free.
    if (curl_url_get(handle, which, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
    std::string value(text);
    curl_free(text);
    return value;
}

}  // namespace

std::optional<ParsedURL> ParsedURL::parse(std::string_view text) {
    std::unique_ptr<CURLU, URLHandleDeleter> handle(curl_url());
    if (!handle) return std::nullopt;
    const std::string copy(text);
    if (copy.find_first_of(" \t\r\n") != std::string::npos) return std::nullopt;
    // The flag admits schemes that curl itself cannot transfer; no flag asks curl to guess a
    // scheme, so text without one fails here.
    if (curl_url_set(handle.get(), CURLUPART_URL, copy.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return std::nullopt;
    }
    ParsedURL url;
    url.scheme = part(handle.get(), CURLUPART_SCHEME).value_or("");
    url.host = part(handle.get(), CURLUPART_HOST).value_or("");
    // Without CURLU_DEFAULT_PORT, curl gives only a port written in the address, so port stays
    // empty otherwise.
    if (const auto port = part(handle.get(), CURLUPART_PORT)) {
        int value = 0;
        const auto [end, error] = std::from_chars(port->data(), port->data() + port->size(), value);
        if (error != std::errc() || end != port->data() + port->size()) return std::nullopt;
        url.port = value;
    }
    url.hasUser = part(handle.get(), CURLUPART_USER).has_value();
    url.hasPassword = part(handle.get(), CURLUPART_PASSWORD).has_value();
    url.hasQuery = part(handle.get(), CURLUPART_QUERY).has_value();
    url.hasFragment = part(handle.get(), CURLUPART_FRAGMENT).has_value();
    url.path = part(handle.get(), CURLUPART_PATH).value_or("");
    return url;
}

}  // namespace tarnel
