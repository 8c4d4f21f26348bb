// Web addresses from outside (the sign-in callback, server links): an address written back from
// its parts reads back as the same parts, and query items and percent-encoding survive a round trip.
#include "fuzz/FuzzCheck.h"

#include "core/common/Text.h"
#include "core/planwright/WebAddress.h"

#include <string>
#include <vector>

namespace {

using tarnel::WebAddress;
using tarnel::fuzz::require;

// Writes a delimiter whenever its part is present, even if empty, so an address ending in a bare
// "?" keeps its empty query. User, password and port are written only along with a host; a parse
// that gave one without a host would fail the comparison.
std::string addressText(const WebAddress& address)
{
    std::string text;
    if (address.scheme) text += *address.scheme + ":";
    if (address.host) {
        text += "//";
        if (address.user) {
            text += *address.user;
            if (address.password) text += ":" + *address.password;
            text += "@";
        }
        text += *address.host;
        if (address.port) text += ":" + *address.port;
    }
    text += address.path;
    if (address.query) text += "?" + *address.query;
    if (address.fragment) text += "#" + *address.fragment;
    return text;
}

// Compares the optionals themselves, so an absent part and an empty one differ.
bool sameParts(const WebAddress& a, const WebAddress& b)
{
    return a.scheme == b.scheme && a.user == b.user && a.password == b.password && a.host == b.host &&
           a.port == b.port && a.path == b.path && a.query == b.query && a.fragment == b.fragment;
}

// An item without a value gets no "=", which keeps "a" and "a=" apart. Names and values are
// encoded, so a "&" or "=" inside them cannot be taken for a separator.
std::string queryText(const std::vector<WebAddress::QueryItem>& items)
{
    constexpr std::string_view keep = "-._~";
    std::string text;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (index > 0) text += "&";
        text += WebAddress::percentEncoded(items[index].first, keep);
        if (items[index].second) text += "=" + WebAddress::percentEncoded(*items[index].second, keep);
    }
    return text;
}

bool isUTF8(std::string_view text) { return tarnel::text::utf8(tarnel::text::scalars(text)) == text; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input = tarnel::fuzz::text(data, size);

    // Only the encoding check needs valid UTF-8; other input still goes on to the parser below.
    if (isUTF8(input)) {
        const std::string encoded = WebAddress::percentEncoded(input, "-._~");
        // The "x:" prefix supplies a scheme, so the encoded text is read as what follows it.
        require(WebAddress::parse("x:" + encoded).has_value(), "percent-encoded text is well formed");
        require(WebAddress::percentDecoded(encoded) == input, "percent-encoding reads back the same text");
    }

    const auto address = WebAddress::parse(input);
    if (!address) return 0;
    const auto reread = WebAddress::parse(addressText(*address));
    require(reread && sameParts(*reread, *address), "an address written from its parts reads back the same");

    const auto items = address->queryItems();
    // Without a query there is nothing to write back, and the dereference below relies on this
    // exit.
    if (!items || !address->query) return 0;
    WebAddress rebuilt;
    rebuilt.query = queryText(*items);
    // Compares the items and not the query text, because the same item can be spelled with
    // different escapes.
    require(rebuilt.queryItems() == items, "query items written back read back the same");
    return 0;
}
