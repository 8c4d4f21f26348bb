#pragma once

#include "core/salesorders/SalesOrderAction.h"
#include "core/salesorders/SalesOrderPipeline.h"
#include "core/salesorders/SalesOrderRefusal.h"
#include "core/salesorders/SalesOrderView.h"

#include <stop_token>
#include <string_view>

namespace tarnel {

class PlanwrightClient;

// The Planwright's sales orders of paid quotes: the pipeline, and one action on one quote.
namespace PlanwrightSalesOrderEndpoints {

// The organization's pipeline; an answer about another organization is refused (409).
SalesOrderPipeline salesOrders(PlanwrightClient& client, std::string_view organizationID, std::stop_token stop = {});

// Sends one action and returns the checks of its quote, which must be about the asked quote and
// organization. A refusal that carries the quote's checks throws SalesOrderRefusal. A submit is
// sent once: a lost answer after sending is reported as uncertain.
SalesOrderView salesOrder(PlanwrightClient& client, const SalesOrderAction& action, std::string_view organizationID,
                          std::stop_token stop = {});

}  // namespace PlanwrightSalesOrderEndpoints

}  // namespace tarnel
