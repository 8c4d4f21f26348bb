/*
 * Checks the layer between a loaded record and what gets saved: a RecordView becomes a
 * RecordEditForm of typed texts, and the form turns back into an input. The tests build a view
 * with view(), change the form's texts, then read problems(), input() or hasChanges(). Numbers
 * stay text until they are read, so one value can be typed in several ways, and changes are judged
 * on the value. Rates loaded from a record keep their exact digits until someone changes them. The
 * fixtures are built afresh in each test, so no state passes between tests.
 */
#include "core/catalog/InventoryItem.h"
#include "core/records/RecordEditForm.h"
#include "core/records/RecordView.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace RecordEditFormTest {

using K = PlanwrightRecordKind;

// The parse result is dereferenced without a check, so the text must be a readable number.
Decimal dec(const char* text) { return *Decimal::parse(text); }

// One item line and one section header, so tests can tell how the two are treated. The item's rate
// has three decimal places on purpose: rounding it to 2 would show up as a changed rate.
RecordView view(K kind)
{
    RecordView record;
    record.kind = kind;
    record.id = "1";
    record.date = "2026-01-02";
    record.lines = {
        RecordLine{"10", "item-1", "A", "Cabinet", "Oak", Decimal(2), dec("12.345"), "ea", dec("24.69"), {}},
        RecordLine{"11", "", "", "Kitchen", "", {}, {}, "", std::nullopt, RecordLine::Category::header}};
    record.salesperson = RecordSalesperson{"1", "Ann", ""};
    // Kinds without charges leave the field unset, so a test that reaches into form.charges has to
    // start from a kind that has them, such as a quote or an invoice.
    if (RecordKind::hasCharges(kind))
        record.charges =
            RecordCharges{RecordCharges::Discount{Decimal(5), true}, {}, Decimal(5), Decimal(), "", true, {}};
    return record;
}

// An empty rate stands for a catalog item without a price.
InventoryItem item(std::string id, std::string sku, std::optional<Decimal> rate)
{
    InventoryItem made;
    made.id = std::move(id);
    made.sku = std::move(sku);
    made.name = "Hinge";
    made.invoiceDescription = "Soft close";
    made.unit = "pcs";
    made.rate = rate;
    return made;
}

TEST(RecordEditLine, TypedNumbers)
{
    // The dollar sign is optional and comes after the minus. Commas count as grouping when exactly
    // three digits follow each one, and a bare leading or trailing point is read.
    const std::pair<const char*, const char*> read[] = {{"12", "12"},
                                                        {"12.", "12"},
                                                        {".5", "0.5"},
                                                        {"$12", "12"},
                                                        {"-$1,234.56", "-1234.56"},
                                                        {"1,234,567", "1234567"},
                                                        {" 3.50 ", "3.5"}};
    for (const auto& [typed, value] : read) EXPECT_EQ(RecordEditLine::number(typed), dec(value)) << typed;
    // Refused are a minus after the dollar sign, groups of the wrong size, inner blanks,
    // exponents, a plus sign, blank text and digits outside ASCII.
    for (const char* typed : {"$-12", "1,23", "12,3456", "1 234", "12e3", "+12", "   ", "", "١٢"})
        EXPECT_FALSE(RecordEditLine::number(typed)) << typed;
    // A rate is padded to two places but never cut: 12 shows as 12.00, while 12.345 keeps its
    // third place.
    EXPECT_EQ(RecordEditLine::rateText(Decimal(12)), "12.00");
    EXPECT_EQ(RecordEditLine::rateText(dec("12.5")), "12.50");
    EXPECT_EQ(RecordEditLine::rateText(dec("12.345")), "12.345");
    EXPECT_EQ(RecordEditLine::rateText(Decimal(-3)), "-3.00");
}

TEST(RecordEditLine, SentRateIsRoundedOnlyWhenChanged)
{
    RecordEditLine loaded = RecordEditLine::fromLine(view(K::quote).lines[0]);
    EXPECT_EQ(loaded.rate, "12.345");
    EXPECT_EQ(loaded.sentRate(2), dec("12.345"));
    // The retyped text has the same value as the loaded rate, so it counts as unchanged and isn't
    // rounded to 12.35.
    loaded.rate = "12.3450";
    EXPECT_EQ(loaded.sentRate(2), dec("12.345"));
    // A different value is rounded to the given precision, so 12.347 goes out as 12.35.
    loaded.rate = "12.347";
    EXPECT_EQ(loaded.sentRate(2), dec("12.35"));

    // A new line has no loaded rate to keep, so its rate is rounded each time. Halves go away from
    // zero (-2.5 becomes -3), and a negative precision acts like 0: 2.5 at -1 gives 3.
    RecordEditLine added = RecordEditLine::amountLine();
    const std::tuple<const char*, int, const char*> rows[] = {
        {"2.5", 0, "3"}, {"-2.5", 0, "-3"}, {"2.45", 1, "2.5"}, {"2.5", -1, "3"}};
    for (const auto& [typed, precision, sent] : rows) {
        added.rate = typed;
        EXPECT_EQ(added.sentRate(precision), dec(sent)) << typed << " at " << precision;
    }
    // The rate is rounded before it is multiplied: 0.335 becomes 0.34, and 3 times 0.34 is 1.02.
    // Multiplying first would give 1.005.
    added.quantity = "3";
    added.rate = "0.335";
    EXPECT_EQ(added.estimatedTotal(2), dec("1.02"));
    // At precision 3 the rate stays 0.125, but the total still has two places. It comes to 0.12,
    // where rounding halves away from zero, as rates do, would give 0.13.
    added.rate = "0.125";
    added.quantity = "1";
    EXPECT_EQ(added.estimatedTotal(3), dec("0.12"));
    added.quantity = "abc";
    EXPECT_FALSE(added.estimatedTotal(2));
}

TEST(RecordEditLine, PicksRefusalsAndStock)
{
    RecordEditLine line = RecordEditLine::fromLine(view(K::invoice).lines[0]);
    EXPECT_EQ(line.stockItemID(), "item-1");
    // The refusal needs an item with another id but the same SKU, compared without the blanks
    // around it. A different SKU is accepted on an invoice, and quotes and retainer invoices
    // accept both.
    EXPECT_EQ(line.pickRefusal(item("item-2", " A ", {}), K::invoice),
              "Tarnel can't change which item this line uses on an invoice. Change it in Zoho Books.");
    EXPECT_EQ(line.pickRefusal(item("item-2", "A", {}), K::creditNote),
              "Tarnel can't change which item this line uses on a credit note. Change it in Zoho Books.");
    for (const K kind : {K::quote, K::retainerInvoice}) EXPECT_FALSE(line.pickRefusal(item("item-2", "A", {}), kind));
    EXPECT_FALSE(line.pickRefusal(item("item-2", "B", {}), K::invoice));

    // The second argument says whether the item's own rate is taken. With false the rate is
    // emptied, so the earlier 12.50 doesn't linger on the new item.
    line.pick(item("item-2", "B", dec("12.5")), true);
    EXPECT_EQ(line.rate, "12.50");
    EXPECT_EQ(line.description, "Soft close");
    // Picking keeps the line's identity and its original SKU. switchesItem() depends on that, and
    // the old stock item no longer applies.
    EXPECT_EQ(line.lineID, "10");
    EXPECT_EQ(line.originalSKU, "A");
    EXPECT_TRUE(line.switchesItem());
    EXPECT_FALSE(line.stockItemID());
    line.pick(item("item-2", "B", dec("12.5")), false);
    EXPECT_EQ(line.rate, "");

    // The second argument is the quantity, shown without trailing zeros. The item has no rate, so
    // the rate text stays empty for the user to fill in.
    const RecordEditLine fresh = RecordEditLine::fromItem(item("item-3", "C", {}), dec("2.50"));
    EXPECT_TRUE(fresh.id.starts_with("new-"));
    EXPECT_TRUE(fresh.isNew());
    EXPECT_EQ(fresh.quantity, "2.5");
    EXPECT_EQ(fresh.rate, "");
    EXPECT_FALSE(fresh.switchesItem());
    EXPECT_NE(RecordEditLine::amountLine().id, RecordEditLine::amountLine().id);

    // A missing or blank currency fits, and case and outer blanks don't matter.
    EXPECT_TRUE(RecordEditLine::catalogRateFits(std::nullopt, "USD"));
    EXPECT_TRUE(RecordEditLine::catalogRateFits(" ", "USD"));
    EXPECT_TRUE(RecordEditLine::catalogRateFits("usd", "USD "));
    EXPECT_FALSE(RecordEditLine::catalogRateFits(std::string("EUR"), "USD"));
}

TEST(RecordEditForm, TypedCharges)
{
    using F = RecordEditForm::ChargesFields;
    // An empty problems list also means that value() has to return charges.
    struct Row {
        const char* name;
        F fields;
        std::vector<std::string> problems;
    };
    const Row rows[] = {
        {"percent sign on an amount",
         F{"10%", false, "", "", "", true},
         {"Remove the % from the discount, or take it as a percent."}},
        {"not a number", F{"abc", false, "", "", "", true}, {"Enter the discount as a number, or leave it empty."}},
        {"blank shipping", F{"", true, " ", "", "", true}, {"Enter the shipping charge as an amount."}},
        {"bad adjustment", F{"", true, "", "x", "", true}, {"Enter the adjustment as an amount."}},
        {"all fine", F{"5%", true, "1,000.00", "-2", " Promo ", true}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.fields.problems(), row.problems);
        EXPECT_EQ(row.fields.value().has_value(), row.problems.empty());
    }
    // Index 4 is the "all fine" row, so a row added above it shifts this lookup.
    const auto sent = rows[4].fields.value();
    EXPECT_EQ(sent->discount, (RecordCharges::Discount{Decimal(5), true}));
    EXPECT_EQ(sent->shipping, Decimal(1000));
    EXPECT_EQ(sent->adjustmentDescription, "Promo");
    // A typed zero means no discount, which matters because RecordInput refuses a discount of 0.
    EXPECT_FALSE((F{"0", true, "", "", "", true}.value()->discount));
    EXPECT_FALSE(F{}.value()->discount);
}

TEST(RecordEditForm, LoadedFormAndItsInput)
{
    const RecordView invoice = view(K::invoice);
    RecordEditForm form = RecordEditForm::fromView(invoice);
    EXPECT_TRUE(form.hadDate);
    EXPECT_EQ(form.salespersonID, "1");
    ASSERT_TRUE(form.charges);
    EXPECT_EQ(form.charges->discount, "5.00");
    EXPECT_FALSE(form.hasChanges(invoice));

    form.lines.push_back(RecordEditLine::fromItem(item("item-9", " Z ", dec("1.005"))));
    form.salespersonID = "2";
    // The precision of 2 rounds the new line's 1.005 to 1.01 and leaves the loaded 12.345 alone.
    auto input = form.input(2);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->salespersonID, "2");
    EXPECT_EQ(input->date, "2026-01-02");
    ASSERT_EQ(input->lines.size(), 3U);
    EXPECT_EQ(input->lines[0].lineID, "10");
    // A line with its loaded SKU is sent by item id. Once the SKU changes, as with "B" below, the
    // SKU is sent and the id is dropped.
    EXPECT_EQ(input->lines[0].itemID, "item-1");
    EXPECT_FALSE(input->lines[0].sku);
    EXPECT_EQ(input->lines[0].rate, dec("12.345"));
    EXPECT_EQ(input->lines[1].category, RecordLine::Category::header);
    EXPECT_EQ(input->lines[1].name, "Kitchen");
    EXPECT_FALSE(input->lines[2].lineID);
    EXPECT_EQ(input->lines[2].sku, "Z");
    EXPECT_EQ(input->lines[2].rate, dec("1.01"));
    EXPECT_EQ(input->charges->discount, (RecordCharges::Discount{Decimal(5), true}));

    form.salespersonID = "";
    EXPECT_FALSE(form.input()->salespersonID);
    form.lines[0].sku = "B";
    EXPECT_EQ(form.input()->lines[0].sku, "B");
    EXPECT_FALSE(form.input()->lines[0].itemID);

    // The record had a date, so clearing it sends an empty date, which problems() reports. input()
    // still returns a value here.
    form.date = " ";
    EXPECT_EQ(form.input()->date, "");
    EXPECT_EQ(form.problems(), std::vector<std::string>{"Enter the invoice's date as YYYY-MM-DD."});

    RecordView quote = view(K::quote);
    // A record loaded without a date leaves the date out. Its untouched salesperson isn't sent
    // either.
    quote.date = "";
    const RecordEditForm quoteForm = RecordEditForm::fromView(quote);
    EXPECT_FALSE(quoteForm.input()->date);
    EXPECT_FALSE(quoteForm.input()->salespersonID);
}

TEST(RecordEditForm, LineProblemsComeFirst)
{
    RecordEditForm form = RecordEditForm::fromView(view(K::quote));
    form.lines[0].sku = " ";
    form.lines[0].quantity = "abc";
    form.lines[0].rate = "";
    form.charges->shipping = "x";
    EXPECT_EQ(form.problems(),
              (std::vector<std::string>{"Line 1: choose an item SKU.", "Line 1: enter a quantity.",
                                        "Line 1: enter a rate.", "Enter the shipping charge as an amount."}));
    EXPECT_FALSE(form.input());

    RecordEditForm retainer = RecordEditForm::fromView(view(K::retainerInvoice));
    // A retainer line is just an amount, so its unreadable quantity goes unreported.
    retainer.lines[0].quantity = "abc";
    retainer.lines[0].rate = "-1";
    EXPECT_EQ(retainer.problems(), std::vector<std::string>{"Line 1: the amount can't be negative."});
    retainer.lines[0].rate = "";
    EXPECT_EQ(retainer.problems(), std::vector<std::string>{"Line 1: enter an amount."});

    RecordEditForm empty = RecordEditForm::fromView(view(K::quote));
    empty.lines.clear();
    empty.charges->shipping = "abc";
    EXPECT_EQ(empty.problems(),
              (std::vector<std::string>{"Keep at least one line.", "Enter the shipping charge as an amount."}));
    empty.charges->shipping = "";
    EXPECT_EQ(empty.problems(), std::vector<std::string>{"Keep at least one line."});

    RecordEditForm added = RecordEditForm::fromView(view(K::invoice));
    // The section header counts in the numbering, which makes the added line number 3.
    added.lines.push_back(RecordEditLine::amountLine());
    added.lines.back().rate = "1";
    EXPECT_EQ(added.problems(), std::vector<std::string>{"Line 3: choose an item SKU."});
}

TEST(RecordEditForm, ChangesAreJudgedOnCanonicalValues)
{
    const RecordView loaded = view(K::quote);
    struct Row {
        const char* name;
        std::function<void(RecordEditForm&)> change;
        bool changes;
    };
    // Blanks, the unit and other spellings of the same number are no change. The order of lines is
    // one, and so is text that can't be read.
    const Row rows[] = {
        {"blanks around texts",
         [](RecordEditForm& form) {
             form.notes = "  ";
             form.reference = " ";
         },
         false},
        {"unit", [](RecordEditForm& form) { form.lines[0].unit = "box"; }, false},
        {"rate retyped", [](RecordEditForm& form) { form.lines[0].rate = "$12.3450"; }, false},
        {"shipping 5.00 to 5", [](RecordEditForm& form) { form.charges->shipping = "5"; }, false},
        {"quantity", [](RecordEditForm& form) { form.lines[0].quantity = "3"; }, true},
        {"swapped lines", [](RecordEditForm& form) { std::swap(form.lines[0], form.lines[1]); }, true},
        {"unreadable discount", [](RecordEditForm& form) { form.charges->discount = "five"; }, true},
        {"percent flag", [](RecordEditForm& form) { form.charges->discountPercent = false; }, true},
        {"salesperson", [](RecordEditForm& form) { form.salespersonID = "2"; }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordEditForm form = RecordEditForm::fromView(loaded);
        row.change(form);
        EXPECT_EQ(form.hasChanges(loaded), row.changes);
    }
    RecordView thousand = loaded;
    // The grouping comma mustn't make 1,000.00 differ from the loaded 1000.
    thousand.lines[0].rate = Decimal(1000);
    RecordEditForm form = RecordEditForm::fromView(thousand);
    form.lines[0].rate = "1,000.00";
    EXPECT_FALSE(form.hasChanges(thousand));
}

}  // namespace RecordEditFormTest
}  // namespace tarnel
