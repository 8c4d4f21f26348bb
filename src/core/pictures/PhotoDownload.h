#pragma once

#include "core/planwright/CurlTransfer.h"

#include <functional>
#include <memory>
#include <stop_token>
#include <string>

namespace tarnel {

class Clock;

// What one photo or product list transfer gave: the body and the HTTP status (413 with no body
// when the answer was larger than a photo may be).
struct PhotoAnswer {
    std::string body;
    int status = 0;
};

// The standard transfer of product list pages and photos over libcurl: only allowed addresses,
// redirects returned as they are, never followed, 25 s without data and 45 s in all, bodies capped
// at 4 MiB (an announced larger length is refused before the body is read). Throws TarnelError for
// an address that is not allowed and TransportError for a failed transfer. Callable from many threads.
class PhotoDownload {
public:
    // Gives the address actually dialled for an allowed one: the same in the application; tests
    // send the storefront's addresses to a loopback server.
    using Route = std::function<std::string(const std::string& address)>;

    explicit PhotoDownload(Clock& clock, Route route = {});
    ~PhotoDownload();
    PhotoDownload(const PhotoDownload&) = delete;
    PhotoDownload& operator=(const PhotoDownload&) = delete;

    PhotoAnswer operator()(const std::string& address, std::stop_token stop = {}) const;

private:
    Clock& clock_;
    Route route_;
    std::unique_ptr<CurlShare> share_;
};

}  // namespace tarnel
