/*
 * Joins a document's facts with "|" into one string, so that two readings can be compared for a
 * change.
 */
#include "core/messages/DocumentMessageSource.h"

#include "core/common/Text.h"

namespace tarnel {

namespace {

// A missing amount becomes empty text, which keeps it distinct from zero.
std::string plainAmount(const std::optional<Decimal>& amount) { return amount ? amount->toString() : std::string(); }

}  // namespace

std::string DocumentMessageSource::basis() const
{
    return basis(kind, customerID, number, total, currency, balance, dueDate);
}

std::string DocumentMessageSource::basis(DocumentKind kind, std::string_view customerID, std::string_view number,
                                         const std::optional<Decimal>& total, std::string_view currency,
                                         const std::optional<Decimal>& balance, std::string_view dueDate)
{
    // Customer "7", number "Q-1", total 50 and "usd" give "7|Q-1|50|USD"; upper case keeps a
    // currency's spelling from counting as a change.
    std::string joined = std::string(customerID) + "|" + std::string(number) + "|" + plainAmount(total) + "|" +
                         text::uppercased(currency);
    // Invoices also carry what is still owed and by when.
    if (kind == DocumentKind::invoices || kind == DocumentKind::retainerInvoices) {
        joined += "|" + plainAmount(balance) + "|" + text::trimmed(dueDate);
    }
    return joined;
}

}  // namespace tarnel
