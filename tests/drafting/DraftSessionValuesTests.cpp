/*
 * Checks the values a drafting session works out from a proposal: the quote lines after an edit,
 * the keys that tell whether a quote has changed, the follow-up and look-up commands, the
 * sentences for a turn, and the review shown before a draft is applied. These are computed from
 * their inputs alone, so the tests build small proposals by hand and compare the results. The
 * helpers below make changes with known quantities and leave the stock unknown.
 */
#include "DraftingTestSupport.h"

#include "core/drafting/DraftEditsKey.h"
#include "core/drafting/DraftFollowUp.h"
#include "core/drafting/DraftLookUp.h"
#include "core/drafting/DraftReview.h"
#include "core/drafting/DraftStateKey.h"
#include "core/drafting/DraftTurnTexts.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using draftingtest::catalogItem;
using draftingtest::change;
using draftingtest::draftContext;
using draftingtest::quoteLine;

// A change on a line whose id is the SKU with -line added. The two quantities decide its kind:
// from 0 it is a new line, to 0 a removal, and otherwise a change or a line kept as it is.
LineChange moving(const std::string& sku, int before, int after, std::optional<Decimal> rate = std::nullopt)
{
    LineChange made = change(sku, after, sku + "-line");
    made.before = before;
    made.rate = rate;
    return made;
}

// Passed to DraftReview as its stock lookup. It returns one entry for each line it is given.
std::vector<QuoteLineStock> unknownStock(const std::vector<QuoteDraftLine>& lines)
{
    return std::vector<QuoteLineStock>(lines.size(), QuoteLineStock::unknown());
}

TEST(DraftSessionValues, EditedLinesFollowTheChangesInOrder)
{
    const std::vector<DraftEditedLine> quote{{"a", 2}, {"b", 1}, {"a", 5}};
    // Two lines share the id a. The removal takes only the first, with quantity 2, and leaves the
    // one with 5.
    LineChange removeFirstA = change("A", 0, std::string("a"));
    LineChange absentRemoval = change("Z", 0, std::string("z"));
    LineChange added = change("C", 3, std::nullopt, true, catalogItem("C"));
    // With neither a line id nor a catalog item there is nothing to add or change, so this one is
    // skipped. C has no line id either, but its item supplies C-id.
    LineChange neither = change("D", 4);
    LineChange setB = change("B", 7, std::string("b"));
    const std::vector<DraftEditedLine> edited =
        drafting::editedLinesWith(quote, {removeFirstA, absentRemoval, added, neither, setB});
    const std::vector<DraftEditedLine> expected{{"b", 7}, {"a", 5}, {"C-id", 3}};
    EXPECT_EQ(edited, expected);
}

TEST(DraftSessionValues, StateKeysCompareDecimalsByValueAndScopesApart)
{
    DraftStateKey two;
    two.scope = "demo";
    two.lines = {{"1", "B30", Decimal::parse("2").value(), Decimal::parse("10.50").value()}};
    DraftStateKey twoPointOh = two;
    // The same amounts with other trailing zeros: 2 and 2.00, 10.50 and 10.5. Comparing them as
    // text would report a change where there is none.
    twoPointOh.lines.front().quantity = Decimal::parse("2.00").value();
    twoPointOh.lines.front().rate = Decimal::parse("10.5").value();
    EXPECT_TRUE(sameDraftState(two, twoPointOh));
    DraftStateKey otherScope = two;
    otherScope.scope = "100";
    EXPECT_FALSE(sameDraftState(two, otherScope));
    // Two absent states are the same, but an absent one never matches a real one, as the next
    // check shows.
    EXPECT_TRUE(sameDraftState(std::nullopt, std::nullopt));
    EXPECT_FALSE(sameDraftState(two, std::nullopt));
}

TEST(DraftSessionValues, FollowUpWordsAreExact)
{
    EXPECT_EQ(draftFollowUp::of("share picture"), DraftFollowUp::picture);
    EXPECT_EQ(draftFollowUp::of("save picture"), DraftFollowUp::picture);
    // Case matters here, so a capital M is enough for the words not to be recognised.
    EXPECT_EQ(draftFollowUp::of("Make picture"), std::nullopt);
    EXPECT_EQ(draftFollowUp::of("create in zoho"), std::nullopt);
    EXPECT_EQ(draftFollowUp::of("Planwright"), DraftFollowUp::planwright);
    EXPECT_EQ(draftFollowUp::of("save copy"), DraftFollowUp::copyText);
    // Each follow-up in the list must come back from its raw value, so one added there later is
    // checked as well.
    for (DraftFollowUp followUp : allDraftFollowUps)
        EXPECT_EQ(draftFollowUp::fromRaw(draftFollowUp::rawValue(followUp)), followUp);
    EXPECT_EQ(draftFollowUp::title(DraftFollowUp::planwright), "Open in Planwright");
}

TEST(DraftSessionValues, LookUpsReadTheirFivePatterns)
{
    using Kind = drafting::DraftLookUp::Kind;
    const struct {
        const char* command;
        drafting::DraftLookUp expected;
    } cases[] = {
        {"  Go To Settings \n", {Kind::settings, std::nullopt, std::nullopt}},
        {"Find Sales Order for Dana Whitfield", {Kind::documents, DocumentKind::salesOrders, "Dana Whitfield"}},
        {"find invoices for Lee", {Kind::documents, DocumentKind::invoices, "Lee"}},
        {"find quote for Lee", {Kind::documents, DocumentKind::quotes, "Lee"}},
        {"find customer Dana", {Kind::customers, std::nullopt, "Dana"}},
        {"find B30_WS", {Kind::items, std::nullopt, "B30_WS"}},
        {"show the pantry", {Kind::items, std::nullopt, std::nullopt}},
    };
    for (const auto& row : cases) EXPECT_EQ(drafting::lookUpOf(row.command), row.expected) << row.command;
}

TEST(DraftSessionValues, TurnTextsCountIncludedChangesAndQuestions)
{
    Proposal proposal;
    proposal.changes = {moving("B30", 0, 2), moving("B36", 0, 1), moving("W30", 1, 3), moving("SB", 2, 0),
                        moving("DB", 0, 1)};
    // A change that isn't included isn't counted. Without this, DB would make it 3 new lines.
    proposal.changes.back().included = false;
    EXPECT_EQ(drafting::changeCounts(proposal), "2 new lines, 1 changed, 1 removed");
    proposal.questions = {{"Which color?", {"White"}}, {"Assembled?", {"Yes", "No"}}};
    EXPECT_EQ(drafting::outcome(proposal), "Drafted 2 new lines, 1 changed, 1 removed; asked Which color? Assembled?.");
    // The subtotal text brings its own comma, so it goes straight after the counts. Two questions
    // are only counted here, while a single one, as below, is asked in full.
    EXPECT_EQ(drafting::gist(proposal, true, ", cabinets $1.00"),
              "Updated the draft: 2 new lines, 1 changed, 1 removed, cabinets $1.00. 2 questions below. Apply it, or "
              "say what to change.");

    Proposal asking;
    asking.questions = {{"Which color?", {"White"}}};
    asking.message = "A question first.";
    // With no changes to count, the outcome speaks of quote details instead.
    EXPECT_EQ(drafting::outcome(asking), "Drafted quote details; asked Which color?.");
    EXPECT_EQ(drafting::gist(asking, false, ""), "A question first. Which color? Apply it, or say what to change.");
    EXPECT_EQ(drafting::subtotalText(draftContext({}), asking), ", cabinets $0.00");
}

TEST(DraftSessionValues, ReviewLinesAreMarkedSignedAndPriced)
{
    Proposal proposal;
    // One change of each kind: B30 is kept at 2, B36 goes from 2 to 3, SB is removed and DB is
    // new. The rate of DB has half a cent, to show where rounding happens.
    proposal.changes = {moving("B30", 2, 2, Decimal(10)), moving("B36", 2, 3, Decimal(10)), moving("SB", 2, 0),
                        moving("DB", 0, 3, Decimal::parse("10.005").value())};
    // Without an area the removal still goes under Removed and not under Lines.
    proposal.changes[2].area = "";
    const DraftReview review(proposal, draftContext({}, {quoteLine("B30-line", "B30", 2)}), unknownStock, false);
    ASSERT_EQ(review.areas.size(), 2u);
    EXPECT_EQ(review.areas[0].title, "Lines");
    EXPECT_EQ(review.areas[1].title, "Removed");
    const std::vector<DraftReview::Line>& lines = review.areas[0].lines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].sign, "=");
    EXPECT_EQ(lines[0].quantity, "\u00D7 2, kept");
    // The escapes are an arrow here, a multiplication sign for the quantity above and a true minus
    // sign for the removal below, not a hyphen.
    EXPECT_EQ(lines[1].sign, "\u2192");
    EXPECT_EQ(lines[1].quantity, "2 \u2192 3");
    EXPECT_EQ(lines[2].mark, DraftReview::Mark::add);
    // Three times 10.005 is 30.015, which rounds to 30.02. Rounding the rate first would give
    // 30.03 or 30.00.
    EXPECT_EQ(lines[2].price, std::optional<std::string>("$30.02"));
    const DraftReview::Line& removed = review.areas[1].lines.front();
    EXPECT_EQ(removed.sign, "\u2212");
    EXPECT_EQ(removed.quantity, "remove (was 2)");
    EXPECT_EQ(removed.price, std::nullopt);
    // The kept line is among the four.
    EXPECT_EQ(review.applyTitle, "Apply 4 changes");
    EXPECT_FALSE(review.applyDisabled);
    EXPECT_EQ(review.title, "Draft");
}

TEST(DraftSessionValues, ReviewDetailsFillTheirSlots)
{
    Proposal proposal;
    proposal.details.set("customerName", ToolValue::text(""));
    // A phone that isn't text gives no entry at all, whereas the assembly fee below, which isn't a
    // number, is still listed, as having no price.
    proposal.details.set("phone", ToolValue::number(5));
    proposal.pricing.set("deliveryFee", ToolValue::number(0));
    proposal.pricing.set("assemblyFee", ToolValue::text("a lot"));
    proposal.pricing.set("discountPercent", ToolValue::number(10));
    // Choosing the default tax adds nothing to the details.
    proposal.pricing.set("tax", ToolValue::text("Default"));
    proposal.then = {"make picture"};
    proposal.commands = {"find customer Dana"};
    proposal.assembly = QuoteAssemblyMode::assembled;
    const DraftReview review(proposal, draftContext({}), unknownStock, false);
    // The order is fixed by the review and not by the order of setting: the discount comes before
    // the delivery fee, though it was set after it.
    const std::vector<std::string> expected{"No name",         "Assembled",         "10% off",
                                            "No delivery fee", "Assembly no price", "Then: make picture"};
    EXPECT_EQ(review.details, expected);
    ASSERT_EQ(review.lookups.size(), 1u);
    EXPECT_EQ(review.lookups.front().title, "Find customer Dana");
    // No lines change, so the button has no count, yet the details make the draft worth applying.
    EXPECT_EQ(review.applyTitle, "Apply");
    EXPECT_FALSE(review.applyDisabled);

    Proposal assemblyOnly;
    assemblyOnly.assembly = QuoteAssemblyMode::unassembled;
    // An assembly mode with nothing else in the proposal isn't enough to apply.
    EXPECT_TRUE(DraftReview(assemblyOnly, draftContext({}), unknownStock, false).applyDisabled);
    EXPECT_TRUE(DraftReview(proposal, draftContext({}), unknownStock, true).locked);
}

TEST(DraftSessionValues, StreamedRowsNameTheirLinesFromTheCatalog)
{
    StreamedDraftLine added{StreamedDraftLine::Action::add, "B30", 2, "Kitchen", "", "assumed"};
    // Setting a quantity to 0 is how a streamed line removes something, so its row says remove and
    // not make it 0.
    StreamedDraftLine removed{StreamedDraftLine::Action::set, "W30", 0, "", "", "said"};
    StreamedDraftLine set{StreamedDraftLine::Action::set, "B36", 4, "", "", "said"};
    const std::vector<drafting::DraftStreamedLine> rows =
        drafting::streamedRows({added, removed, set}, {catalogItem("B30", "Base 30")});
    // Later checks index the rows, so the test must stop here if the number is wrong.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, std::optional<std::string>("Base 30"));
    EXPECT_EQ(rows[0].count, "2");
    EXPECT_TRUE(rows[0].assumed);
    EXPECT_EQ(rows[1].count, "remove");
    EXPECT_TRUE(rows[1].removes);
    EXPECT_EQ(rows[2].count, "make it 4");
    // The id is the place in the stream counted from 0, so rows stay distinct even when a SKU
    // repeats.
    EXPECT_EQ(rows[2].id, 2);
}

}  // namespace
}  // namespace tarnel
