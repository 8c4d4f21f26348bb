/*
 * Fetches one page of Shopify orders for one organization through the Planwright client. The body
 * goes first to the fast reader; when that yields no page, pageOf reads the parsed document
 * instead. Whichever way the page came, shopifyOrders then checks its organization and its cursor
 * before handing it out, so a caller can pass `next` back as `after` until it is empty.
 */
#include "core/shopify/PlanwrightShopifyEndpoints.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/shopify/ShopifyOrderReader.h"
#include "core/zoho/CRMValue.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace tarnel::PlanwrightShopifyEndpoints {

namespace {

PlanwrightError unreadablePage() { return PlanwrightError::unavailable(unreadable); }

// The page of an answer the fast reader left, read through its document; `next` as given.
// Another organization's answer is refused as such, whatever its orders hold.
ShopifyOrderPage pageOf(const Json& answer, std::string_view organizationID)
{
    auto answered = JSONValue::string(answer, "organizationId");
    if (!answered) throw unreadablePage();
    const Json* orders = JSONValue::member(answer, "orders");
    if (orders == nullptr || !orders->is_array()) throw unreadablePage();
    ShopifyOrderPage page;
    page.organizationID = std::move(*answered);
    if (page.organizationID != organizationID) throw PlanwrightError::refused(otherOrganization, 409);
    page.orders.reserve(orders->size());
    for (const Json& element : *orders) {
        auto order = ShopifyOrder::fromJson(element);
        if (!order) throw unreadablePage();
        page.orders.push_back(std::move(*order));
    }
    const Json* next = JSONValue::member(answer, "next");
    // A missing or null cursor marks the last page, while any other non-string fails it. Empty
    // text passes here and is cleared in shopifyOrders.
    if (next != nullptr && !next->is_null()) {
        if (!next->is_string()) throw unreadablePage();
        page.next = next->get_ref<const std::string&>();
    }
    return page;
}

}  // namespace

ShopifyOrderPage shopifyOrders(PlanwrightClient& client, std::string_view organizationID,
                               const std::optional<std::string>& after, std::shared_ptr<RequestTicket> ticket,
                               std::function<bool()> stillCurrent, std::stop_token stop)
{
    // Checked first, so an unusable identifier sends no request.
    if (!CRMValue::isID(organizationID)) throw TarnelError(std::string(chooseOrganization));
    PlanwrightClient::SendOptions options;
    options.query = {{"organizationId", std::string(organizationID)}};
    if (after) options.query.emplace_back("after", *after);
    options.timeout = std::chrono::seconds(45);
    options.ticket = std::move(ticket);
    options.stillCurrent = std::move(stillCurrent);
    std::optional<ShopifyOrderPage> read;
    // The callback fills the local `read` by reference, so it must not be called after this
    // function returns. False tells that the fast reader could not read the body.
    options.readAnswer = [&read](std::string& body) {
        read = ShopifyOrderReader::page(body);
        return read.has_value();
    };
    const Json answer = client.send("GET", path, PlanwrightScope::shopifyOrders, options, stop);
    ShopifyOrderPage page = read ? std::move(*read) : pageOf(answer, organizationID);
    // The fast reader is not told which organization was asked for, so its page is compared here;
    // pageOf has already compared its own.
    if (page.organizationID != organizationID) throw PlanwrightError::refused(otherOrganization, 409);
    // Has to precede the cursor comparison: an empty cursor means the end of the list, not an
    // error.
    if (page.next && page.next->empty()) page.next.reset();
    // A cursor that does not move would read the same page for ever.
    if (page.next && after && *page.next == *after) throw unreadablePage();
    return page;
}

}  // namespace tarnel::PlanwrightShopifyEndpoints
