/*
 * Maps storefront addresses onto a loopback server and builds the product pages it serves. A test
 * scripts the server under storefrontPath, and storefrontRoute sends downloads to that same path,
 * so the two have to stay in step.
 */
#include "support/LoopbackStorefront.h"

#include "core/pictures/StorefrontPhotos.h"
#include "core/planwright/WebAddress.h"
#include "support/LoopbackServer.h"

namespace tarnel::testing {

PhotoDownload::Route storefrontRoute(const LoopbackServer& server)
{
    // Holds the server by reference, so the server has to outlive the route. The query is added
    // here, as scripts are matched by path alone.
    return [&server](const std::string& address) {
        const auto parsed = WebAddress::parse(address);
        return server.url(storefrontPath(address) + (parsed->query ? "?" + *parsed->query : ""));
    };
}

std::string storefrontPath(const std::string& address)
{
    const auto parsed = WebAddress::parse(address);
    return "/" + parsed->host.value_or("") + parsed->path;
}

std::string storefrontPage(const std::vector<std::pair<std::string, std::string>>& products)
{
    // The JSON is joined by hand with no escaping, so SKUs and image names must not contain quotes
    // or backslashes.
    std::string page = R"({"products":[)";
    for (std::size_t i = 0; i < products.size(); ++i) {
        if (i > 0) page += ",";
        page += R"({"images":[{"src":")" + storefrontImage(products[i].second) + R"("}],"variants":[{"sku":")" +
                products[i].first + R"("}]})";
    }
    return page + "]}";
}

std::string storefrontImage(const std::string& name)
{
    return "https://" + StorefrontPhotos::imageHost() + "/p/" + name;
}

}  // namespace tarnel::testing
