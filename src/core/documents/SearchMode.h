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

// The mode's one-based place among all modes; the first nine are chosen with Ctrl and that digit.
int shortcutNumber(SearchMode mode);

// The mode `step` places further on (back when negative), wrapping around at both ends.
SearchMode offset(SearchMode mode, int step);

// The digit keys as Qt numbers them (Qt::Key_0 … Qt::Key_9), so the core needs no Qt header.
inline constexpr int keyCode0 = 0x30;
inline constexpr int keyCode9 = 0x39;

// The mode a digit key chooses with Ctrl held: the keys 1 to 9 the first nine modes, and 0 with Alt
// held too the tenth; nothing for any other key, for 0 without Alt or a non-zero digit with it.
std::optional<SearchMode> searchModeFromKeyCode(int keyCode, bool option);

}  // namespace tarnel
