#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tarnel {

// The ten search modes of the panel: catalog items, customers and the eight document kinds.
enum class SearchMode {
    items,
    customers,
    quotes,
    retainerInvoices,
    salesOrders,
    invoices,
    packages,
    creditNotes,
    paymentsReceived,
    salesReturns
};

inline constexpr std::array<SearchMode, 10> allSearchModes{
    SearchMode::items,    SearchMode::customers,   SearchMode::quotes,           SearchMode::retainerInvoices,
    SearchMode::salesOrders, SearchMode::invoices, SearchMode::packages,         SearchMode::creditNotes,
    SearchMode::paymentsReceived, SearchMode::salesReturns};

std::string_view rawValue(SearchMode mode);
// Exact, case counted; nothing for any other text.
std::optional<SearchMode> searchModeFromRaw(std::string_view raw);

}  // namespace tarnel
