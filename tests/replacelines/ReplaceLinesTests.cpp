/*
 * Exercises the model for swapping quote lines for catalog items: a request with its own identity,
 * a choice that holds ticked line ids and picked items, and an estimate that puts the outcome into
 * words. A choice doesn't keep the quote; the lines are passed into its calls, so ticks and
 * default quantities are worked out against whatever lines the caller hands over. Most tests tick
 * lines, choose items, perhaps type quantities, and then read back labels, the blocker or the
 * replacement pairs. The expected texts are compared in full, so a change of wording, spacing or
 * punctuation in the model shows up here.
 */
#include "core/replacelines/ReplaceLinesChoice.h"
#include "core/replacelines/ReplaceLinesEstimate.h"
#include "core/replacelines/ReplaceLinesRequest.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tarnel {
namespace {

// For literals known to parse: the result is unwrapped with no fallback.
Decimal replaceDec(std::string_view text) { return Decimal::parse(text).value(); }

// Builds a line whose id() is the given sourceItemID, as the chosen-lines check further down
// relies on. A rate of nullopt stands for a line that has no rate, which is different from a rate
// of zero.
QuoteDraftLine replaceLine(std::string id, std::string sku, Decimal quantity, std::optional<Decimal> rate)
{
    QuoteDraftLine line;
    line.sourceItemID = std::move(id);
    line.sku = std::move(sku);
    // Reads the member because the parameter has just been moved from. The estimate falls back to
    // this name when it has to label a line that has no sku.
    line.name = "Line " + line.sku;
    line.quantity = quantity;
    line.rate = rate;
    return line;
}

InventoryItem replaceItem(std::string id, std::string sku, std::optional<Decimal> rate)
{
    InventoryItem item;
    item.id = std::move(id);
    item.sku = std::move(sku);
    // Built from the id, not the sku, so an item without a sku still has a distinct label such as
    // "Item u".
    item.name = "Item " + item.id;
    item.rate = rate;
    return item;
}

// Keeps the order of the picks, so one comparison checks their number, their order and their texts
// together.
std::vector<std::string> quantityTexts(const ReplaceLinesChoice& choice)
{
    std::vector<std::string> texts;
    for (const ReplaceLinesPick& pick : choice.picks()) texts.push_back(pick.quantityText);
    return texts;
}

// A base of 3 at 40, a wall of 2 at 60, and a filler of 1 without a rate.
const ReplaceLinesChoice::Lines quoteLines = {replaceLine("b", "B30", 3, Decimal(40)),
                                              replaceLine("w", "W3030", 2, Decimal(60)),
                                              replaceLine("f", "F3", 1, std::nullopt)};

TEST(ReplaceLinesRequest, EveryRequestHasItsOwnIdentity)
{
    const ReplaceLinesRequest first = ReplaceLinesRequest::make("b", 4, 7);
    const ReplaceLinesRequest second = ReplaceLinesRequest::make("b", 4, 7);
    EXPECT_EQ(first.id.size(), 36u);
    EXPECT_NE(first.id, second.id);
    // Both were made from the same line, revision and quote, so equality has to take the id into
    // account. Asking twice for the same line gives two distinct requests.
    EXPECT_NE(first, second);
    EXPECT_EQ(first, first);
    EXPECT_EQ(first.lineID, "b");
    EXPECT_EQ(first.catalogRevision, 4);
    EXPECT_EQ(first.quoteIdentity, 7);
}

// Surrounding whitespace, newlines included, and exponents are accepted, while commas, units, zero
// and negatives give no value. A comma is refused outright and not taken as a decimal or thousands
// mark, so "1,5" can't turn into 15.
TEST(ReplaceLinesPick, ReadsOnlyPlainQuantitiesAboveZero)
{
    const struct {
        const char* text;
        std::optional<const char*> quantity;
    } cases[] = {
        {"2", "2"},    {"  2 \n", "2"}, {"1.5", "1.5"}, {".5", "0.5"}, {"2.", "2"},   {"1e1", "10"},
        {"1E1", "10"}, {"1,5", {}},     {"2 pcs", {}},  {"0", {}},     {"-1", {}},    {"-2", {}},
        {"", {}},      {"   ", {}},     {"abc", {}},    {"1,000", {}}, {"0.000", {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        const auto read = ReplaceLinesPick::readQuantity(testCase.text);
        // An assertion and not an expectation: once both sides agree, a value that was read means
        // the table has one too, and the dereference below is valid.
        ASSERT_EQ(read.has_value(), testCase.quantity.has_value());
        if (read) {
            EXPECT_EQ(*read, replaceDec(*testCase.quantity));
        }
    }
    // Zeros at the end of a fraction go, but those of a whole number stay: 2.00 becomes "2", while
    // 1000 is neither shortened nor written with an exponent.
    EXPECT_EQ(ReplaceLinesPick::quantityTextOf(replaceDec("2.00")), "2");
    EXPECT_EQ(ReplaceLinesPick::quantityTextOf(replaceDec("1.50")), "1.5");
    EXPECT_EQ(ReplaceLinesPick::quantityTextOf(replaceDec("1000")), "1000");
}

// Newlines are kept here, unlike in readQuantity, which accepts them around a number. Spaces
// between words stay as well.
TEST(ReplaceLinesChoice, SearchTextLosesOnlySpacesAndTabsAtTheEnds)
{
    const struct {
        const char* query;
        const char* text;
    } cases[] = {{"  B30\t", "B30"}, {" \t \t", ""}, {"", ""}, {"\nB30\n", "\nB30\n"}, {" base 30 ", "base 30"}};
    for (const auto& testCase : cases) EXPECT_EQ(ReplaceLinesChoice::searchText(testCase.query), testCase.text);
}

TEST(ReplaceLinesChoice, OpensWithTheClickedLineTickedAndNothingToApply)
{
    // The constructor gets an id and no lines, so whether that line is in the quote can't be
    // settled until a later call passes the lines.
    const ReplaceLinesChoice choice("w");
    EXPECT_EQ(choice.ticked(), std::vector<std::string>{"w"});
    EXPECT_TRUE(choice.picks().empty());
    EXPECT_EQ(choice.blocker(quoteLines, false), std::optional<std::string>("Search for an item to put in its place."));
    EXPECT_EQ(choice.applyLabel(quoteLines, false), "Replace");
    EXPECT_EQ(choice.sectionLabel(quoteLines), "Put in their place");
}

// With one line ticked, the first pick defaults to that line's quantity, 3 for "b", and later
// picks to 1. With several lines ticked the first pick defaults to 1 as well, since no single
// quantity applies.
TEST(ReplaceLinesChoice, DefaultQuantitiesFollowTheTicksButTypedOnesStay)
{
    ReplaceLinesChoice choice("b");
    choice.choose(replaceItem("x", "X1", Decimal(10)), quoteLines);
    choice.choose(replaceItem("y", "Y1", Decimal(20)), quoteLines);
    EXPECT_EQ(quantityTexts(choice), (std::vector<std::string>{"3", "1"}));

    // Typing turns the automatic flag off, which is what protects the 5 from the tick changes that
    // follow.
    choice.setQuantityText("y", "5");
    EXPECT_FALSE(choice.picks()[1].automatic);
    choice.setTicked("w", true, quoteLines);
    // This heading follows the number of ticked lines: it says "Combine into" although there are
    // two picks. The apply label speaks of combining only when there is exactly one pick.
    EXPECT_EQ(choice.sectionLabel(quoteLines), "Combine into");
    EXPECT_EQ(quantityTexts(choice), (std::vector<std::string>{"1", "5"}));

    // Back to one ticked line, so x gets 3 again. The default is worked out anew at each tick
    // change, while y keeps its typed 5.
    choice.setTicked("w", false, quoteLines);
    EXPECT_EQ(quantityTexts(choice), (std::vector<std::string>{"3", "5"}));

    // Removing the first pick hands the default to the next automatic one.
    choice.choose(replaceItem("z", "Z1", Decimal(30)), quoteLines);
    EXPECT_EQ(quantityTexts(choice), (std::vector<std::string>{"3", "5", "1"}));
    // Leaves y first with its typed 5. The automatic z is second in the list and so stays at 1.
    choice.remove("x", quoteLines);
    EXPECT_EQ(quantityTexts(choice), (std::vector<std::string>{"5", "1"}));
    // Now z itself is first and still automatic, so its 1 becomes the 3 of line "b".
    choice.remove("y", quoteLines);
    EXPECT_EQ(quantityTexts(choice), std::vector<std::string>{"3"});

    // Ticking is in ticking order without repeats; the chosen lines are in the quote's order.
    choice.setTicked("f", true, quoteLines);
    choice.setTicked("f", true, quoteLines);
    EXPECT_EQ(choice.ticked(), (std::vector<std::string>{"b", "f"}));
    // Ticked last, yet listed between "b" and "f" below, because chosenLines walks the quote and
    // not the ticks.
    choice.setTicked("w", true, quoteLines);
    std::vector<std::string> chosen;
    for (const QuoteDraftLine& line : choice.chosenLines(quoteLines)) chosen.push_back(line.id());
    EXPECT_EQ(chosen, (std::vector<std::string>{"b", "w", "f"}));
}

// A second choice of the same item never adds a second pick. It adds one to a readable quantity,
// so 2.5 becomes 3.5 and 1e1 becomes 11, and starts over at 1 when the typed text can't be read or
// isn't above zero.
TEST(ReplaceLinesChoice, ChoosingAnItemAgainAddsOneAndMakesItManual)
{
    const struct {
        const char* typed;
        const char* after;
    } cases[] = {{"2.5", "3.5"}, {"abc", "1"}, {"", "1"}, {"-2", "1"}, {"1e1", "11"}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.typed);
        ReplaceLinesChoice choice("b");
        choice.choose(replaceItem("x", "X1", Decimal(10)), quoteLines);
        choice.setQuantityText("x", testCase.typed);
        choice.choose(replaceItem("x", "X1", Decimal(10)), quoteLines);
        ASSERT_EQ(choice.picks().size(), 1u);
        EXPECT_EQ(choice.picks()[0].quantityText, testCase.after);
        EXPECT_FALSE(choice.picks()[0].automatic);
    }
    // An automatic default chosen again counts from the default.
    ReplaceLinesChoice choice("b");
    choice.choose(replaceItem("x", "X1", Decimal(10)), quoteLines);
    choice.choose(replaceItem("x", "X1", Decimal(10)), quoteLines);
    EXPECT_EQ(quantityTexts(choice), std::vector<std::string>{"4"});
    // The default of 3 plus one made 4, and choosing again made the pick manual. An automatic pick
    // would drop to 1 on this second tick.
    choice.setTicked("w", true, quoteLines);
    EXPECT_EQ(quantityTexts(choice), std::vector<std::string>{"4"});
}

TEST(ReplaceLinesChoice, BlockerIsTheFirstReasonInItsOrder)
{
    const InventoryItem item = replaceItem("x", "X1", Decimal(10));
    // Returns a set-up step that picks the item and types the text. The item is held by reference,
    // so it must outlive the table; the text is a pointer to a literal.
    const auto typed = [&item](const char* text) {
        return [&item, text](ReplaceLinesChoice& c) {
            c.choose(item, quoteLines);
            c.setQuantityText("x", text);
        };
    };
    // The reasons rank as: no chosen line, catalog syncing, no pick, unreadable quantity. Several
    // cases meet two conditions at once to pin that order, such as the quantity "0" during
    // syncing, which still reports the syncing.
    const struct {
        const char* name;
        std::function<void(ReplaceLinesChoice&)> setUp;
        bool syncing;
        std::optional<std::string> blocker;
    } cases[] = {
        {"no line while syncing", [](ReplaceLinesChoice& c) { c.setTicked("b", false, quoteLines); }, true,
         "Tick a line to take out."},
        {"syncing before any pick", [](ReplaceLinesChoice&) {}, true, "Wait for the catalog to finish syncing."},
        {"syncing with a bad quantity", typed("0"), true, "Wait for the catalog to finish syncing."},
        {"no pick", [](ReplaceLinesChoice&) {}, false, "Search for an item to put in its place."},
        {"comma quantity", typed("1,5"), false, "Give each item a quantity above zero."},
        {"negative quantity", typed("-2"), false, "Give each item a quantity above zero."},
        {"empty quantity", typed(""), false, "Give each item a quantity above zero."},
        {"spaced quantity", typed(" 2 "), false, std::nullopt},
        {"ticked line gone from the quote",
         [](ReplaceLinesChoice& c) {
             c.setTicked("b", false, quoteLines);
             // An id that isn't in the quote yields no chosen line, so the result is the same as
             // with nothing ticked.
             c.setTicked("gone", true, quoteLines);
         },
         false, "Tick a line to take out."},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ReplaceLinesChoice choice("b");
        testCase.setUp(choice);
        EXPECT_EQ(choice.blocker(quoteLines, testCase.syncing), testCase.blocker);
    }
}

// Replacing overrides the counts, and without a line or a pick the label is the bare verb.
// Combining needs at least two lines and exactly one item: three lines with two items still read
// "Replace 3 lines with 2 items".
TEST(ReplaceLinesChoice, ApplyLabelCountsLinesAndItems)
{
    const struct {
        std::vector<std::string> ticked;
        int picks;
        bool replacing;
        const char* label;
    } cases[] = {
        {{}, 1, false, "Replace"},
        {{"b"}, 0, false, "Replace"},
        {{"b"}, 1, false, "Replace 1 line with 1 item"},
        {{"b"}, 2, false, "Replace 1 line with 2 items"},
        {{"b", "w", "f"}, 2, false, "Replace 3 lines with 2 items"},
        {{"b", "w", "f"}, 1, false, "Combine 3 lines into 1"},
        {{"b", "w"}, 1, false, "Combine 2 lines into 1"},
        {{"b", "w"}, 1, true, "Replacing…"},
        {{}, 0, true, "Replacing…"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        ReplaceLinesChoice choice;
        for (const std::string& id : testCase.ticked) choice.setTicked(id, true, quoteLines);
        // Each pick needs an id of its own, because choosing the same id again would raise a
        // quantity and leave the count unchanged.
        for (int index = 0; index < testCase.picks; ++index)
            choice.choose(replaceItem("p" + std::to_string(index), "P", Decimal(1)), quoteLines);
        EXPECT_EQ(choice.applyLabel(quoteLines, testCase.replacing), testCase.label);
    }
}

TEST(ReplaceLinesChoice, ReplacementHoldsTheReadablePicksInChoosingOrder)
{
    ReplaceLinesChoice choice("b");
    choice.choose(replaceItem("y", "Y1", Decimal(20)), quoteLines);
    choice.choose(replaceItem("x", "X1", Decimal(10)), quoteLines);
    choice.choose(replaceItem("z", "Z1", Decimal(10)), quoteLines);
    choice.setQuantityText("x", "1.5");
    // Unreadable text drops z from the pairs without an error. The blocker is what keeps such a
    // choice from being applied.
    choice.setQuantityText("z", "none");
    const auto pairs = choice.replacement();
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].first.id, "y");
    EXPECT_EQ(pairs[0].second, 3);
    EXPECT_EQ(pairs[1].first.id, "x");
    EXPECT_EQ(pairs[1].second, replaceDec("1.5"));
}

TEST(ReplaceLinesEstimate, PreviewsTheAmountOfTheLinesTakenOut)
{
    // The amounts that can be taken out are 120 for "b", 120 for "w" and 25 for "x". Lines "f" and
    // "g" have no rate, which makes a total unknown as soon as one of them is ticked.
    const ReplaceLinesChoice::Lines lines = {
        replaceLine("b", "B30", 3, Decimal(40)), replaceLine("w", "W3030", 2, Decimal(60)),
        replaceLine("f", "F3", 1, std::nullopt), replaceLine("x", "X1", 2, replaceDec("12.5")),
        replaceLine("g", "", 1, std::nullopt)};
    // Priced at 99 in the catalog but at 12.50 on the quote's own line, so the total reveals which
    // rate was used.
    const InventoryItem x = replaceItem("x", "X1", Decimal(99));
    const InventoryItem y = replaceItem("y", "Y1", replaceDec("35.5"));
    const InventoryItem z = replaceItem("z", "Z1", replaceDec("70"));
    // Halfway between two cents: 10.125 rounds to 10.12, and three of them make 30.36. Rounding
    // after multiplying would give 30.38, and rounding halves up first 30.39.
    const InventoryItem odd = replaceItem("o", "O1", replaceDec("10.125"));
    const InventoryItem unpriced = replaceItem("u", "", std::nullopt);
    const InventoryItem unpriced2 = replaceItem("v", "V1", std::nullopt);
    const ReplaceLinesEstimate::Quote usd{"USD", 2, false, false};
    ReplaceLinesEstimate::Quote listed = usd;
    listed.priceListChosen = true;
    // Copied from the price-list quote, so both flags are set. Starting a new customer removes the
    // undo hint from the text.
    ReplaceLinesEstimate::Quote started = listed;
    started.newCustomerStarted = true;

    // In the first case 3 × 40 + 2 × 60 gives $240.00, and one each at 35.50 and 70 gives $105.50.
    // Item x takes the quote's 12.50 while its line stays, so two cost $25.00; once that line is
    // taken out too, the catalog's 99 applies.
    const struct {
        const char* name;
        std::vector<std::string> ticked;
        std::vector<std::pair<InventoryItem, const char*>> picks;
        ReplaceLinesEstimate::Quote quote;
        const char* text;
    } cases[] = {
        {"combined under a price list",
         {"b", "w"},
         {{y, ""}, {z, ""}},
         listed,
         "$240.00 of lines becomes $105.50 at catalog prices, before the price list. Undo with Ctrl+Z."},
        {"without a price list",
         {"b"},
         {{y, "2"}},
         usd,
         "$120.00 of lines becomes $71.00 at catalog prices. Undo with Ctrl+Z."},
        {"new customer started: no undo",
         {"b", "w"},
         {{y, ""}, {z, ""}},
         started,
         "$240.00 of lines becomes $105.50 at catalog prices, before the price list."},
        {"rate rounded halves to even before the quantity",
         {"b"},
         {{odd, "3"}},
         usd,
         "$120.00 of lines becomes $30.36 at catalog prices. Undo with Ctrl+Z."},
        {"adds onto an untaken line at its rate",
         {"b"},
         {{x, "2"}},
         usd,
         "$120.00 of lines becomes $25.00 at catalog prices and the rates of lines it adds onto. Undo with Ctrl+Z."},
        {"a taken line of the same item gives no rate",
         {"b", "x"},
         {{x, "1"}},
         usd,
         "$145.00 of lines becomes $99.00 at catalog prices. Undo with Ctrl+Z."},
        {"one pick without a price",
         {"b"},
         {{unpriced2, "1"}, {y, "1"}},
         usd,
         "The totals aren't known: V1 has no price; enter a rate after replacing. Undo with Ctrl+Z."},
        {"picks without a price win over lines without a rate",
         {"f", "g"},
         {{unpriced, "1"}, {unpriced2, "1"}},
         usd,
         "The totals aren't known: Item u, V1 have no price; enter a rate after replacing. Undo with Ctrl+Z."},
        {"a line without a rate", {"f", "b"}, {{y, "1"}}, started, "The totals aren't known: F3 has no rate."},
        {"lines without a rate",
         {"f", "g"},
         {{y, "1"}},
         usd,
         "The totals aren't known: F3, Line  have no rate. Undo with Ctrl+Z."},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ReplaceLinesChoice choice;
        for (const std::string& id : testCase.ticked) choice.setTicked(id, true, lines);
        for (const auto& [item, quantity] : testCase.picks) {
            choice.choose(item, lines);
            // An empty quantity in the table means nothing is typed, so the pick keeps its
            // automatic default.
            if (*quantity != '\0') choice.setQuantityText(item.id, quantity);
        }
        // The estimate is compared only for choices that could be applied.
        ASSERT_EQ(choice.blocker(lines, false), std::nullopt);
        EXPECT_EQ(ReplaceLinesEstimate::text(choice, lines, testCase.quote), testCase.text);
    }
}

// Rates are padded to two places for this quote, so 189.5 shows as $189.50. An absent price is
// spelled out and not shown as zero.
TEST(ReplaceLinesEstimate, RatesShowTheCurrencyOrNoPrice)
{
    const ReplaceLinesEstimate::Quote usd{"USD", 2, false, false};
    EXPECT_EQ(ReplaceLinesEstimate::chipText(replaceItem("1", "B30", replaceDec("189.5")), usd), "B30 · $189.50");
    EXPECT_EQ(ReplaceLinesEstimate::chipText(replaceItem("2", "", std::nullopt), usd), "Item 2 · No price");
    EXPECT_EQ(ReplaceLinesEstimate::rateText(std::nullopt, usd), "No price");
}

}  // namespace
}  // namespace tarnel
