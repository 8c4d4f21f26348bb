#include "core/documents/SearchMode.h"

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

}  // namespace tarnel
