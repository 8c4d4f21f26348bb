/*
 * Follows trim planning from catalog to quote. choices() finds the stock items for a role,
 * defaultChoice() and includedByDefault() preset a row, rows() puts these together with the
 * estimates, and quantities() turns the rows into items to set on the quote. The tests go through
 * these steps in that order, and the skusOf() overloads reduce results to text that is easy to
 * compare.
 */
#include "core/trim/TrimPlanner.h"

#include "support/GeneratedTrimCatalog.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using testing::trimItem;
using Lines = std::vector<TrimPlanner::Line>;

std::vector<std::string> skusOf(const std::vector<InventoryItem>& items)
{
    std::vector<std::string> skus;
    for (const InventoryItem& item : items) skus.push_back(item.sku);
    return skus;
}

// Writes a line as SKU=quantity, so one comparison covers items, amounts and their order.
std::vector<std::string> skusOf(const TrimPlanner::Settings& settings)
{
    std::vector<std::string> skus;
    for (const auto& line : settings.lines) skus.push_back(line.item.sku + "=" + std::to_string(line.quantity));
    return skus;
}

using SKUs = std::vector<std::string>;

TEST(TrimPlanner, ChoicesLeaveOutVariantsSharedKeysAndOtherLines)
{
    const auto catalog = testing::generatedTrimCatalog();
    EXPECT_EQ(skusOf(TrimPlanner::choices(TrimRole::toeKick, catalog, {})), SKUs{"TK8"});
    EXPECT_EQ(skusOf(TrimPlanner::choices(TrimRole::scribe, catalog, {})), SKUs{});
    EXPECT_EQ(skusOf(TrimPlanner::choices(TrimRole::crown, catalog, {})),
              (SKUs{"CM4_A", "CM4_B", "CM8", "CM8_A", "cm9", "CM10"}));
    // The quote's main line narrows the choices; a line no choice carries leaves them all.
    EXPECT_EQ(skusOf(TrimPlanner::choices(TrimRole::crown, catalog, {"B24_B", "W3030_B"})), SKUs{"CM4_B"});
    // TK8 carries no product line, so narrowing to B would leave nothing and the full list stays.
    EXPECT_EQ(skusOf(TrimPlanner::choices(TrimRole::toeKick, catalog, {"B24_B"})), SKUs{"TK8"});
    // Inactive stock is never a choice.
    EXPECT_EQ(skusOf(TrimPlanner::choices(TrimRole::corner, catalog, {})), SKUs{});

    // The assembled variant is out while the plain SKU exists at all, even inactive.
    EXPECT_EQ(skusOf(TrimPlanner::choices(TrimRole::toeKick, {trimItem("1", "TK8", false), trimItem("2", "TK8x")}, {})),
              SKUs{});
    // With no plain TK8 in the catalog, the variant may be offered.
    EXPECT_EQ(skusOf(TrimPlanner::choices(TrimRole::toeKick, {trimItem("2", "TK8x")}, {})), SKUs{"TK8x"});
    // An inactive duplicate of a key excludes nothing; equal SKUs are ordered by id.
    EXPECT_EQ(skusOf(TrimPlanner::choices(TrimRole::scribe, {trimItem("1", "SM8"), trimItem("2", " SM8", false)}, {})),
              SKUs{"SM8"});
    // SKUs differing only in case do not share a key, so both stay. They rank as equal in the
    // order, and id "a" comes first although it was given second. A blank in front, as in " SM8"
    // above, does not make a different key.
    const auto sameOrder = TrimPlanner::choices(TrimRole::crown, {trimItem("b", "cm8"), trimItem("a", "CM8")}, {});
    ASSERT_EQ(sameOrder.size(), 2U);
    EXPECT_EQ(sameOrder[0].id, "a");
}

TEST(TrimPlanner, MainProductLineCountsLinesAndKeepsTheFirstOnATie)
{
    // Lines A and B both count 2 and C counts 1; A wins because it appears first.
    EXPECT_EQ(TrimPlanner::mainProductLine({"B24_A", "B24_B", "W30_B", "B30_A", "B9_C"}), "A");
    EXPECT_EQ(TrimPlanner::mainProductLine({"B24_A", "B24_B", "W30_B"}), "B");
    EXPECT_EQ(TrimPlanner::mainProductLine({"B24", "HINGE"}), "");
    EXPECT_EQ(TrimPlanner::mainProductLine({}), "");
}

TEST(TrimPlanner, DefaultChoiceAndTick)
{
    const std::vector<InventoryItem> crowns{trimItem("1", "CM3_A"), trimItem("2", "CM4_A"), trimItem("3", "CM8_A")};
    // A crown already on the quote is preferred, and the quote's order decides: CM8_A is named
    // before CM4_A there, although the choices list CM4_A first.
    EXPECT_EQ(TrimPlanner::defaultChoice(TrimRole::crown, crowns, {"B24_A", "CM8_A", "CM4_A"})->sku, "CM8_A");
    // With no crown on the quote, the role has its own preference, which is why CM4_A beats the
    // first entry CM3_A. Shoe finds no such match among these items and takes the first.
    EXPECT_EQ(TrimPlanner::defaultChoice(TrimRole::crown, crowns, {"B24_A"})->sku, "CM4_A");
    EXPECT_EQ(TrimPlanner::defaultChoice(TrimRole::shoe, crowns, {"B24_A"})->sku, "CM3_A");
    EXPECT_EQ(TrimPlanner::defaultChoice(TrimRole::crown, {}, {"B24_A"}), std::nullopt);

    // The two estimates differ in having a length or not, to show that toe kick is ticked by
    // demand or by its item being on the quote.
    TrimEstimate none{TrimRole::toeKick, 0, {}, 0, 0};
    TrimEstimate some{TrimRole::toeKick, 30, {}, 1, 0};
    const std::vector<InventoryItem> kicks{trimItem("k", "TK8")};
    EXPECT_FALSE(TrimPlanner::includedByDefault(TrimRole::toeKick, kicks, {"X"}, none));
    EXPECT_TRUE(TrimPlanner::includedByDefault(TrimRole::toeKick, kicks, {"X"}, some));
    EXPECT_TRUE(TrimPlanner::includedByDefault(TrimRole::toeKick, kicks, {"TK8"}, none));
    TrimEstimate shoe{TrimRole::shoe, 30, {}, 1, 0};
    // Shoe is not ticked by its estimate alone; the item must already be on the quote.
    EXPECT_FALSE(TrimPlanner::includedByDefault(TrimRole::shoe, {trimItem("s", "SHOE8")}, {"B24"}, shoe));
    EXPECT_TRUE(TrimPlanner::includedByDefault(TrimRole::shoe, {trimItem("s", "SHOE8")}, {"SHOE8"}, shoe));
}

TEST(TrimPlanner, RowsFollowTheRolesTheCatalogServes)
{
    const auto catalog = testing::generatedTrimCatalog();
    const Lines lines{{"B30_A", Decimal(2)}, {"SHOE8_A", Decimal(3)}, {"SHOE8_A", Decimal(1)}};
    const auto rows = TrimPlanner::rows(lines, catalog);
    std::vector<TrimRole> roles;
    for (const TrimRow& row : rows) roles.push_back(row.role);
    // Scribe and corner get no row because this catalog offers no choice for them.
    EXPECT_EQ(roles, (std::vector<TrimRole>{TrimRole::toeKick, TrimRole::crown, TrimRole::lightRail, TrimRole::shoe}));
    EXPECT_TRUE(rows[0].included);
    // The quote's lines all belong to A, which narrows the crown choices to that line.
    EXPECT_EQ(rows[1].item->sku, "CM4_A");
    EXPECT_FALSE(rows[1].included);
    EXPECT_TRUE(rows[3].included);
    // Two quote lines carry the same SKU, 3 and 1, and are added up.
    EXPECT_EQ(rows[3].onQuote, Decimal(4));
    EXPECT_EQ(rows[0].onQuote, Decimal(0));
    EXPECT_GT(rows[0].estimate.installedLength(), 0);

    // No cabinets: every role the catalog serves, toe kick unticked.
    const auto empty = TrimPlanner::rows({}, catalog);
    // An empty quote still gives rows, since they depend on the choices in the catalog; without a
    // catalog there are none.
    EXPECT_EQ(empty.size(), 4U);
    EXPECT_FALSE(empty[0].included);
    EXPECT_TRUE(TrimPlanner::rows({}, {}).empty());
}

TrimRow rowOf(TrimRole role, const InventoryItem& item, bool included = true)
{
    TrimRow row;
    row.role = role;
    row.choices = {item};
    row.item = item;
    row.included = included;
    // The estimate carries its own role, which has to agree with the row's.
    row.estimate.role = role;
    return row;
}

DesignTrim::Line designLine(TrimRole role, std::string sku, std::int64_t quantity, double installed = 96)
{
    // Stock length is fixed at 96, and the installed length also serves as the only cut.
    return {role, std::move(sku), "", 96, installed, {installed}, quantity};
}

TEST(TrimPlanner, QuantitiesFromTypedLengthsEstimatesAndDesigns)
{
    const InventoryItem kick = trimItem("k", "TK8");
    const InventoryItem crown = trimItem("c", "CM4");
    const std::vector<InventoryItem> catalog{kick, crown, trimItem("d1", "SHOE8"), trimItem("d2", "SHOE8"),
                                             trimItem("old", "LRM8", false)};

    TrimRow typed = rowOf(TrimRole::toeKick, kick);
    typed.estimate.front = 30;
    typed.typedLength = 200;
    // The typed 200 replaces the estimated front of 30 and is cut into 96, 96 and 8, which takes
    // three boards.
    EXPECT_EQ(typed.plan().cuts, (std::vector<double>{96, 96, 8}));
    EXPECT_EQ(skusOf(TrimPlanner::quantities({typed}, catalog)), SKUs{"TK8=3"});

    TrimRow nothing = rowOf(TrimRole::toeKick, kick);
    EXPECT_TRUE(TrimPlanner::quantities({nothing}, catalog).lines.empty());
    TrimRow unticked = typed;
    unticked.included = false;
    EXPECT_TRUE(TrimPlanner::quantities({unticked}, catalog).lines.empty());

    // Two rows on one item give one entry.
    EXPECT_EQ(skusOf(TrimPlanner::quantities({typed, typed}, catalog)), SKUs{"TK8=6"});

    // Design lines: quantity 0 ignored, missing and shared SKUs listed once, the chosen item taken off.
    TrimRow designed = rowOf(TrimRole::crown, crown);
    // The amount on the quote is what produces CM4=0 below: the design asks for none of the chosen
    // item, so it has to be set to zero.
    designed.onQuote = Decimal(2);
    designed.design = std::vector<DesignTrim::Line>{
        designLine(TrimRole::crown, "CM4", 0),     designLine(TrimRole::crown, "CM9", 2),
        designLine(TrimRole::crown, "CM9", 1),     designLine(TrimRole::crown, "SHOE8", 1),
        designLine(TrimRole::crown, "LRM8", 1),    designLine(TrimRole::crown, "TK8", 2, 120.0004),
    };
    const auto settings = TrimPlanner::quantities({designed}, catalog);
    EXPECT_EQ(skusOf(settings), (SKUs{"TK8=2", "CM4=0"}));
    // LRM8 is in the catalog but inactive, and SHOE8 belongs to two items, so neither can be
    // resolved to one usable item.
    EXPECT_EQ(settings.missing, (SKUs{"CM9", "SHOE8", "LRM8"}));

    TrimRow needsNone = rowOf(TrimRole::crown, crown);
    // An empty design means that nothing is needed, which differs from having no design and
    // falling back on the estimate.
    needsNone.design = std::vector<DesignTrim::Line>{};
    EXPECT_TRUE(TrimPlanner::quantities({needsNone}, catalog).lines.empty());
    EXPECT_EQ(needsNone.installedLength(), 0);
    // Zero is written only to take off something that is there; without this amount the row gave
    // no entry.
    needsNone.onQuote = Decimal(1);
    EXPECT_EQ(skusOf(TrimPlanner::quantities({needsNone}, catalog)), SKUs{"CM4=0"});
    // An existing entry of the item is left as it is.
    TrimRow crownTyped = rowOf(TrimRole::crown, crown);
    crownTyped.typedLength = 50;
    // The first row sets CM4 to 1, and the second, which would set it to 0, must not overwrite
    // that.
    EXPECT_EQ(skusOf(TrimPlanner::quantities({crownTyped, needsNone}, catalog)), SKUs{"CM4=1"});

    TrimRow lengths = rowOf(TrimRole::crown, crown);
    lengths.design = std::vector<DesignTrim::Line>{designLine(TrimRole::crown, "CM4", 1, 120.0004),
                                                   designLine(TrimRole::crown, "CM4", 1, 60)};
    // The small excess of 0.0004 is rounded away, so the sum is exactly 180.
    EXPECT_EQ(lengths.installedLength(), 180);
}

TEST(TrimPlanner, OnQuoteComparesSKUsExactly)
{
    // scaled(15, -1) is 1.5, so the two exact matches give 3.5. The trailing blank and the lower
    // case make different SKUs here.
    const Lines lines{{"TK8", Decimal(2)}, {"TK8 ", Decimal(5)}, {"tk8", Decimal(7)}, {"TK8", Decimal::scaled(15, -1)}};
    EXPECT_EQ(TrimPlanner::onQuote("TK8", lines), Decimal::scaled(35, -1));
    EXPECT_EQ(TrimPlanner::onQuote("CM4", lines), Decimal(0));
}

}  // namespace
}  // namespace tarnel
