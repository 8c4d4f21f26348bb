/*
 * Checks which edits to a record need the user to confirm amounts, and what the confirmation
 * lists. A test loads a view, makes an input that repeats it unchanged, alters that input and asks
 * the view for the differences. No result means there is nothing to confirm, while a result
 * without rows asks for confirmation though no amount moved. The totals cover the lines alone, so
 * charges get rows but leave the totals as they are.
 */
#include "core/records/RecordInput.h"
#include "core/records/RecordView.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace RecordAmountChangesTest {

using K = PlanwrightRecordKind;

Decimal dec(const char* text) { return *Decimal::parse(text); }

// The item id is derived from the SKU, so lines with the same SKU share an item.
RecordLine line(std::string id, std::string sku, std::string name, Decimal quantity, Decimal rate,
                std::optional<Decimal> total)
{
    return RecordLine{std::move(id), "i-" + sku, sku, std::move(name), "", quantity, rate, "", total, std::nullopt};
}

// The second line's stored total is 19.99, a cent off 2 x 10. An untouched line must keep that
// figure, so pricing it anew would show up in the totals.
RecordView invoice()
{
    RecordView view;
    view.kind = K::invoice;
    view.id = "1";
    view.lines = {line("1", "ABC", "Cabinet", Decimal(2), Decimal(10), Decimal(20)),
                  line("2", "DEF", "Door", Decimal(2), Decimal(10), dec("19.99"))};
    view.subtotal = dec("39.99");
    view.charges = RecordCharges{};
    return view;
}

// Carries the line's id along, which ties the input to the loaded line; without it the line would
// count as added.
RecordLineInput keep(const RecordLine& loaded)
{
    return RecordLineInput{std::nullopt, std::nullopt,       loaded.lineID,   loaded.itemID,
                           std::nullopt, loaded.description, loaded.quantity, loaded.rate};
}

RecordInput unchanged(const RecordView& view)
{
    RecordInput input;
    for (const RecordLine& loaded : view.lines) input.lines.push_back(keep(loaded));
    input.charges = view.charges;
    return input;
}

TEST(RecordAmountChanges, OnlyLinesAndChargesNeedAConfirmation)
{
    const RecordView view = invoice();
    RecordInput input = unchanged(view);
    input.notes = "New notes";
    input.reference = "R";
    input.date = "2026-01-01";
    input.salespersonID = "7";
    EXPECT_FALSE(view.amountChanges(input, 2));

    // A changed description touches the line, so confirmation is asked for, but its amount stays
    // the same and no row is listed.
    input.lines[1].description = "Painted";
    const auto described = view.amountChanges(input, 2);
    ASSERT_TRUE(described);
    EXPECT_TRUE(described->changes.empty());
    EXPECT_EQ(described->oldTotal, described->newTotal);
}

TEST(RecordAmountChanges, ChangedAddedAndRemovedLines)
{
    const RecordView view = invoice();
    RecordInput input = unchanged(view);
    input.lines[0].quantity = Decimal(3);
    input.lines.push_back(RecordLineInput::section(RecordLine::Category::header, std::nullopt, "Extras", ""));
    input.lines.push_back(RecordLineInput::section(RecordLine::Category::subtotal, std::nullopt, "", ""));
    input.lines.push_back({std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::string("ABC"), "Hinge",
                           Decimal(1), dec("2.345")});
    const auto confirmation = view.amountChanges(input, 2);
    ASSERT_TRUE(confirmation);
    const std::vector<RecordAmountChange> expected{
        {"Line 1: ABC \u00b7 Cabinet", Decimal(20), Decimal(30), std::nullopt, std::nullopt},
        {"Line 5: ABC \u00b7 Hinge", std::nullopt, dec("2.35"), std::nullopt, std::nullopt},
    };
    EXPECT_EQ(confirmation->changes, expected);
    EXPECT_EQ(confirmation->oldTotal, dec("39.99"));
    EXPECT_EQ(confirmation->newTotal, dec("52.34"));

    // Removed lines are listed without a number. One with no SKU, name or total still gets a row,
    // with a general label and no amounts, while a removed header gets none. As the subtotal is
    // gone, the old total is the sum of the line totals there are: 20 + 19.99 = 39.99.
    RecordView withRemovable = view;
    withRemovable.lines.push_back(line("3", "", "", Decimal(1), Decimal(1), std::nullopt));
    withRemovable.lines.push_back(
        RecordLine{"4", "", "", "Sec", "", {}, {}, "", std::nullopt, RecordLine::Category::header});
    withRemovable.subtotal.reset();
    RecordInput removing;
    removing.lines = {keep(view.lines[1])};
    const auto removed = withRemovable.amountChanges(removing, 2);
    const std::vector<RecordAmountChange> rows{
        {"ABC \u00b7 Cabinet", Decimal(20), std::nullopt, std::nullopt, std::nullopt},
        {"A removed line", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    EXPECT_EQ(removed->changes, rows);
    EXPECT_EQ(removed->oldTotal, dec("39.99"));
    EXPECT_EQ(removed->newTotal, dec("19.99"));
}

TEST(RecordAmountChanges, ALineWithoutTotalAlwaysShowsAndAmountsRoundHalfAwayFromZero)
{
    RecordView view = invoice();
    // With no stored total there is no old amount to compare with, so this line is listed although
    // nothing in it changed.
    view.lines[1].total.reset();
    RecordInput input = unchanged(view);
    // 3 x 0.333 = 0.999, which rounds to 1.00 at two places and to 1 at none. A negative number of
    // places counts as none; rounding to thousands would give 0.
    input.lines[0].rate = dec("0.333");
    input.lines[0].quantity = Decimal(3);
    const auto confirmation = view.amountChanges(input, 2);
    ASSERT_EQ(confirmation->changes.size(), 2U);
    EXPECT_EQ(confirmation->changes[0].new_, dec("1.00"));
    EXPECT_FALSE(confirmation->changes[1].old);
    EXPECT_EQ(view.amount(input.lines[0], 0), Decimal(1));
    EXPECT_EQ(view.amount(input.lines[0], -3), Decimal(1));
}

TEST(RecordAmountChanges, LabelsAreCutAtSixtyCharacters)
{
    // In full this would be 30 + 3 + 42 = 75 characters. The cut keeps 59, which leaves room for
    // 26 of the name, and the ellipsis makes 60. The line number goes in front afterwards and
    // isn't counted. Texts of nothing but blanks are treated as missing.
    const std::string sku(30, 'S');
    const std::string name(42, 'N');
    const std::string cut = RecordView::label(sku, "", name, std::nullopt);
    EXPECT_EQ(cut, sku + " \u00b7 " + std::string(26, 'N') + "\u2026");
    EXPECT_EQ(RecordView::label(sku, "", name, 4), "Line 4: " + cut);
    EXPECT_EQ(RecordView::label("", "Hinge", "", 2), "Line 2: Hinge");
    EXPECT_EQ(RecordView::label(" ", "", " ", 2), "Line 2");
    // The accented e is two code points but one character, so this is 61 long and loses its last
    // two.
    EXPECT_EQ(RecordView::label(std::string(59, 'e') + "e\u0301x", "", "", std::nullopt),
              std::string(59, 'e') + "\u2026");
}

TEST(RecordAmountChanges, ChargeRows)
{
    using D = RecordCharges::Discount;
    struct Row {
        const char* name;
        std::optional<D> before;
        std::optional<D> after;
        std::optional<RecordAmountChange> expected;
    };
    // A percentage has no amount of its own, so that side is given as text and its amount is left
    // out; no discount at all is an amount of 0, and reads "None" beside a percentage. 12.50 and
    // 12.5 are the same percentage and give no row.
    const Row rows[] = {
        {"none to amount", std::nullopt, D{Decimal(10), false},
         RecordAmountChange{"Discount", Decimal(0), Decimal(10), std::nullopt, std::nullopt}},
        {"none to percent", std::nullopt, D{Decimal(10), true},
         RecordAmountChange{"Discount", Decimal(0), std::nullopt, "None", "10%"}},
        {"percent to none", D{Decimal(5), true}, std::nullopt,
         RecordAmountChange{"Discount", std::nullopt, Decimal(0), "5%", "None"}},
        {"amount to percent", D{Decimal(10), false}, D{Decimal(10), true},
         RecordAmountChange{"Discount", Decimal(10), std::nullopt, std::nullopt, "10%"}},
        {"same percent", D{dec("12.50"), true}, D{dec("12.5"), true}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordView view = invoice();
        view.charges->discount = row.before;
        RecordInput input = unchanged(view);
        input.charges->discount = row.after;
        // Changed in every row, so a confirmation exists even where the discount gives nothing to
        // list, and the order, discount before shipping, is checked too.
        input.charges->shipping = Decimal(4);
        const auto confirmation = view.amountChanges(input, 2);
        ASSERT_TRUE(confirmation);
        std::vector<RecordAmountChange> expected;
        if (row.expected) expected.push_back(*row.expected);
        expected.push_back({"Shipping", Decimal(0), Decimal(4), std::nullopt, std::nullopt});
        EXPECT_EQ(confirmation->changes, expected);
        EXPECT_EQ(confirmation->newTotal, confirmation->oldTotal);
    }

    RecordView view = invoice();
    view.charges->adjustment = Decimal(-5);
    view.charges->adjustmentDescription = "Promo";
    RecordInput input = unchanged(view);
    // The amount stays at -5, but a new description alone is enough for a row. The label uses the
    // trimmed text, and is plain "Adjustment" once the description is empty.
    input.charges->adjustmentDescription = " Promo 2 ";
    EXPECT_EQ(view.amountChanges(input, 2)->changes,
              (std::vector<RecordAmountChange>{{"Adjustment: Promo 2", Decimal(-5), Decimal(-5), {}, {}}}));
    input.charges->adjustmentDescription = "";
    input.charges->adjustment = Decimal(15);
    EXPECT_EQ(view.amountChanges(input, 2)->changes.front().label, "Adjustment");

    // Whether the discount comes before tax isn't an amount, so changing just that asks for
    // nothing.
    input = unchanged(view);
    input.charges->discountBeforeTax = true;
    EXPECT_FALSE(view.amountChanges(input, 2));

    // This credit note was loaded without charges, so the discount and shipping in the input are
    // not compared and nothing is asked.
    RecordView credit = invoice();
    credit.kind = K::creditNote;
    credit.charges.reset();
    RecordInput creditInput = unchanged(credit);
    creditInput.charges = RecordCharges{D{Decimal(1), false}, {}, Decimal(3), Decimal(), "", true, {}};
    EXPECT_FALSE(credit.amountChanges(creditInput, 2));
}

}  // namespace RecordAmountChangesTest
}  // namespace tarnel
