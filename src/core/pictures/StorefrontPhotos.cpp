/*
 * Turns the storefront's product list into a map from SKU to photo address and builds the
 * addresses to request. parsePage reads one page into entries, keeping only images that pass
 * isAllowed, and photos merges the entries into one address per SKU. sizedURL then rewrites an
 * address to ask for the photo width. The hosts are fixed at build time, and a build without them
 * stops with an error.
 */
#include "core/pictures/StorefrontPhotos.h"

#include "core/common/JSONValue.h"
#include "core/common/Json.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/WebAddress.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>

#ifndef TARNEL_STOREFRONT_HOST
#error "TARNEL_STOREFRONT_HOST must be set by the build"
#endif
#ifndef TARNEL_IMAGE_CDN_HOST
#error "TARNEL_IMAGE_CDN_HOST must be set by the build"
#endif

namespace tarnel::StorefrontPhotos {

namespace {

[[noreturn]] void unexpectedList() { throw TarnelError("The storefront returned an unexpected product list."); }

// Returns a pointer into the JSON value, not a copy, so it is valid only while the parsed document
// lives.
const std::string* usableImage(const Json& value)
{
    if (!value.is_string()) return nullptr;
    const auto& text = value.get_ref<const std::string&>();
    return isAllowed(text) ? &text : nullptr;
}

const std::string* fallbackImage(const Json& product)
{
    const auto* images = JSONValue::objectList(product, "images");
    if (images == nullptr) return nullptr;
    // The first image with an allowed address wins; entries without "src" or on other hosts are
    // passed over.
    for (const Json& image : *images) {
        const auto src = image.find("src");
        if (src == image.end()) continue;
        if (const auto* usable = usableImage(*src)) return usable;
    }
    return nullptr;
}

const std::string* variantImage(const Json& variant)
{
    const auto featured = variant.find("featured_image");
    if (featured == variant.end() || !featured->is_object()) return nullptr;
    const auto src = featured->find("src");
    return src == featured->end() ? nullptr : usableImage(*src);
}

}  // namespace

std::string storefrontHost() { return TARNEL_STOREFRONT_HOST; }

std::string imageHost() { return TARNEL_IMAGE_CDN_HOST; }

std::string productsURL() { return "https://" + storefrontHost() + "/products.json"; }

std::string pageURL(int page)
{
    return productsURL() + "?limit=" + std::to_string(pageSize) + "&page=" + std::to_string(page);
}

Page parsePage(std::string_view bytes)
{
    const auto parsed = parseJson(bytes);
    if (!parsed || !parsed->is_object()) unexpectedList();
    const auto* products = JSONValue::objectList(*parsed, "products");
    if (products == nullptr) unexpectedList();
    Page page;
    // Counts products before any are skipped, so a page whose products have no photos still
    // differs from an empty one.
    page.count = products->size();
    for (const Json& product : *products) {
        const std::string* fallback = fallbackImage(product);
        const auto* variants = JSONValue::objectList(product, "variants");
        if (variants == nullptr) continue;
        for (const Json& variant : *variants) {
            const auto sku = variant.find("sku");
            if (sku == variant.end() || !sku->is_string()) continue;
            std::string skuKey = key(sku->get_ref<const std::string&>());
            const std::string* image = variantImage(variant);
            // A variant's own image comes first. If it is missing or not allowed, the product's
            // first usable image stands in.
            if (image == nullptr) image = fallback;
            if (skuKey.empty() || image == nullptr) continue;
            // The address is copied here, as the parsed document ends with this call.
            page.entries.push_back(Entry{std::move(skuKey), *image});
        }
    }
    return page;
}

std::vector<std::pair<std::string, std::string>> photos(const std::vector<Entry>& entries)
{
    std::map<std::string, std::string> found;
    // Remembers SKUs already dropped. Without it, the addresses x, y, x for one SKU would drop it
    // at y and add it again at the third entry.
    std::set<std::string> barred;
    for (const Entry& entry : entries) {
        if (barred.contains(entry.sku)) continue;
        const auto [at, added] = found.try_emplace(entry.sku, entry.image);
        // Repeats with the same address are harmless; the comparison is on the exact text, query
        // included.
        if (added || at->second == entry.image) continue;
        found.erase(at);
        barred.insert(entry.sku);
    }
    // The map is ordered, so the result is sorted by SKU whatever the order of the entries.
    return {found.begin(), found.end()};
}

std::string key(std::string_view sku) { return text::trimmed(sku); }

bool isAllowed(std::string_view address)
{
    const auto parsed = WebAddress::parse(address);
    if (!parsed || !parsed->scheme || text::lowercased(*parsed->scheme) != "https") return false;
    // Any port is refused, even 443 written out.
    if (!parsed->host || parsed->user || parsed->password || parsed->port) return false;
    const std::string host = text::lowercased(*parsed->host);
    // Whole hosts are compared, ignoring case, so a subdomain of either host does not match.
    return host == text::lowercased(storefrontHost()) || host == text::lowercased(imageHost());
}

std::string sizedURL(std::string_view address)
{
    const auto parsed = WebAddress::parse(address);
    // An address that can't be parsed comes back unchanged.
    if (!parsed) return std::string(address);
    std::string query;
    if (parsed->query) {
        std::string_view rest = *parsed->query;
        while (true) {
            const auto amp = rest.find('&');
            const std::string_view item = rest.substr(0, amp);
            // The name is decoded before comparing, so "%77idth=90" is dropped as well.
            const auto name = WebAddress::percentDecoded(item.substr(0, item.find('=')));
            // Kept items stay as written and in order, each followed by "&", so the new width can
            // be appended directly: "v=1&width=1024" becomes "v=1&width=480".
            if (name != "width") query.append(item).append("&");
            if (amp == std::string_view::npos) break;
            rest.remove_prefix(amp + 1);
        }
    }
    query += "width=" + std::to_string(photoWidth);

    // The address is put together again from its parts, with the fragment after the query; parts
    // that were absent stay absent.
    std::string sized;
    if (parsed->scheme) sized += *parsed->scheme + ":";
    if (parsed->host) {
        sized += "//";
        if (parsed->user) sized += *parsed->user + (parsed->password ? ":" + *parsed->password : "") + "@";
        sized += *parsed->host;
        if (parsed->port) sized += ":" + *parsed->port;
    }
    sized += parsed->path + "?" + query;
    if (parsed->fragment) sized += "#" + *parsed->fragment;
    return sized;
}

}  // namespace tarnel::StorefrontPhotos
