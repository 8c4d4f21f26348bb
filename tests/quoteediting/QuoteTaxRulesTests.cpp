// The tax, exemption and location rules of the quote.
#include "core/quoteediting/QuoteTaxRules.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

BooksTax tax(std::string id, std::string name, const char* percentage = "6.25", std::string status = "active")
{
    return BooksTax{std::move(id), std::move(name), Decimal::parse(percentage), "tax", std::move(status),
                    std::nullopt,  std::nullopt};
}

BooksTaxExemption exemption(std::string id, std::string code)
{
    return BooksTaxExemption{std::move(id), std::move(code), "", "customer", std::nullopt};
}

BooksLocation location(std::string id, std::string name, std::string status = "active")
{
    return BooksLocation{std::move(id), std::move(name), std::move(status), "", std::nullopt, std::nullopt};
}

BooksQuoteCustomer customer(std::optional<bool> taxable, std::optional<std::string> taxID,
                            std::optional<std::string> exemptionID)
{
    return BooksQuoteCustomer{"900", "Ann Lee", "", "active", "USD", taxable, taxID, exemptionID, std::nullopt};
}

// Holds the Books lists that the rules choose from. With no default tax ID set, the tests expect
// tax 61 to be the one taken on its own, so changing that entry alters the outcome of several of
// them.
class QuoteTaxRulesTest : public ::testing::Test {
protected:
    std::vector<BooksTax> taxes{tax("61", "MA Sales Tax"), tax("62", "County tax", "1")};
    std::vector<BooksTaxExemption> exemptions{exemption("71", "RESALE")};
    std::vector<BooksLocation> locations{location("81", "Millbrook Office"), location("82", "Warehouse")};
    std::optional<std::string> defaultTaxID;
    std::optional<std::string> defaultLocationID;
    // Built anew on each call, so a test that edits a list or a default ID must call this again
    // for the rules to see the edit.
    QuoteTaxLists lists() const { return {taxes, exemptions, locations, defaultTaxID, defaultLocationID}; }
};

TEST_F(QuoteTaxRulesTest, TheQuoteTaxAfterACustomerIsApplied)
{
    struct Row {
        const char* name;
        std::optional<BooksQuoteCustomer> customer;
        std::optional<std::string> taxID;
        std::optional<std::string> exemptionID;
        bool usesDefaultTax;
        bool applied;
    };
    // A customer who is taxable or unstated and names nothing falls back to the default tax. One
    // who is taxable yet names an exemption contradicts itself and gets neither. Only a named tax
    // that the list lacks makes the call return false, and the earlier tax is still removed rather
    // than left from the previous customer.
    const std::vector<Row> rows = {
        {"customer cleared", std::nullopt, "61", std::nullopt, true, true},
        {"taxable, nothing named", customer(true, std::nullopt, std::nullopt), "61", std::nullopt, true, true},
        {"unstated, nothing named", customer(std::nullopt, std::nullopt, std::nullopt), "61", std::nullopt, true, true},
        {"names a listed tax", customer(true, "62", std::nullopt), "62", std::nullopt, false, true},
        {"names a listed exemption", customer(false, std::nullopt, "71"), std::nullopt, "71", false, true},
        {"not taxable, no exemption", customer(false, std::nullopt, std::nullopt), std::nullopt, std::nullopt, false,
         true},
        {"taxable with an exemption named", customer(true, std::nullopt, "71"), std::nullopt, std::nullopt, false,
         true},
        {"names a tax the list lacks", customer(true, "99", std::nullopt), std::nullopt, std::nullopt, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QuoteDraft draft;
        // Starting from tax 62 with the default switched off makes the rows that expect 61 prove
        // that both the tax and the flag were reset.
        draft.setTax(tax("62", "County tax", "1"));
        QuoteTaxBookkeeping bookkeeping;
        bookkeeping.usesDefaultTax = false;
        EXPECT_EQ(quotetax::assignCustomer(row.customer, draft, false, bookkeeping, lists()), row.applied);
        EXPECT_EQ(draft.tax() ? std::optional(draft.tax()->id) : std::nullopt, row.taxID);
        EXPECT_EQ(draft.taxExemption() ? std::optional(draft.taxExemption()->id) : std::nullopt, row.exemptionID);
        EXPECT_EQ(bookkeeping.usesDefaultTax, row.usesDefaultTax);
    }
}

TEST_F(QuoteTaxRulesTest, AManualTaxSurvivesTheNewCustomersOwnCustomerWhenKept)
{
    QuoteDraft draft;
    draft.setTax(taxes[1]);
    QuoteTaxBookkeeping bookkeeping;
    bookkeeping.usesDefaultTax = false;
    // The customer names tax 61, but the true passed here keeps the hand-picked 62. The customer
    // itself is still put on the draft.
    EXPECT_TRUE(quotetax::assignCustomer(customer(true, "61", std::nullopt), draft, true, bookkeeping, lists()));
    EXPECT_EQ(draft.tax()->id, "62");
    EXPECT_EQ(draft.customer()->id, "900");
}

TEST_F(QuoteTaxRulesTest, ATaxChoiceIsNeededOnlyWhenNoTaxCanBeTakenOnItsOwn)
{
    QuoteTaxBookkeeping follows;
    EXPECT_FALSE(quotetax::needsCustomerTaxSelection(follows, lists()));
    // Without tax 61 in the list there is nothing to fall back to, and the remaining tax is not
    // taken merely because it is the only one.
    taxes = {tax("62", "County tax", "1")};
    EXPECT_TRUE(quotetax::needsCustomerTaxSelection(follows, lists()));
    defaultTaxID = "";
    EXPECT_FALSE(quotetax::needsCustomerTaxSelection(follows, lists()));
    // A default ID is of use only while the list holds that tax.
    defaultTaxID = "61";  // gone from Books
    EXPECT_TRUE(quotetax::needsCustomerTaxSelection(follows, lists()));
    // A tax chosen by hand needs no further choice, even with this list, until it is marked as
    // invalidated.
    QuoteTaxBookkeeping manual{false, std::nullopt, false, false};
    EXPECT_FALSE(quotetax::needsCustomerTaxSelection(manual, lists()));
    manual.invalidatedTaxSelection = true;
    EXPECT_TRUE(quotetax::needsCustomerTaxSelection(manual, lists()));
    // A customer still waiting for its tax asks for a choice too, although nothing has been
    // invalidated.
    QuoteTaxBookkeeping waiting{false, std::string("900"), false, false};
    EXPECT_TRUE(quotetax::needsCustomerTaxSelection(waiting, lists()));
}

TEST_F(QuoteTaxRulesTest, ASyncDropsAHandChosenTaxBooksNoLongerHasOnlyWhenTheTaxesLoaded)
{
    QuoteDraft draft;
    draft.setTax(tax("63", "Old tax", "5"));
    QuoteTaxBookkeeping bookkeeping{false, std::nullopt, false, false};
    // Tax 63 is missing from the list in both calls. The first says that the taxes did not load,
    // so its absence proves nothing and the choice stays; the second says they did, so the tax is
    // dropped and flagged.
    quotetax::reconcile(draft, bookkeeping, lists(), false, true);
    EXPECT_EQ(draft.tax()->id, "63");
    EXPECT_FALSE(bookkeeping.invalidatedTaxSelection);
    quotetax::reconcile(draft, bookkeeping, lists(), true, true);
    EXPECT_FALSE(draft.tax().has_value());
    EXPECT_TRUE(bookkeeping.invalidatedTaxSelection);
}

TEST_F(QuoteTaxRulesTest, AWaitingCustomerTakesItsTaxOnceTheListsHoldIt)
{
    QuoteDraft draft;
    QuoteTaxBookkeeping bookkeeping;
    // Tax 64 is not listed yet, so the call returns false, but customer 900 is on the draft
    // already. The test then sets the waiting ID itself, and it has to match that customer for the
    // later sync to apply the tax.
    EXPECT_FALSE(quotetax::assignCustomer(customer(true, "64", std::nullopt), draft, false, bookkeeping, lists()));
    bookkeeping.pendingCustomerTaxDefaultsForID = "900";
    taxes.push_back(tax("64", "Town tax", "2"));
    quotetax::reconcile(draft, bookkeeping, lists(), true, true);
    EXPECT_EQ(draft.tax()->id, "64");
    EXPECT_EQ(bookkeeping.pendingCustomerTaxDefaultsForID, std::nullopt);

    bookkeeping.pendingCustomerTaxDefaultsForID = "901";  // another customer now
    const QuoteDraft before = draft;
    // The waiting ID 901 does not match customer 900 on the draft, so only the marker is cleared
    // and the tax stays as it was.
    quotetax::reconcile(draft, bookkeeping, lists(), true, true);
    EXPECT_EQ(draft, before);
    EXPECT_EQ(bookkeeping.pendingCustomerTaxDefaultsForID, std::nullopt);
}

TEST_F(QuoteTaxRulesTest, ImportedChoicesMatchBooksRecordsByNameOnlyWhenExactlyOneFits)
{
    QuoteDraft draft;
    // The name matches despite its case and outer spaces, and the rate of 6.25 agrees with tax 61
    // as well.
    draft.setTax(BooksTax::unresolved(" ma sales TAX ", Decimal::parse("6.25"), std::nullopt));
    draft.setLocation(BooksLocation::unresolved("  MILLBROOK office", std::nullopt));
    QuoteTaxBookkeeping imported{false, std::nullopt, false, true};
    quotetax::reconcile(draft, imported, lists(), true, true);
    EXPECT_EQ(draft.tax()->id, "61");
    EXPECT_TRUE(quotetax::chooseDefaultLocation(draft, true, lists()));
    EXPECT_EQ(draft.location->id, "81");

    // The name fits tax 61 but 5 is not 6.25, so the imported tax stays unresolved instead of
    // taking on a different rate.
    draft.setTax(BooksTax::unresolved("MA Sales Tax", Decimal::parse("5"), std::nullopt));
    quotetax::reconcile(draft, imported, lists(), true, true);
    EXPECT_EQ(draft.tax()->id, "");

    // Locations 81 and 83 now share a name once case is ignored. With two candidates neither is
    // chosen.
    locations.push_back(location("83", "Millbrook office"));
    draft.setLocation(BooksLocation::unresolved("Millbrook Office", std::nullopt));
    quotetax::chooseDefaultLocation(draft, true, lists());
    EXPECT_EQ(draft.location->id, "");
}

TEST_F(QuoteTaxRulesTest, ALocationStillActiveKeepsItsPlaceWithItsLatestName)
{
    QuoteDraft draft;
    draft.setLocation(location("82", "Old warehouse name"));
    // Returns true whenever the draft changed, even if the ID stays 82 and only the name is
    // refreshed. Once 82 is inactive the draft moves to 81, the active one left, and a repeated
    // call finds nothing to change and returns false.
    EXPECT_TRUE(quotetax::chooseDefaultLocation(draft, false, lists()));
    EXPECT_EQ(draft.location->name, "Warehouse");
    locations[1].status = "Inactive";
    EXPECT_TRUE(quotetax::chooseDefaultLocation(draft, false, lists()));
    EXPECT_EQ(draft.location->id, "81");
    EXPECT_FALSE(quotetax::chooseDefaultLocation(draft, false, lists()));
}

}  // namespace
}  // namespace tarnel
