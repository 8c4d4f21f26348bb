/*
 * Checks how a count is taken out of a typed line and how a line with several items is cut into
 * one piece per item. A catalog of three SKUs supplies the isSKU predicate, which helps tell a
 * count beside a code from a number that continues the code. takeQuantity answers with the count,
 * the text left over and a doubt, a message used when a number might be the count but can't be
 * relied on. The splitting tests then cover separators first and counts second.
 */
#include "CabinetListTestSupport.h"

#include "core/cabinetlist/ItemSplitting.h"
#include "core/cabinetlist/Quantities.h"
#include "core/cabinetlist/WorkingText.h"

#include <gtest/gtest.h>

namespace tarnel::cabinetlist {
namespace {

using Texts = std::vector<std::string>;

// These endings begin with the closing quotation mark. doubtOf puts the opening mark and the
// number in front, so the number must be spelled as it stands in the typed text, such as "two
// dozen".
const char* const price = "\u201D could be the quantity or a price. Check the quantity, then pick the item.";
const char* const whole = "\u201D isn't a whole count. Check the quantity, then pick the item.";
const char* const may = "\u201D may be the quantity. Check the quantity, then pick the item.";
const char* const negative = "\u201D is a negative count. Check the quantity, then pick the item.";

struct QuantityCase {
    const char* text;
    // Handed to takeQuantity by the caller. The rows with false are descriptions, where a number
    // may be a size or part of the name.
    bool hasSKU;
    std::optional<int> quantity;
    const char* rest;  // nullptr: not checked
    // In the table a doubt goes with an empty quantity. The reverse doesn't hold: "w30 30" has
    // neither, because its last number continues the code.
    std::optional<std::string> doubt;
};

std::string doubtOf(const char* number, const char* ending) { return "\u201C" + std::string(number) + ending; }

class QuantitiesTests : public ::testing::Test {
protected:
    testing::CatalogFixture fixture{std::vector<std::string>{"B30", "W3030", "B24"}};
    // The lambda holds this and reads the fixture member, so it is usable just while the test
    // object lives.
    SKUTest isSKU = [this](const std::string& text) { return fixture.isSKU(text); };
};

TEST_F(QuantitiesTests, TakeQuantityRules)
{
    // The same number is judged by its place. After a code, 2 is a count, but 12 could be a price
    // and gives a doubt; "qty 12" and "(twelve)" settle it as 12. With "b30 2 150" the 2 is taken
    // and the 150 leaves the rest too, and in "2 b30 1 150" the leading 2 wins. Without a SKU, "3
    // sink base" is three cabinets, while "3 drawer base" keeps its 3 as part of the description.
    const std::vector<QuantityCase> cases{
        {"b30 x 2", true, 2, "b30", std::nullopt},
        {"x2 b30", true, 2, "b30", std::nullopt},
        {"b30 (2)", true, 2, "b30", std::nullopt},
        {"b30 (twelve)", true, 12, "b30", std::nullopt},
        {"b30 (12)", true, std::nullopt, "b30", doubtOf("12", price)},
        {"b30 (2.0)", true, 2, "b30", std::nullopt},
        {"b30 (3/4)", true, std::nullopt, "b30", doubtOf("3/4", whole)},
        {"b30 -2", true, std::nullopt, "b30", doubtOf("-2", negative)},
        {"b30 +2", true, 2, "b30", std::nullopt},
        {"two dozen b30", true, std::nullopt, "b30", doubtOf("two dozen", may)},
        {"twenty b30", true, 20, "b30", std::nullopt},
        {"dozen b30", true, std::nullopt, "b30", doubtOf("dozen", may)},
        {"b30 forty", true, std::nullopt, "b30", doubtOf("forty", may)},
        {"b30 hundred", true, std::nullopt, "b30", doubtOf("hundred", may)},
        {"b30 twenty one", true, std::nullopt, "b30", doubtOf("twenty one", may)},
        {"b30 12 ea", true, std::nullopt, "b30", doubtOf("12", price)},
        {"b30 2 ea", true, 2, "b30", std::nullopt},
        {"qty 12 b30", true, 12, "b30", std::nullopt},
        {"qty: 1.5 b30", true, std::nullopt, "b30", doubtOf("1.5", whole)},
        {"30 x 34 b30", true, std::nullopt, "30 x 34 b30", std::nullopt},
        {"w30 30", true, std::nullopt, "w30 30", std::nullopt},
        {"b30 2 150", true, 2, "b30", std::nullopt},
        {"b30 12 150", true, std::nullopt, "b30", doubtOf("12", price)},
        {"2 b30 1 150", true, 2, "b30", std::nullopt},
        {"b30 150.5 20", true, std::nullopt, "b30", doubtOf("20", price)},
        {"b30 2x", true, 2, "b30", std::nullopt},
        {"2 x base", false, 2, "base", std::nullopt},
        {"a pair of doors", false, 2, "doors", std::nullopt},
        {"3 sink base", false, 3, "sink base", std::nullopt},
        {"30 sink base", false, std::nullopt, "30 sink base", std::nullopt},
        {"12 base 30", false, 12, "base 30", std::nullopt},
        {"3 drawer base", false, std::nullopt, "3 drawer base", std::nullopt},
        {"base cabinet 2", false, std::nullopt, "base cabinet 2", std::nullopt},
        {"b30 2.5", true, std::nullopt, "b30", doubtOf("2.5", whole)},
        {"b30 - 2", true, 2, "b30", std::nullopt},
        {"b30 - two", true, 2, "b30", std::nullopt},
        {"b30 15", true, std::nullopt, "b30", doubtOf("15", price)},
        {"b30 36\"", true, std::nullopt, nullptr, std::nullopt},
        {"", true, std::nullopt, "", std::nullopt},
    };
    for (const QuantityCase& c : cases) {
        const TakenQuantity taken = takeQuantity(c.text, c.hasSKU, isSKU);
        EXPECT_EQ(taken.quantity, c.quantity) << c.text;
        // The row for b30 36" leaves the rest open and checks just that the inch mark yields
        // neither a count nor a doubt.
        if (c.rest != nullptr) {
            EXPECT_EQ(taken.rest, c.rest) << c.text;
        }
        EXPECT_EQ(taken.doubt, c.doubt) << c.text;
    }
}

TEST_F(QuantitiesTests, SizeAfterContinuesCodes)
{
    // The words before the number are joined with it: w, 30 and 30 spell W3030, a catalog SKU. B30
    // is already complete, so a number after it isn't a size, and with no words before it there is
    // nothing to continue.
    EXPECT_TRUE(sizeAfter({"w", "30"}, "30", isSKU));
    EXPECT_TRUE(sizeAfter({"w30", "x"}, "30", isSKU));
    EXPECT_TRUE(sizeAfter({"w30"}, "12", isSKU));  // not yet a catalog SKU: the number continues it
    EXPECT_FALSE(sizeAfter({"b30"}, "2", isSKU));
    EXPECT_FALSE(sizeAfter({"b30"}, "12", isSKU));
    EXPECT_FALSE(sizeAfter({}, "12", isSKU));
}

TEST_F(QuantitiesTests, SplitItems)
{
    // The parentheses around Texts are needed for two or more pieces, because the macro would take
    // the commas inside the braces as its own.
    EXPECT_EQ(splitItems("B30, W3030 and B24"), (Texts{"B30", "W3030", "B24"}));
    EXPECT_EQ(splitItems("B30 & W3030"), (Texts{"B30", "W3030"}));
    EXPECT_EQ(splitItems("B30 + W3030"), (Texts{"B30", "W3030"}));
    // A plus sign splits with spaces around it and not without them.
    EXPECT_EQ(splitItems("B30+W3030"), Texts{"B30+W3030"});
    // A comma alone isn't enough: "soft close" is no item, so the line stays whole and the words
    // stay with their cabinet.
    EXPECT_EQ(splitItems("B30, soft close"), Texts{"B30, soft close"});
    EXPECT_EQ(splitItems("2 B30; 3 W3030"), (Texts{"2 B30", "3 W3030"}));
    // Empty text gives one empty piece, not an empty list.
    EXPECT_EQ(splitItems(""), Texts{""});
}

TEST_F(QuantitiesTests, SplitCounts)
{
    // Whether a count leads or follows its code is worked out from the whole line: "2 B30 3 W3030"
    // is cut before the counts, "B30 2 W3030 3" after them. In "W 30 30 2 B30 1" both 30s belong
    // to the spaced-out W3030, so 2 is its count. Two codes with no count between them aren't cut
    // here, as in "B30 W3030".
    const std::vector<std::pair<const char*, Texts>> cases{
        {"2 B30 3 W3030", {"2 B30", "3 W3030"}},
        {"B30 2 W3030 3", {"B30 2", "W3030 3"}},
        {"B30 x2 W3030 x1", {"B30 x2", "W3030 x1"}},
        {"need 2 B30 3 W3030", {"2 B30", "3 W3030"}},
        {"Base B30 2 Wall W3030 3", {"Base B30 2 Wall", "W3030 3"}},
        {"2 B30 W3030 3 B24", {"2 B30", "W3030", "3 B24"}},
        {"W 30 30 2 B30 1", {"W 30 30 2", "B30 1"}},
        {"W 30 x 30 2 B30 1", {"W 30 x 30 2", "B30 1"}},
        {"B30 W3030", {"B30 W3030"}},
        {"2 B30", {"2 B30"}},
        {"", {""}},
        {"B30", {"B30"}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(splitCounts(text, isSKU), expected) << text;
}

}  // namespace
}  // namespace tarnel::cabinetlist
