#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The storefront's public product list, as far as product photos go: its pages, how a page gives
// pairs of SKU and image address, how those become one map, and which addresses may be fetched.
// Constants and pure functions only.
namespace tarnel::StorefrontPhotos {

struct Entry {
    std::string sku;
    std::string image;

    bool operator==(const Entry&) const = default;
};

struct Page {
    std::vector<Entry> entries;
    std::size_t count = 0;  // products on the page, with or without photos
};

inline constexpr int pageSize = 250;
inline constexpr int maxPages = 20;
inline constexpr int photoWidth = 480;
inline constexpr std::size_t maxPhotoBytes = std::size_t{4} << 20;
inline constexpr double refreshInterval = 604'800;
inline constexpr double retryInterval = 3'600;

// The storefront's host and the image CDN host (settings of the build).
std::string storefrontHost();
std::string imageHost();
// "https://<storefront host>/products.json"
std::string productsURL();

// The address of page `page` (from 1): limit=250, then page=<page>.
std::string pageURL(int page);
// Throws TarnelError "The storefront returned an unexpected product list." for anything but an
// object whose "products" is an array of objects.
Page parsePage(std::string_view bytes);
// SKU to image address; a SKU seen with two different addresses is left out for good.
std::vector<std::pair<std::string, std::string>> photos(const std::vector<Entry>& entries);
// The SKU trimmed of white space and line breaks; empty means it can have no photo.
std::string key(std::string_view sku);
// https on one of the two hosts exactly, with no user, password or port.
bool isAllowed(std::string_view address);
// The address with every "width" query item replaced by width=480 at the end.
std::string sizedURL(std::string_view address);

}  // namespace tarnel::StorefrontPhotos
