/*
 * Pins how two states around one edit become an undo description and a merge key, and how the
 * composer's demo records are derived from catalog items. The undo tests build pairs of states
 * that differ in chosen fields and pass the earlier one first. The demo tests make the references
 * from a short item list or from none, then follow item IDs in both directions and match the demo
 * customers against the demo directory.
 */
#include "core/customers/CustomerDemoData.h"
#include "core/quote/QuoteDemoReferences.h"
#include "core/quoteediting/QuoteUndoState.h"

#include "quote/QuoteTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarnel {
namespace {

using quotetest::dec;
using quotetest::line;

// All fields but the lines keep their defaults, so two states made here can differ in their lines
// alone.
QuoteUndoState undoWithLines(std::vector<QuoteDraftLine> lines)
{
    QuoteUndoState state;
    state.draft.lines = std::move(lines);
    return state;
}

TEST(QuoteUndoState, DescribeFallsBackToTheTextsAroundTheDraft)
{
    QuoteUndoState before;
    QuoteUndoState discount = before;
    discount.discountText = "5";
    // Shipping changes as well as the discount, yet the expected text names the discount: it is
    // reported ahead of shipping.
    discount.shippingText = "40";
    QuoteUndoState address = before;
    address.shippingDestination = "1 Main St";
    QuoteUndoState started = before;
    started.isNewCustomer = true;
    QuoteUndoState form = before;
    form.newCustomerForm.firstName = "Ada";
    QuoteUndoState kept = before;
    // A change to these IDs has no wording of its own, so it gets the general text.
    kept.preservedRateLineIDs = {"12"};

    EXPECT_EQ(describeQuoteEdit(before, discount), "Changed the discount");
    EXPECT_EQ(describeQuoteEdit(before, address), "Edited the delivery address");
    EXPECT_EQ(describeQuoteEdit(before, started), "Started a new customer");
    // Swapping the two arguments turns a start into a cancellation, so the order of before and
    // after matters.
    EXPECT_EQ(describeQuoteEdit(started, before), "Cancelled the new customer");
    EXPECT_EQ(describeQuoteEdit(before, form), "Edited the new customer");
    EXPECT_EQ(describeQuoteEdit(before, kept), "Edited the quote");
}

TEST(QuoteUndoState, MergeKeyNamesTheChangedLinesOrFormFields)
{
    const QuoteDraftLine b30 = line("30", "B30", "Base 30", 1, dec("10"));
    const QuoteDraftLine b12 = line("12", "B12", "Base 12", 1, dec("10"));
    QuoteDraftLine b30More = b30;
    b30More.quantity = 2;
    QuoteDraftLine b12More = b12;
    b12More.quantity = 3;

    // The quote holds 30 before 12 but the key says 12,30: IDs are sorted, so the key doesn't
    // depend on line order.
    EXPECT_EQ(quoteEditMergeKey("T", undoWithLines({b30, b12}), undoWithLines({b30More, b12More})), "T:12,30");
    EXPECT_EQ(quoteEditMergeKey("T", undoWithLines({b30}), undoWithLines({b30, b12})), "T:12");

    // A reordering never merges: each key is new.
    const auto first = quoteEditMergeKey("T", undoWithLines({b30, b12}), undoWithLines({b12, b30}));
    const auto second = quoteEditMergeKey("T", undoWithLines({b30, b12}), undoWithLines({b12, b30}));
    EXPECT_EQ(first.rfind("T:", 0), 0U);
    EXPECT_NE(first, second);

    QuoteUndoState form;
    QuoteUndoState typed = form;
    typed.newCustomerForm.firstName = "A";
    typed.newCustomerForm.campaignChosen = true;
    // Form fields aren't sorted by name, or campaignChosen would come first.
    EXPECT_EQ(quoteEditMergeKey("T", form, typed), "T:firstName,campaignChosen");
    QuoteUndoState text = form;
    text.discountText = "5";
    // A change outside the lines and the form adds nothing, which leaves the bare prefix without a
    // colon.
    EXPECT_EQ(quoteEditMergeKey("T", form, text), "T");
}

TEST(QuoteDemoReferences, ReadsTheDemoRecordsThroughTheBooksReaders)
{
    InventoryItem b12;
    b12.id = "12";
    b12.sku = "B12";
    b12.name = "Base 12";
    b12.rate = dec("149.50");
    InventoryItem odd;
    // This ID is no number and the item has no rate, which exercises both fallbacks below.
    odd.id = "x7";
    odd.name = "Filler";
    const QuoteDemoReferences demo = QuoteDemoReferences::make({b12, odd});

    ASSERT_EQ(demo.customers.size(), 2U);
    EXPECT_EQ(demo.customers[0].isTaxable, true);
    EXPECT_EQ(demo.customers[0].taxID, "401");
    EXPECT_EQ(demo.customers[1].taxExemptionID, "501");
    ASSERT_EQ(demo.items.size(), 2U);
    // The numeric ID is added to 3000, so 12 gives 3012. "x7" counts as 0 and gives 3000.
    EXPECT_EQ(demo.items[0].id, "3012");
    EXPECT_EQ(demo.items[0].rate, dec("149.50"));
    EXPECT_EQ(demo.items[1].id, "3000");
    EXPECT_EQ(demo.items[1].rate, std::nullopt);
    ASSERT_EQ(demo.taxes.size(), 1U);
    EXPECT_EQ(demo.taxes[0].percentage, dec("6.25"));
    EXPECT_EQ(demo.locations.at(0).isPrimary, true);
    EXPECT_EQ(demo.booksOrganization.name, "Brimmoral Books · Demo");

    // The whole text must be a signed integer: -5 gives 2995, while "1.5" and "12a" count as 0
    // instead of being read up to the first bad character.
    for (const auto& [id, booksID] : std::vector<std::pair<std::string, std::string>>{
             {"12", "3012"}, {"-5", "2995"}, {"+4", "3004"}, {"", "3000"}, {"1.5", "3000"}, {"12a", "3000"}})
        EXPECT_EQ(QuoteDemoReferences::booksItemID(id), booksID) << id;
}

// The composer's demo customers are the Customers mode's: each Books contact names the person and
// the company of the directory customer with its ID, and the inactive one is no Books contact.
TEST(QuoteDemoReferences, TheDemoBooksCustomersAreTheDemoDirectorysCustomers)
{
    const QuoteDemoReferences demo = QuoteDemoReferences::make({});
    const std::vector<Customer> directory = CustomerDemoData::customers(Date::fromReferenceSeconds(5));
    // The customers don't depend on the items: an empty item list still yields both.
    ASSERT_EQ(demo.customers.size(), 2U);
    for (const BooksQuoteCustomer& books : demo.customers) {
        SCOPED_TRACE(books.id);
        const auto found = std::find_if(directory.begin(), directory.end(),
                                        [&books](const Customer& customer) { return customer.id == books.id; });
        // The iterator is dereferenced below, so the test has to stop here when no customer
        // matches.
        ASSERT_NE(found, directory.end());
        EXPECT_EQ(books.name, found->name);
        EXPECT_EQ(books.company, found->company);
        EXPECT_TRUE(found->isActive());
        EXPECT_TRUE(books.isActive());
    }
    EXPECT_EQ(demo.customers[0].company, "Holloway Kitchens \u00B7 Demo");
}

// A demo Books item leads back to the catalog item it was made for, and only such an ID does.
TEST(QuoteDemoReferences, ABooksItemLeadsBackToItsCatalogItem)
{
    // "113" becomes "3113" and must come back as "113".
    for (const char* id : {"1", "113", "987654321"})
        EXPECT_EQ(QuoteDemoReferences::catalogID(QuoteDemoReferences::booksItemID(id)), std::optional<std::string>(id))
            << id;
    // 3000 is what unreadable IDs share, so it leads nowhere, and 2995 lies below it. "03113" and
    // "+3113" have the value 3113 but not the spelling booksItemID writes. The long run of nines
    // exceeds a signed 64-bit integer.
    for (const char* booksID : {"3000", "2995", "", "03113", "+3113", "31a3", "9999999999999999999", "113"})
        EXPECT_EQ(QuoteDemoReferences::catalogID(booksID), std::nullopt) << booksID;
}

}  // namespace
}  // namespace tarnel
