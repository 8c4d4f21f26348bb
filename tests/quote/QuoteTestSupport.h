/*
 * Builds the drafts that the quote text tests share: small helpers fill the aggregates by
 * position, and sampleQuote combines them into one complete quote.
 */
#pragma once

#include "core/common/Decimal.h"
#include "core/quote/QuoteDraft.h"

#include <string_view>

namespace tarnel::quotetest {

inline Decimal dec(std::string_view text) { return Decimal::parse(text).value(); }

// Callers give the SKU before the name, but QuoteDraftLine takes the name first, so the two swap
// places here. Both are strings, so the compiler would accept either order.
inline QuoteDraftLine line(std::string id, std::string sku, std::string name, Decimal quantity,
                           std::optional<Decimal> rate, std::string unit = "", std::string description = "")
{
    return QuoteDraftLine{std::move(id),          std::nullopt,    std::move(name), std::move(sku),
                          std::move(description), std::move(unit), quantity,        rate};
}

inline BooksQuoteCustomer customer(std::string id = "1001", std::string name = "Sample Customer")
{
    return BooksQuoteCustomer{std::move(id), std::move(name), "", "active", "USD",
                              std::nullopt,  std::nullopt,    std::nullopt, std::nullopt};
}

inline BooksTax tax(std::string id, std::string name, std::optional<Decimal> percentage)
{
    return BooksTax{std::move(id), std::move(name), percentage, "", "active", std::nullopt, std::nullopt};
}

// The two-line quote of the copy-text examples: subtotal 521.25, tax 29.45, total 575.70.
inline QuoteDraft sampleQuote()
{
    // Tax is taken after the discount and leaves shipping out: 521.25 − 50 = 471.25, and 6.25% of
    // that is 29.453125, rounded to 29.45. The total is then 471.25 + 29.45 + 75 = 575.70.
    QuoteDraft draft({line("1", "B24", "Base cabinet 24 in", 2, dec("189.50"), "ea"),
                      line("2", "W3030", "Wall cabinet 30 x 30 in", 1, dec("142.25"), "",
                           "Shaker door\nSoft-close hinges")},
                     customer(), tax("3001", "Sales Tax", dec("6.25")), std::nullopt, 75,
                     BooksLocation{"4001", "Showroom", "active", "", std::nullopt, std::nullopt}, std::nullopt,
                     QuoteDiscount{QuoteDiscount::Kind::amount, 50});
    draft.priceList = BooksPriceList{"5001", "Retail", "USD", true, true};
    return draft;
}

}  // namespace tarnel::quotetest
