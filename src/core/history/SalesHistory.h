#pragma once

#include "core/common/Date.h"
#include "core/history/SalesHistoryEntry.h"
#include "core/history/SalesHistoryFilter.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tarnel {

class PlanwrightError;
struct RegisterCheckout;
struct SquareRefund;

// The sales history's errors, its time reader and the demo history built on this computer.
namespace SalesHistory {

inline constexpr std::string_view unreadableText =
    "The Planwright returned a sales history Tarnel could not read. Try again.";
inline constexpr std::string_view notAvailable =
    "Sales history isn't available on the Planwright yet. Ask your administrator to update the Planwright; "
    "Checkouts and each invoice's Refunds and exchanges still work.";

const PlanwrightError& unreadable();
// An internet date-time, with or without fractional seconds.
std::optional<Date> date(std::string_view text);

// The demo page: the demo checkouts and refunds and the made-up payments of demo invoices, filtered and sorted
// newest first (stable; an unreadable time counts as the most distant past).
SalesHistoryPage demo(const std::vector<RegisterCheckout>& checkouts, const std::vector<SquareRefund>& refunds,
                      const SalesHistoryFilter& filter, Date now, std::string_view timeZone);
SalesHistoryEntry entry(const RegisterCheckout& checkout);
SalesHistoryEntry entry(const SquareRefund& refund);
std::vector<SalesHistoryEntry> demoSeed(Date now);

}  // namespace SalesHistory

}  // namespace tarnel
