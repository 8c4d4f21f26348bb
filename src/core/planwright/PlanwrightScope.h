#pragma once

namespace tarnel {

// What a Planwright request is for: decides the grant it needs and how its refusals read.
// Only compared, never sent to the server, so it has no text form.
enum class PlanwrightScope {
    payments,
    shopifyOrders,
    assistant,
    designs,
    shipping,
    salesOrders,
    trim,
    appearance,
    customers,
    records,
    priceLists,
    zoho,
    address,
    checkouts,
    refunds,
    square,
};

}  // namespace tarnel
