#pragma once

#include "core/shopify/ShopifyOrder.h"

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tarnel {

class PlanwrightClient;
class RequestTicket;

namespace PlanwrightShopifyEndpoints {

inline constexpr std::string_view path = "/api/tarnel/shopify-orders";
inline constexpr std::string_view unreadable =
    "The Planwright returned Shopify orders Tarnel could not read. Try again.";
inline constexpr std::string_view otherOrganization =
    "The Planwright answered for another Zoho Books organization. Try again.";
inline constexpr std::string_view chooseOrganization = "Choose a Zoho Books organization first.";

// One page of the store's Shopify orders of the last 60 days, after the cursor `after`. The
// ticket cancels the request and `stillCurrent` is asked before it is sent; an expired access
// token is not renewed here (the caller decides). Any unreadable order fails the whole page.
ShopifyOrderPage shopifyOrders(PlanwrightClient& client, std::string_view organizationID,
                               const std::optional<std::string>& after, std::shared_ptr<RequestTicket> ticket,
                               std::function<bool()> stillCurrent, std::stop_token stop = {});

}  // namespace PlanwrightShopifyEndpoints

}  // namespace tarnel
