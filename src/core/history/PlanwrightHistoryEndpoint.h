#pragma once

#include "core/history/SalesHistoryEntry.h"
#include "core/history/SalesHistoryFilter.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <stop_token>
#include <string_view>

namespace tarnel {

class PlanwrightClient;

namespace PlanwrightHistoryEndpoint {

inline constexpr std::string_view path = "/api/tarnel/history";

// One page of the organization's sales history, filtered as `filter` says with its days counted
// in `timeZone`, older than the cursor `before` when one is given.
SalesHistoryPage salesHistory(PlanwrightClient& client, std::string_view organizationID,
                              const SalesHistoryFilter& filter, std::optional<std::int64_t> before,
                              std::string_view timeZone, std::stop_token stop = {});

// A server without the history (or one that does not offer it) reads as not available; every
// other error stays what it is.
std::exception_ptr historyError(std::exception_ptr error);

}  // namespace PlanwrightHistoryEndpoint

}  // namespace tarnel
