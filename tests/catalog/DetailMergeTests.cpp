/*
 * Checks how a fresh detail answer for an item is merged with the version known before. The
 * helpers build regular items and kits whose stock figures, component list and component errors
 * can each be present or absent, since the merge rules turn on what is absent. The tests first
 * cover the questions asked about an answer, then the merge itself, where gaps in a kit are filled
 * from the previous item, and last the comparison of list fields.
 */
#include "catalog/CatalogTestSupport.h"
#include "core/catalog/DetailMerge.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarnel::testing {
namespace {

constexpr StockBasis accounting = StockBasis::accounting;

// Sets both figures, so passing std::nullopt clears one that the item already had.
InventoryItem withFigures(InventoryItem item, std::optional<Decimal> physicalFigure,
                          std::optional<Decimal> accountingFigure)
{
    item.stock.physicalAvailable = physicalFigure;
    item.stock.accountingAvailable = accountingFigure;
    return item;
}

// Gives the part the same stock on both bases. An error marks a part whose stock could not be
// read, even though it still carries a figure.
InventoryComponent component(const std::string& id, std::optional<std::string> error = std::nullopt,
                             const char* stock = "5")
{
    InventoryComponent part;
    part.id = id;
    part.item = withFigures(catalogItem(id, "C" + id), figure(stock), figure(stock));
    part.stockError = std::move(error);
    return part;
}

// No list and an empty list are different inputs: std::nullopt means that the answer did not list
// the components, while an empty vector means that it listed none.
InventoryItem kit(std::optional<std::vector<InventoryComponent>> components, std::optional<Decimal> physicalFigure,
                  std::optional<Decimal> accountingFigure)
{
    InventoryItem item = withFigures(catalogItem("9", "KIT"), physicalFigure, accountingFigure);
    item.kind = ItemKind::composite;
    item.components = std::move(components);
    return item;
}

struct ErrorCase {
    const char* name;
    InventoryItem item;
    std::optional<std::string> expected;
};

TEST(DetailMerge, ComponentStockErrorIsTheKitTextOrTheFirstComponentsFailure)
{
    // A missing list is an error of the kit itself, an empty one is not. With several failed parts
    // the first in list order wins, so "B failed" hides "C failed". A regular item has no list
    // either, but for it that is no error.
    const std::vector<ErrorCase> cases{
        {"kit without a component list", kit(std::nullopt, figure("1"), figure("1")),
         std::string(DetailMerge::unlistedComponents)},
        {"kit with an empty list", kit(std::vector<InventoryComponent>{}, figure("1"), figure("1")), std::nullopt},
        {"second and third failed", kit(std::vector{component("1"), component("2", "B failed"), component("3", "C failed")},
                                        figure("1"), figure("1")),
         std::string("B failed")},
        {"regular without components", catalogItem("1", "A"), std::nullopt},
    };
    for (const ErrorCase& row : cases) EXPECT_EQ(DetailMerge::componentStockError(row.item), row.expected) << row.name;
}

TEST(DetailMerge, AnsweredBasesOfAKitAreThoseWithAFigure)
{
    EXPECT_EQ(DetailMerge::answeredBases(kit(std::vector<InventoryComponent>{}, figure("3"), std::nullopt)),
              std::set<StockBasis>{physical});
    // catalogItem sets no figures at all, yet both bases count as answered; only kits are judged
    // by the figures present.
    EXPECT_EQ(DetailMerge::answeredBases(catalogItem("1", "A")), (std::set<StockBasis>{physical, accounting}));
}

// Both results are listed because they are not opposites: an answer can have its figure and still
// be incomplete.
struct MissingCase {
    const char* name;
    InventoryItem answer;
    InventoryItem previous;
    StockBasis basis;
    bool missing;
    bool complete;
};

TEST(DetailMerge, MissingFigureAndCompleteness)
{
    const InventoryItem knownKit = kit(std::vector<InventoryComponent>{}, figure("4"), figure("4"));
    // The first two rows use the same answer: it lacks the physical figure but has 2 on the
    // accounting basis, so only the physical view is missing something. The regular item lacks
    // both figures and is still complete. In the last row the figure is there, but the failed
    // component makes the answer incomplete.
    const std::vector<MissingCase> cases{
        {"kit lost its physical figure", kit(std::vector<InventoryComponent>{}, std::nullopt, figure("2")), knownKit,
         physical, true, false},
        {"the same kit seen on the accounting basis", kit(std::vector<InventoryComponent>{}, std::nullopt, figure("2")),
         knownKit, accounting, false, true},
        {"regular item without the figure", withFigures(catalogItem("1", "A"), std::nullopt, std::nullopt),
         withFigures(catalogItem("1", "A"), figure("3"), figure("3")), physical, false, true},
        {"kit with a failed component keeps its figure", kit(std::vector{component("1", "failed")}, figure("1"), figure("1")),
         knownKit, physical, false, false},
    };
    for (const MissingCase& row : cases) {
        EXPECT_EQ(DetailMerge::missingFigure(row.answer, row.previous, row.basis), row.missing) << row.name;
        EXPECT_EQ(DetailMerge::isComplete(row.answer, row.previous, row.basis), row.complete) << row.name;
    }
}

TEST(DetailMerge, AKitThatLostAFigureKeepsThePreviousOne)
{
    InventoryItem previous = kit(std::vector<InventoryComponent>{}, figure("4"), figure("4"));
    const InventoryItem answer = kit(std::vector<InventoryComponent>{}, std::nullopt, figure("2"));
    // The result is the same for either basis: the lost physical figure 4 comes back from the
    // previous item, and the fresh accounting figure 2 replaces the old 4.
    for (const StockBasis basis : {physical, accounting}) {
        const InventoryItem kept = DetailMerge::keepingComponents(answer, &previous, basis);
        EXPECT_EQ(kept.available(physical), figure("4"));
        EXPECT_EQ(kept.available(accounting), figure("2"));
    }
}

TEST(DetailMerge, AFailedComponentIsKeptAsKnownAndMarked)
{
    const InventoryItem previous = kit(std::vector{component("A", std::nullopt, "7"), component("B", std::nullopt, "8"),
                                                   component("C", std::nullopt, "9")},
                                       figure("1"), figure("1"));
    const InventoryItem answer =
        kit(std::vector{component("A", std::nullopt, "1"), component("B", "T", "0")}, figure("1"), figure("1"));
    // Part A was read, so its new figure 1 replaces 7. Part B failed, so the old 8 is kept over
    // the answer's 0, together with the new error "T". Part C is not in the answer and is not
    // brought back, which leaves two parts.
    const InventoryItem kept = DetailMerge::keepingComponents(answer, &previous, physical);
    // Must end the test on failure, because the next lines dereference the optional.
    ASSERT_TRUE(kept.components);
    ASSERT_EQ(kept.components->size(), 2U);
    EXPECT_EQ((*kept.components)[0].item.available(physical), figure("1"));
    EXPECT_EQ((*kept.components)[1].item.available(physical), figure("8"));
    EXPECT_EQ((*kept.components)[1].stockError, std::optional<std::string>("T"));
}

TEST(DetailMerge, AKitWithoutItsListKeepsTheOldComponentsMarked)
{
    const InventoryItem previous = kit(std::vector{component("A"), component("B")}, figure("1"), figure("1"));
    // The answer does not list its parts, so the old ones stay, each marked with the error for an
    // unlisted kit.
    const InventoryItem kept = DetailMerge::keepingComponents(kit(std::nullopt, figure("1"), figure("1")), &previous, physical);
    ASSERT_TRUE(kept.components);
    ASSERT_EQ(kept.components->size(), 2U);
    for (const InventoryComponent& part : *kept.components)
        EXPECT_EQ(part.stockError, std::optional<std::string>(DetailMerge::unlistedComponents));
    const InventoryItem incomplete = kit(std::nullopt, std::nullopt, std::nullopt);
    // With no previous item there is nothing to fill in from, and the answer comes back unchanged.
    EXPECT_EQ(DetailMerge::keepingComponents(incomplete, nullptr, physical), incomplete);
}

TEST(DetailMerge, ListFieldsChangedIgnoresStockButNotAMissingRate)
{
    const InventoryItem item = withFigures(catalogItem("1", "A"), figure("3"), figure("3"));
    // Differs from the item in both stock figures and, after the next line, in its components;
    // neither counts as a change.
    InventoryItem restocked = withFigures(item, figure("9"), std::nullopt);
    restocked.components = std::vector{component("X")};
    EXPECT_FALSE(DetailMerge::listFieldsChanged(item, restocked));
    InventoryItem priced = item;
    priced.rate = decimal("10");
    InventoryItem unpriced = item;
    unpriced.rate.reset();
    // A rate that disappears counts as a change, so an absent rate is not treated as simply
    // unknown.
    EXPECT_TRUE(DetailMerge::listFieldsChanged(priced, unpriced));
    InventoryItem renamed = item;
    renamed.name = "Other";
    EXPECT_TRUE(DetailMerge::listFieldsChanged(item, renamed));
}

}  // namespace
}  // namespace tarnel::testing
