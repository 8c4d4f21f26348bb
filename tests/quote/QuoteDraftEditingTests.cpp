/*
 * Exercises the operations that change a quote draft in place: adding, subtracting, moving and
 * replacing lines, converting SKUs between assembled and unassembled, and changing the customer or
 * tax. Lines are addressed by id, and the return value tells whether and how the draft changed.
 * Several tests compare the draft with an earlier copy, because a refused replacement or failed
 * conversion must leave it exactly as it was. Steps within a test build on the draft left by the
 * previous ones.
 */
#include "QuoteTestSupport.h"

#include "core/common/TarnelError.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using quotetest::dec;
using quotetest::line;

// Name and description are derived from the SKU, so one argument gives a recognizable item. The
// defaults, a rate of 10 and active status, describe an item that conversion accepts.
InventoryItem catalogItem(std::string id, std::string sku, std::optional<Decimal> rate = Decimal(10),
                          std::string status = "active")
{
    InventoryItem item;
    item.id = std::move(id);
    item.sku = sku;
    item.name = "Item " + sku;
    item.invoiceDescription = "About " + sku;
    item.rate = rate;
    item.status = std::move(status);
    return item;
}

std::vector<std::string> ids(const QuoteDraft& draft)
{
    std::vector<std::string> result;
    for (const auto& each : draft.lines) result.push_back(each.id());
    return result;
}

TEST(QuoteDraftEditing, AddMergesAndSubtractOneRemoves)
{
    QuoteDraft draft;
    EXPECT_EQ(draft.add(catalogItem("1", "B12"), std::nullopt, 2), "1");
    // A rate changed on the line must survive the next add, even though the catalog item still
    // says 10. That add only raises the quantity, 2 + 3 = 5, and fills in the Books id.
    draft.lines[0].rate = dec("7");
    EXPECT_EQ(draft.add(catalogItem("1", "B12"), "55", 3), "1");
    ASSERT_EQ(draft.lines.size(), 1u);
    EXPECT_EQ(draft.lines[0].quantity, 5);
    EXPECT_EQ(draft.lines[0].booksItemID, "55");
    EXPECT_EQ(draft.lines[0].rate, dec("7"));

    // Returns the quantity that remains. From 0.5, taking one away does not go negative: the line
    // is removed and 0 comes back. An unknown id gives nullopt, which keeps "not found" apart from
    // "now gone".
    EXPECT_EQ(draft.subtractOne("1"), 4);
    draft.setQuantity(dec("0.5"), "1");
    EXPECT_EQ(draft.subtractOne("1"), 0);
    EXPECT_TRUE(draft.lines.empty());
    EXPECT_EQ(draft.subtractOne("1"), std::nullopt);
}

TEST(QuoteDraftEditing, MoveLine)
{
    QuoteDraft draft({line("a", "A", "A", 1, 1), line("b", "B", "B", 1, 1), line("c", "C", "C", 1, 1)});
    // The index is the line's position after the move, so "a" to 2 ends up last of three. Indexes
    // outside the list are clamped: 7 means last and -1 means first.
    EXPECT_TRUE(draft.moveLine("a", 2));
    EXPECT_EQ(ids(draft), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_TRUE(draft.moveLine("b", 7));
    EXPECT_EQ(ids(draft), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_TRUE(draft.moveLine("b", -1));
    EXPECT_EQ(ids(draft), (std::vector<std::string>{"b", "c", "a"}));
    // False means nothing moved, either because the line is already there or because no line has
    // that id.
    EXPECT_FALSE(draft.moveLine("b", 0));
    EXPECT_FALSE(draft.moveLine("z", 0));
}

TEST(QuoteDraftEditing, ReplaceLinesInPlace)
{
    const QuoteDraft start({line("A", "A", "A", 1, 1), line("B", "B", "B", 1, 1), line("C", "C", "C", 1, 1),
                            line("D", "D", "D", 1, 1), line("E", "E", "E", 1, 1)});
    QuoteDraft draft = start;
    // The new lines go in where the first target stood, and the other targets just disappear: X
    // and Y take the place of B, and D is gone.
    EXPECT_EQ(draft.replaceLines({"B", "D"}, {{catalogItem("X", "X"), std::nullopt, 1}, {catalogItem("Y", "Y"), std::nullopt, 2}}),
              (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(ids(draft), (std::vector<std::string>{"A", "X", "Y", "C", "E"}));

    draft = start;
    // E is already in the quote and is not a target, so the new quantity merges into its line, 1 +
    // 2 = 3, which keeps its place. Its id is still returned along with X.
    EXPECT_EQ(draft.replaceLines({"B", "D"}, {{catalogItem("X", "X"), std::nullopt, 1}, {catalogItem("E", "E"), std::nullopt, 2}}),
              (std::vector<std::string>{"X", "E"}));
    EXPECT_EQ(ids(draft), (std::vector<std::string>{"A", "X", "C", "E"}));
    EXPECT_EQ(draft.lines.back().quantity, 3);

    // A quantity of 0, an empty target list and an unknown target are each refused as a whole,
    // with no partial edit.
    for (const auto& [targets, quantity] : std::vector<std::pair<std::vector<std::string>, int>>{
             {{"B"}, 0}, {{}, 1}, {{"Q"}, 1}}) {
        draft = start;
        EXPECT_EQ(draft.replaceLines(targets, {{catalogItem("X", "X"), std::nullopt, quantity}}), std::nullopt);
        EXPECT_EQ(draft, start);
    }
    EXPECT_EQ(draft.replaceLines({"B"}, {}), std::nullopt);
}

TEST(QuoteDraftEditing, AssemblyConversion)
{
    QuoteDraft draft({line("1", "B12_WS", "Base", 2, dec("99")), line("2", "B12_WS", "Base", 3, dec("99")),
                      line("3", "TK8_WS", "Toe kick", 1, dec("5")), line("4", "B15_WSx", "Base 15", 1, dec("8"))});
    const std::vector<InventoryItem> catalog{catalogItem("9", "B12_WSx", dec("120"))};
    const std::vector<BooksQuoteItem> books{{"601", "Base", "B12_WSx", "", "", std::nullopt, "active", std::nullopt}};
    EXPECT_EQ(draft.convertAssembly(QuoteAssemblyMode::assembled, catalog, books), 2);
    // Both lines become the same catalog item but are not merged. The first takes the id 9 and the
    // second gets a generated one, so each can still be addressed by id. The quantity stays, the
    // rate comes from the catalog (99 becomes 120), and the Books id is found through the new SKU.
    EXPECT_EQ(draft.lines[0].id(), "9");
    EXPECT_TRUE(draft.lines[1].id().starts_with("import-"));
    EXPECT_EQ(draft.lines[1].sku, "B12_WSx");
    EXPECT_EQ(draft.lines[1].quantity, 3);
    EXPECT_EQ(draft.lines[1].rate, dec("120"));
    EXPECT_EQ(draft.lines[1].booksItemID, "601");
    EXPECT_EQ(draft.lines[2].sku, "TK8_WS");
    EXPECT_EQ(draft.lines[3].sku, "B15_WSx");

    QuoteDraft plain({line("1", "B12_WS", "Base", 1, 1)});
    // With nothing to convert, an empty catalog is no error.
    EXPECT_EQ(plain.convertAssembly(QuoteAssemblyMode::unassembled, {}, {}), 0);

    // One line for each way a conversion can fail: missing, inactive and ambiguous. The message
    // gathers all three in line order instead of stopping at the first.
    QuoteDraft failing({line("1", "B12_WS", "Base", 1, 1), line("2", "W3030_WS", "Wall", 1, 1),
                        line("3", "W9_WS", "Wall", 1, 1)});
    const QuoteDraft before = failing;
    try {
        failing.convertAssembly(QuoteAssemblyMode::assembled,
                                {catalogItem("7", "W3030_WSx", 1, "Inactive"), catalogItem("8", "W9_WSx"),
                                 catalogItem("9", "W9_WSx")},
                                {});
        // Reached only if nothing was thrown, which would otherwise let the test pass unnoticed.
        ADD_FAILURE();
    } catch (const TarnelError& error) {
        EXPECT_STREQ(error.what(), "Could not convert to assembled. Missing catalog item: B12_WSx. Catalog item "
                                   "W3030_WSx is inactive. Multiple catalog items have SKU W9_WSx. No items were "
                                   "changed.");
    }
    EXPECT_EQ(failing, before);
}

TEST(QuoteDraftEditing, CustomerDealAndTaxRules)
{
    // The deal belongs to the customer's id: refreshed data for the same id keeps it, while
    // another customer drops it.
    QuoteDraft draft({}, quotetest::customer("1"));
    draft.crmDealID = "5";
    BooksQuoteCustomer refreshed = quotetest::customer("1", "Renamed");
    draft.setCustomer(refreshed);
    EXPECT_EQ(draft.crmDealID, "5");
    draft.setCustomer(quotetest::customer("2"));
    EXPECT_EQ(draft.crmDealID, std::nullopt);

    draft.setTaxExemption(BooksTaxExemption{"7", "E", "", "", std::nullopt});
    // Choosing a tax removes the exemption, but clearing the tax leaves an exemption in place.
    draft.setTax(quotetest::tax("3", "T", 5));
    EXPECT_EQ(draft.taxExemption(), std::nullopt);
    draft.setTax(std::nullopt);
    draft.setTaxExemption(BooksTaxExemption{"7", "E", "", "", std::nullopt});
    draft.setTax(std::nullopt);
    EXPECT_TRUE(draft.taxExemption());

    const std::vector<BooksTax> taxes{quotetest::tax("3", "T", 5)};
    const std::vector<BooksTaxExemption> exemptions{{"7", "E", "", "", std::nullopt}};
    BooksQuoteCustomer undecided = quotetest::customer("4");
    // The exemption id 99 is not in the list, so the customer's tax is used instead. Once that is
    // gone too, nothing can be decided: the call returns false and the draft is left with neither
    // tax nor exemption, not with the previous ones.
    undecided.taxExemptionID = "99";
    undecided.taxID = "3";
    EXPECT_TRUE(draft.setCustomer(undecided, taxes, exemptions));
    EXPECT_EQ(draft.tax()->id, "3");
    undecided.taxID.reset();
    EXPECT_FALSE(draft.setCustomer(undecided, taxes, exemptions));
    EXPECT_FALSE(draft.tax() || draft.taxExemption());
    BooksQuoteCustomer exempt = quotetest::customer("4");
    exempt.isTaxable = false;
    exempt.taxExemptionID = "7";
    EXPECT_TRUE(draft.setCustomer(exempt, taxes, exemptions));
    EXPECT_EQ(draft.taxExemption()->id, "7");
    // Removing the customer counts as decided and also takes away the exemption that came with
    // that customer.
    EXPECT_TRUE(draft.setCustomer(std::nullopt, taxes, exemptions));
    EXPECT_FALSE(draft.taxExemption());
}

}  // namespace
}  // namespace tarnel
