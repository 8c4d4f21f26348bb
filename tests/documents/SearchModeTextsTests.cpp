/*
 * Fixes the wording and symbol name shown for each search mode, and checks at both ends of the
 * list how a mode maps to a document kind. The expected values are written out in a table, so a
 * changed text has to be changed here as well.
 */
#include "core/documents/SearchModeTexts.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(SearchModeTexts, TitlesPlaceholdersAndSymbolsOfEveryMode)
{
    struct Case {
        SearchMode mode;
        const char* title;
        const char* placeholder;
        const char* symbol;
    };
    // Symbols need not be unique: items and packages share one, so a symbol cannot serve to
    // identify a mode.
    const Case cases[] = {
        {SearchMode::items, "Items", "Search by SKU, name, or description", "shippingbox"},
        {SearchMode::customers, "Customers", "Search name, company, email, or phone", "person.2"},
        {SearchMode::quotes, "Quotes", "Search number, customer, or reference", "text.bubble"},
        {SearchMode::retainerInvoices, "Retainer invoices", "Search number, customer, or reference", "doc.badge.clock"},
        {SearchMode::salesOrders, "Sales orders", "Search number, customer, or reference", "cart"},
        {SearchMode::invoices, "Invoices", "Search number, customer, or reference", "doc.text"},
        {SearchMode::packages, "Packages", "Search package, customer, order, or tracking", "shippingbox"},
        {SearchMode::creditNotes, "Credit notes", "Search number, customer, or reference",
         "arrow.uturn.backward.circle"},
        {SearchMode::paymentsReceived, "Payments received", "Search number, customer, reference, or invoice",
         "dollarsign.circle"},
        {SearchMode::salesReturns, "Sales returns", "Search return, customer, or sales order",
         "arrow.uturn.left.square"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(title(c.mode), c.title);
        EXPECT_EQ(placeholder(c.mode), c.placeholder);
        EXPECT_EQ(symbol(c.mode), c.symbol);
    }
    // Items are not documents, so the result is empty and callers have to handle a mode without a
    // kind.
    EXPECT_FALSE(documentKind(SearchMode::items));
    EXPECT_EQ(documentKind(SearchMode::salesReturns), DocumentKind::salesReturns);
}

}  // namespace
}  // namespace tarnel
