#include "core/shopify/PlanwrightShopifyEndpoints.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/zoho/CRMValue.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace tarnel::PlanwrightShopifyEndpoints {

ShopifyOrderPage shopifyOrders(PlanwrightClient& client, std::string_view organizationID,
                               const std::optional<std::string>& after, std::shared_ptr<RequestTicket> ticket,
                               std::function<bool()> stillCurrent, std::stop_token stop)
{
    if (!CRMValue::isID(organizationID)) throw TarnelError(std::string(chooseOrganization));
    PlanwrightClient::SendOptions options;
    options.query = {{"organizationId", std::string(organizationID)}};
    if (after) options.query.emplace_back("after", *after);
    options.timeout = std::chrono::seconds(45);
    options.ticket = std::move(ticket);
    options.stillCurrent = std::move(stillCurrent);
    const Json answer = client.send("GET", path, PlanwrightScope::shopifyOrders, options, stop);

    const auto fail = [] { return PlanwrightError::unavailable(unreadable); };
    auto answered = JSONValue::string(answer, "organizationId");
    if (!answered) throw fail();
    const Json* orders = JSONValue::member(answer, "orders");
    if (orders == nullptr || !orders->is_array()) throw fail();
    if (*answered != organizationID) throw PlanwrightError::refused(otherOrganization, 409);

    ShopifyOrderPage page;
    page.organizationID = std::move(*answered);
    page.orders.reserve(orders->size());
    for (const Json& element : *orders) {
        auto order = ShopifyOrder::fromJson(element);
        if (!order) throw fail();
        page.orders.push_back(std::move(*order));
    }
    const Json* next = JSONValue::member(answer, "next");
    if (next != nullptr && !next->is_null()) {
        if (!next->is_string()) throw fail();
        const auto& cursor = next->get_ref<const std::string&>();
        // A cursor that does not move would read the same page for ever.
        if (!cursor.empty() && after && cursor == *after) throw fail();
        if (!cursor.empty()) page.next = cursor;
    }
    return page;
}

}  // namespace tarnel::PlanwrightShopifyEndpoints
