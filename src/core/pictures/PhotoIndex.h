#pragma once

#include "core/common/Date.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The saved result of one complete read of the storefront's product list: SKU key to the image
// address as found there (not sized).
struct PhotoIndex {
    Date fetchedAt;
    std::map<std::string, std::string> photos;

    bool operator==(const PhotoIndex&) const = default;

    // The address saved under the trimmed SKU; nothing when there is none.
    std::optional<std::string> source(std::string_view sku) const;

    // Compact JSON: {"fetchedAt": <seconds since 2001>, "photos": {<key>: <address>}}.
    std::string json() const;
    // Nothing unless both keys are there with the right types and every address is a URL.
    static std::optional<PhotoIndex> read(std::string_view json);
};

}  // namespace tarnel
