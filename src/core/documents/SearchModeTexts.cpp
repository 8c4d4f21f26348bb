/*
 * Supplies the texts and the symbol shown for a search mode, and the document kind behind it.
 * Items and customers have no kind, so title and symbol answer those two themselves and look up
 * the rest with info on the result of documentKind.
 */
#include "core/documents/SearchModeTexts.h"

namespace tarnel {

std::optional<DocumentKind> documentKind(SearchMode mode)
{
    switch (mode) {
    case SearchMode::items:
    case SearchMode::customers:
        return std::nullopt;
    case SearchMode::quotes:
        return DocumentKind::quotes;
    case SearchMode::retainerInvoices:
        return DocumentKind::retainerInvoices;
    case SearchMode::salesOrders:
        return DocumentKind::salesOrders;
    case SearchMode::invoices:
        return DocumentKind::invoices;
    case SearchMode::packages:
        return DocumentKind::packages;
    case SearchMode::creditNotes:
        return DocumentKind::creditNotes;
    case SearchMode::paymentsReceived:
        return DocumentKind::paymentsReceived;
    case SearchMode::salesReturns:
        return DocumentKind::salesReturns;
    }
    // Reached only by a value outside the enumerators, since each listed mode has returned by now.
    return std::nullopt;
}

std::string_view title(SearchMode mode)
{
    if (mode == SearchMode::items) return "Items";
    if (mode == SearchMode::customers) return "Customers";
    // The dereference is valid only because the two modes without a kind have returned above.
    // Another mode mapped to nullopt needs its own line here and in symbol, or an empty optional
    // is dereferenced.
    return info(*documentKind(mode)).title;
}

std::string_view placeholder(SearchMode mode)
{
    switch (mode) {
    case SearchMode::items:
        return "Search by SKU, name, or description";
    case SearchMode::customers:
        return "Search name, company, email, or phone";
    case SearchMode::packages:
        return "Search package, customer, order, or tracking";
    case SearchMode::paymentsReceived:
        return "Search number, customer, reference, or invoice";
    case SearchMode::salesReturns:
        return "Search return, customer, or sales order";
    case SearchMode::quotes:
    case SearchMode::retainerInvoices:
    case SearchMode::salesOrders:
    case SearchMode::invoices:
    case SearchMode::creditNotes:
        return "Search number, customer, or reference";
    }
    // An empty view is left for values outside the enumerators.
    return {};
}

std::string_view symbol(SearchMode mode)
{
    if (mode == SearchMode::items) return "shippingbox";
    if (mode == SearchMode::customers) return "person.2";
    return info(*documentKind(mode)).symbol;
}

}  // namespace tarnel
