#pragma once

#include "core/pictures/PhotoDownload.h"

#include <string>
#include <utility>
#include <vector>

namespace tarnel::testing {

class LoopbackServer;

// The storefront's https addresses played by a loopback server: https://<host>/<path> is dialled
// as /<host>/<path> on it, so the host list and the addresses stay the real ones.
PhotoDownload::Route storefrontRoute(const LoopbackServer& server);
// The loopback server's path of a storefront address: "/<host>/<path>".
std::string storefrontPath(const std::string& address);
// A product list page: one product per (SKU, image name) pair, its image on the image CDN host.
std::string storefrontPage(const std::vector<std::pair<std::string, std::string>>& products);
// The image CDN address of a product image.
std::string storefrontImage(const std::string& name);

}  // namespace tarnel::testing
