/*
 * Converts a search mode to and from its text, its place number and its digit key. The position
 * work rests on the order of allSearchModes, so reordering that array changes the shortcuts and
 * the stepping order together.
 */
#include "core/documents/SearchMode.h"

#include <algorithm>

namespace tarnel {

std::string_view rawValue(SearchMode mode)
{
    switch (mode) {
    case SearchMode::items: return "items";
    case SearchMode::customers: return "customers";
    case SearchMode::quotes: return "quotes";
    case SearchMode::retainerInvoices: return "retainerInvoices";
    case SearchMode::salesOrders: return "salesOrders";
    case SearchMode::invoices: return "invoices";
    case SearchMode::packages: return "packages";
    case SearchMode::creditNotes: return "creditNotes";
    case SearchMode::paymentsReceived: return "paymentsReceived";
    case SearchMode::salesReturns: return "salesReturns";
    }
    return "items";
}

std::optional<SearchMode> searchModeFromRaw(std::string_view raw)
{
    for (const SearchMode mode : allSearchModes)
        if (rawValue(mode) == raw) return mode;
    return std::nullopt;
}

int shortcutNumber(SearchMode mode)
{
    const auto found = std::find(allSearchModes.begin(), allSearchModes.end(), mode);
    return static_cast<int>(found - allSearchModes.begin()) + 1;
}

SearchMode offset(SearchMode mode, int step)
{
    const auto count = static_cast<long long>(allSearchModes.size());
    // The sum is taken in long long so that a large step cannot overflow int. The remainder can be
    // negative, so count is added before the second remainder: items with step -1 gives -1, then
    // 9, which is salesReturns.
    const long long moved = (static_cast<long long>(shortcutNumber(mode) - 1) + step) % count;
    return allSearchModes[static_cast<std::size_t>((moved + count) % count)];
}

std::optional<SearchMode> searchModeFromKeyCode(int keyCode, bool option)
{
    if (option) {
        if (keyCode == keyCode0 && allSearchModes.size() >= 10) return allSearchModes[9];
        return std::nullopt;
    }
    if (keyCode <= keyCode0 || keyCode > keyCode9) return std::nullopt;
    // Key 1 (0x31) gives index 0 and key 9 gives index 8; the check above keeps key 0 from giving
    // -1.
    return allSearchModes[static_cast<std::size_t>(keyCode - keyCode0 - 1)];
}

}  // namespace tarnel
