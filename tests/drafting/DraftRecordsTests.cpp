/*
 * Checks the plain records that a draft is made of: the arguments of a tool call, the context a
 * draft starts from, the snapshot of a quote and the proposal. The tests fix the rules other code
 * leans on when it compares or lists these values, such as the order of argument names, what
 * counts as equal and which defaults are filled in.
 */
#include "core/drafting/DraftContext.h"
#include "core/drafting/Proposal.h"
#include "core/drafting/ToolArgs.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using Keys = std::vector<std::string>;

TEST(ToolArgs, NamesKeepTheirFirstPlaceAndLastValue)
{
    // The second tax replaces the value of the first but keeps its place, so tax still comes
    // before taxRate.
    ToolArgs args({{"tax", ToolValue::text("none")}, {"taxRate", ToolValue::number(8)},
                   {"tax", ToolValue::text("exempt")}});
    EXPECT_EQ(args.keys(), (Keys{"tax", "taxRate"}));
    EXPECT_EQ(args["tax"], ToolValue::text("exempt"));

    args.remove("tax");
    EXPECT_EQ(args.keys(), (Keys{"taxRate"}));
    args.remove("absent");
    EXPECT_EQ(args.count(), 1U);
    // Removing a name gives up its place, so setting it again puts it last.
    args.set("tax", ToolValue::text("default"));
    EXPECT_EQ(args.keys(), (Keys{"taxRate", "tax"}));
    // Setting an empty optional takes the name out instead of keeping it without a value.
    args.set("tax", std::optional<ToolValue>());
    EXPECT_FALSE(args.has("tax"));
}

TEST(ToolArgs, EqualityIgnoresOrder)
{
    ToolArgs first({{"a", ToolValue::number(1)}, {"b", ToolValue::boolean(true)}});
    ToolArgs second({{"b", ToolValue::boolean(true)}, {"a", ToolValue::number(1)}});
    EXPECT_EQ(first, second);
    second.set("a", ToolValue::number(2));
    EXPECT_NE(first, second);
    EXPECT_EQ(ToolArgs({{"z", ToolValue::number(0.0)}}), ToolArgs({{"z", ToolValue::number(-0.0)}}));
    // NaN isn't equal to itself, so arguments that hold one differ even from an identical set.
    // Code that looks for changes by comparing would see one each time.
    double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(ToolArgs({{"z", ToolValue::number(nan)}}), ToolArgs({{"z", ToolValue::number(nan)}}));
}

TEST(ToolValue, TruthAndText)
{
    double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(ToolValue::number(0).isTruthy());
    EXPECT_FALSE(ToolValue::number(nan).isTruthy());
    EXPECT_TRUE(ToolValue::number(std::numeric_limits<double>::infinity()).isTruthy());
    EXPECT_FALSE(ToolValue::text("").isTruthy());
    EXPECT_TRUE(ToolValue::text("x").isTruthy());
    EXPECT_EQ(ToolValue::boolean(false).text(), "false");
    EXPECT_EQ(ToolValue::number(10).text(), "10");
    EXPECT_EQ(ToolValue::number(7.5).text(), "7.5");
    // Reading a value as another kind gives nothing instead of converting it, though text() above
    // will write out a number or a boolean.
    EXPECT_EQ(ToolValue::number(10).string(), std::nullopt);
    EXPECT_EQ(ToolValue::text("10").number(), std::nullopt);
    EXPECT_NE(ToolValue::text("true"), ToolValue::boolean(true));
}

TEST(ToolArgs, JsonIsAPlainMap)
{
    ToolArgs args({{"deliveryFee", ToolValue::number(150)}, {"noDiscount", ToolValue::boolean(true)}});
    EXPECT_EQ(args.json(), (Json{{"deliveryFee", 150.0}, {"noDiscount", true}}));
}

// The least quote a DraftContext can be built on. The getters return references to its members, so
// the results live only as long as the object does.
class NoQuote final : public DraftQuote {
public:
    const std::vector<QuoteDraftLine>& lines() const override { return draft_.lines; }
    const QuoteDraft& draft() const override { return draft_; }
    const QuoteSheet& sheet() const override { return sheet_; }
    const std::string& currencyCode() const override { return text_; }
    bool isNewCustomer() const override { return false; }
    const std::string& taxChoice() const override { return text_; }
    bool pricesFromList(const std::string&, const std::string&) const override { return false; }

private:
    QuoteDraft draft_;
    QuoteSheet sheet_;
    std::string text_;
};

TEST(DraftContext, CatalogIsLoadedWhenItHasItemsUnlessToldOtherwise)
{
    auto quote = std::make_shared<NoQuote>();
    // Without the third argument, hasCatalog follows from whether there are items. Given
    // explicitly, it wins both ways: false with an item, true with none.
    EXPECT_FALSE(DraftContext({}, quote).hasCatalog);
    InventoryItem item;
    item.sku = "B30_WS";
    EXPECT_TRUE(DraftContext({item}, quote).hasCatalog);
    EXPECT_FALSE(DraftContext({item}, quote, false).hasCatalog);
    EXPECT_TRUE(DraftContext({}, quote, true).hasCatalog);
    EXPECT_FALSE(DraftContext({}, quote).locale.empty());
}

TEST(DraftQuoteSnapshot, KeepsTheLinesItWasMadeFrom)
{
    QuoteDraftLine line;
    line.sourceItemID = "1";
    line.sku = "B30_WS";
    QuoteDraft draft({line});
    // The snapshot takes the price list check as a function, and pricesFromList answers with what
    // it returns for the SKU.
    SnapshotDraftQuote snapshot(DraftQuoteSnapshot{
        draft, {}, "USD", false, "none", [](const std::string& sku, const std::string&) { return sku == "B30_WS"; }});
    EXPECT_EQ(snapshot.lines().size(), 1U);
    EXPECT_TRUE(snapshot.pricesFromList("B30_WS", ""));
    EXPECT_FALSE(snapshot.pricesFromList("B24_WS", ""));
}

TEST(Proposal, DiffersInOneIncludedFlag)
{
    Proposal first;
    LineChange change;
    change.sku = "B30_WS";
    change.after = 2;
    change.included = true;
    first.changes.push_back(change);
    // The copy starts out equal, so the flag flipped below is the sole difference between the two.
    Proposal second = first;
    EXPECT_EQ(first, second);
    second.changes[0].included = false;
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace tarnel
