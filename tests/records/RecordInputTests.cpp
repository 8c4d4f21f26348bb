/*
 * Checks the rules an edited record must meet before it is sent, the JSON it is sent as, and the
 * comparison afterwards with what came back. The rule tests start from valid(), apply one change
 * and compare the whole list of problems, so both the wording and the order of messages are fixed.
 * The last test runs unapplied() against a view that stands for the saved record, and turns the
 * differing fields into a message for the user.
 */
#include "core/common/Json.h"
#include "core/records/RecordInput.h"
#include "core/records/RecordView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel {
namespace RecordInputTest {

using K = PlanwrightRecordKind;

Decimal dec(const char* text) { return *Decimal::parse(text); }

// The line id marks a line that already exists, which is why it passes without a SKU. Take the id
// away and the line has to name one.
RecordLineInput saved(std::string lineID = "1")
{
    return RecordLineInput{std::nullopt, std::nullopt, std::move(lineID), std::nullopt,
                           std::nullopt, "",           Decimal(1),        Decimal(1)};
}

// The smallest input without problems, so whatever a row reports comes from its own change.
RecordInput valid()
{
    RecordInput input;
    input.lines = {saved()};
    return input;
}

std::vector<std::string> problemsOf(const std::function<void(RecordInput&)>& change, K kind = K::quote)
{
    RecordInput input = valid();
    change(input);
    return input.problems(kind);
}

TEST(RecordInput, EachRuleGivesItsMessage)
{
    using V = std::vector<std::string>;
    // The kind belongs to the row because one rule can differ by kind: a badly formed date is
    // reported on a quote but not on a payment.
    struct Row {
        const char* name;
        K kind;
        std::function<void(RecordInput&)> change;
        V expected;
    };
    // Each letter is an e followed by a combining accent, so the text holds 100 code points in 150
    // bytes of UTF-8. It still passes the limit of 50, which therefore counts characters as a
    // reader sees them.
    const std::string accented = [] {
        std::string text;
        for (int at = 0; at < 50; ++at) text += "e\u0301";
        return text;
    }();
    // Limits apply after trimming: 50 letters with three blanks around them pass. The next-line
    // and line-separator characters are refused like a tab, while a no-break space or zero-width
    // space inside the text passes.
    const Row rows[] = {
        {"50 characters", K::quote, [](RecordInput& in) { in.reference = "  " + std::string(50, 'r') + " "; }, V{}},
        {"50 accented letters", K::quote, [&](RecordInput& in) { in.reference = accented; }, V{}},
        {"51 characters", K::quote, [](RecordInput& in) { in.reference = std::string(51, 'r'); },
         V{"Reference can be at most 50 characters."}},
        {"tab", K::quote, [](RecordInput& in) { in.reference = "a\tb"; },
         V{"Reference can't have line breaks or control characters."}},
        {"next line", K::quote, [](RecordInput& in) { in.reference = "a\u0085b"; },
         V{"Reference can't have line breaks or control characters."}},
        {"line separator", K::quote, [](RecordInput& in) { in.reference = "a\u2028b"; },
         V{"Reference can't have line breaks or control characters."}},
        {"no-break space and zero width", K::quote, [](RecordInput& in) { in.reference = "a\u00a0b\u200bc"; }, V{}},
        {"notes and terms", K::quote,
         [](RecordInput& in) {
             // Both texts are one character over the limit, and each gets its own message.
             in.notes = std::string(5001, 'n');
             in.terms = std::string(5001, 't');
         },
         V{"Notes can be at most 5000 characters.", "Terms can be at most 5000 characters."}},
        {"bad date on a quote", K::quote, [](RecordInput& in) { in.date = "2024-02-30"; },
         V{"Enter the quote's date as YYYY-MM-DD."}},
        {"bad date on a payment", K::payment, [](RecordInput& in) { in.date = "2024-2-5"; }, V{}},
        {"salesperson of 40 digits", K::invoice, [](RecordInput& in) { in.salespersonID = std::string(40, '7'); }, V{}},
        {"salesperson of 41 digits", K::invoice, [](RecordInput& in) { in.salespersonID = std::string(41, '7'); },
         V{"Choose a salesperson from the list."}},
        {"salesperson on a credit note", K::creditNote, [](RecordInput& in) { in.salespersonID = "1"; },
         V{"A credit note's salesperson can't be changed here. Change it in Zoho Books."}},
        {"due date on a retainer invoice", K::retainerInvoice, [](RecordInput& in) { in.dueDate = "x"; },
         V{"A retainer invoice has no due date."}},
        {"bad due date", K::invoice, [](RecordInput& in) { in.dueDate = "2023-02-29"; },
         V{"Enter the date as YYYY-MM-DD, or leave it empty."}},
        {"addresses", K::quote,
         [](RecordInput& in) {
             // The city sits within its limit and stays out of the list. The address field is
             // called the street in the message.
             in.billing.city = std::string(200, 'c');
             in.billing.address = std::string(501, 's');
             in.shipping.zip = "12\n34";
         },
         V{"Billing street can be at most 500 characters.",
           "Shipping zip code can't have line breaks or control characters."}},
        {"sections only", K::quote,
         [](RecordInput& in) {
             // Sections don't count as lines of the record. The unnamed header is reported too,
             // but a subtotal needs no name.
             in.lines = {RecordLineInput::section(RecordLine::Category::header, std::nullopt, "", ""),
                         RecordLineInput::section(RecordLine::Category::subtotal, std::nullopt, "", "")};
         },
         V{"Keep at least one line that isn't a section header or subtotal.", "Line 1: name the section."}},
        {"no lines", K::quote, [](RecordInput& in) { in.lines.clear(); }, V{"Keep at least one line."}},
        {"201 lines", K::quote, [](RecordInput& in) { in.lines.assign(201, saved()); },
         V{"A record can have at most 200 lines."}},
        {"charges on a credit note", K::creditNote,
         [](RecordInput& in) { in.charges = RecordCharges{{}, {}, Decimal(-1), {}, "", true, {}}; },
         V{"A credit note has no discount, shipping charge or adjustment here.",
           "The shipping charge can't be negative."}},
        {"percent of three places", K::quote,
         [](RecordInput& in) {
             // Two decimal places are the limit for a percentage. The next row passes the same
             // 12.345 as an amount.
             in.charges = RecordCharges{RecordCharges::Discount{dec("12.345"), true}, {}, {}, {}, "", true, {}};
         },
         V{"A percent discount can have at most 2 decimal places."}},
        {"amount of three places", K::quote,
         [](RecordInput& in) {
             in.charges = RecordCharges{RecordCharges::Discount{dec("12.345"), false}, {}, {}, {}, "", true, {}};
         },
         V{}},
        {"100 percent", K::quote,
         [](RecordInput& in) {
             // The upper bound is inclusive: 100 passes and 100.01 doesn't.
             in.charges = RecordCharges{RecordCharges::Discount{Decimal(100), true}, {}, {}, {}, "", true, {}};
         },
         V{}},
        {"100.01 percent", K::quote,
         [](RecordInput& in) {
             in.charges = RecordCharges{RecordCharges::Discount{dec("100.01"), true}, {}, {}, {}, "", true, {}};
         },
         V{"A discount can be at most 100%."}},
        {"zero discount and long description", K::quote,
         [](RecordInput& in) {
             // The text is 101 letters plus a tab at the end, and just its length is reported.
             in.charges = RecordCharges{
                 RecordCharges::Discount{Decimal(), false}, {}, {}, {}, std::string(101, 'd') + "\t", true, {}};
         },
         V{"A discount has to be more than 0, or none.",
           "The adjustment's description can be at most 100 characters."}},
        {"new line without SKU", K::invoice, [](RecordInput& in) { in.lines[0].lineID.reset(); },
         V{"Line 1: choose an item SKU."}},
        {"retainer quantity 0", K::retainerInvoice,
         [](RecordInput& in) {
             // One line can break several rules at once. A quantity of 0 gives two messages, as it
             // is neither the single amount a retainer needs nor more than 0.
             in.lines[0].quantity = Decimal();
             in.lines[0].rate = Decimal(-1);
             in.lines[0].sku = "A";
         },
         V{"Line 1: a retainer invoice's lines have no item.",
           "Line 1: a retainer invoice's lines are an amount, with no quantity.",
           "Line 1: the quantity has to be more than 0.", "Line 1: the amount can't be negative."}},
        {"quantity places", K::quote, [](RecordInput& in) { in.lines[0].quantity = dec("1.1234567"); },
         V{"Line 1: the quantity can have at most 6 decimal places."}},
        {"six places and trailing zeros", K::quote,
         [](RecordInput& in) {
             // Six places are allowed, and trailing zeros don't count: 2.5000000 has seven written
             // places but one that matters.
             in.lines[0].quantity = dec("1.123456");
             in.lines.push_back(saved("2"));
             in.lines[1].quantity = dec("2.5000000");
         },
         V{}},
        {"section name and description", K::quote,
         [](RecordInput& in) {
             in.lines.push_back(RecordLineInput::section(RecordLine::Category::header, std::nullopt,
                                                         std::string(201, 'h'), std::string(2001, 'd')));
         },
         V{"Line 2: a section's name can be at most 200 characters.",
           "Line 2: the description can be at most 2000 characters."}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(problemsOf(row.change, row.kind), row.expected);
    }
}

TEST(RecordInput, TextRules)
{
    // Years need four digits, with leading zeros if necessary, and the day must exist: 29 February
    // passes in 2024 but not in 2023. Full-width digits and a trailing blank are refused, so a
    // date has to be trimmed before this check.
    for (const char* date : {"2024-02-29", "0123-01-01"}) EXPECT_TRUE(RecordInput::isDate(date)) << date;
    for (const char* date : {"2024-2-5", "2024-02-30", "2023-02-29", "2024-13-01", "２０２４-01-01", "2024-01-01 "})
        EXPECT_FALSE(RecordInput::isDate(date)) << date;
    EXPECT_FALSE(RecordInput::hasControls(""));
    // Trailing zeros are dropped before counting, and whole numbers give 0, not a negative count
    // for the zeros of 1000.
    EXPECT_EQ(RecordInput::places(dec("2.5000000")), 1);
    EXPECT_EQ(RecordInput::places(Decimal(1000)), 0);
    EXPECT_EQ(RecordInput::places(dec("-0.015")), 3);
}

TEST(RecordInput, WireForm)
{
    RecordInput input;
    input.reference = " R ";
    // The four lines cover the ways to identify a line. The first has both a SKU and an item id,
    // and the SKU wins. The second has a blank SKU, so the item id is sent. The third has an empty
    // line id, which is left out. The last is a section, which carries no quantity or rate.
    input.lines = {
        RecordLineInput{std::nullopt, std::nullopt, std::string(" 7 "), std::string("i1"), std::string("A"), " d ",
                        dec("1.50"), dec("0.1")},
        RecordLineInput{std::nullopt, std::nullopt, std::nullopt, std::string("i1"), std::string(" "), "", Decimal(2),
                        Decimal(3)},
        RecordLineInput{std::nullopt, std::nullopt, std::string(""), std::nullopt, std::nullopt, "", Decimal(1),
                        Decimal(1)},
        RecordLineInput::section(RecordLine::Category::subtotal, std::string("9"), "", "note"),
    };
    // Unset date, salesperson, charges and amounts leave no key behind, while empty texts and
    // addresses are written out as empty. Texts are trimmed, and numbers lose their trailing
    // zeros: 1.50 becomes 1.5.
    EXPECT_EQ(writeJson(input.json()),
              R"({"billing":{"address":"","attention":"","city":"","country":"","state":"","street2":"","zip":""},)"
              R"("dueDate":"","lines":[{"description":"d","lineId":"7","quantity":1.5,"rate":0.1,"sku":"A"},)"
              R"({"description":"","itemId":"i1","quantity":2,"rate":3},{"description":"","quantity":1,"rate":1},)"
              R"({"category":"subtotal","description":"note","lineId":"9","name":""}],"notes":"","reference":"R",)"
              R"("shipping":{"address":"","attention":"","city":"","country":"","state":"","street2":"","zip":""},)"
              R"("terms":""})");
    input.date = " 2026-01-05 ";
    input.salespersonID = "12";
    // Charges that are present but empty are still written, with zeros and a null discount, unlike
    // charges that are unset.
    input.charges = RecordCharges{};
    // A confirmed subtotal is what adds the amounts object with its confirmed flag.
    input.confirmedSubtotal = dec("10.10");
    const Json json = input.json();
    EXPECT_EQ(json["date"], "2026-01-05");
    EXPECT_EQ(json["salespersonId"], "12");
    EXPECT_EQ(writeJson(json["amounts"]), R"({"confirmed":true,"subtotal":10.1})");
    EXPECT_EQ(writeJson(json["charges"]),
              R"({"adjustment":0,"adjustmentDescription":"","discount":null,"shipping":0})");
}

TEST(RecordInput, UnappliedChangesAndTheirMessage)
{
    RecordView view;
    view.date = "2026-01-01";
    // A discount of zero here has to equal the input's missing discount, or the charges would be
    // reported as not applied.
    view.charges = RecordCharges{RecordCharges::Discount{Decimal(), false}, {}, Decimal(5), Decimal(), "x", true, {}};
    RecordInput input = valid();
    input.salespersonID = "3";
    // An empty date isn't compared, so the view's own date causes no report.
    input.date = "";
    input.charges = RecordCharges{std::nullopt, {}, Decimal(5), Decimal(), "x", true, {}};
    EXPECT_EQ(input.unapplied(view), std::vector<RecordSaveField>{RecordSaveField::salesperson});
    // The salesperson now matches and drops out, while the new date and the shipping of 6 against
    // 5 are reported.
    view.salesperson = RecordSalesperson{"3", "C", ""};
    input.date = "2026-02-02";
    input.charges->shipping = Decimal(6);
    EXPECT_EQ(input.unapplied(view), (std::vector<RecordSaveField>{RecordSaveField::date, RecordSaveField::charges}));
    input.charges->shipping = Decimal(5);
    input.charges->adjustmentDescription = "";
    // With this flag off, the empty description isn't held against the view's "x".
    input.charges->adjustmentDescriptionGiven = false;
    input.date.reset();
    EXPECT_TRUE(input.unapplied(view).empty());
    // The view's description is marked as not given too, yet a requested clearing is still
    // reported under charges.
    input.clearsAdjustmentDescription = true;
    view.charges->adjustmentDescriptionGiven = false;
    EXPECT_EQ(input.unapplied(view), std::vector<RecordSaveField>{RecordSaveField::charges});

    using F = RecordSaveField;
    // A salesperson on its own gets a special ending that offers a change in Zoho Books. Other
    // combinations end with advice to check before saving again.
    EXPECT_EQ(RecordInput::unappliedMessage(K::quote, {F::salesperson}),
              "The quote was saved, but Zoho Books doesn't show the salesperson you chose. Reopen it to check, or "
              "change the salesperson in Zoho Books.");
    EXPECT_EQ(RecordInput::unappliedMessage(K::quote, {F::date, F::charges}),
              "The quote was saved, but Zoho Books doesn't show the date you entered and the discount, shipping and "
              "adjustment you entered. Reopen it to check what Zoho Books has before saving again.");
    // Three fields are joined with a comma and then "and", in the order given.
    EXPECT_EQ(RecordInput::unappliedMessage(K::invoice, {F::salesperson, F::date, F::charges}),
              "The invoice was saved, but Zoho Books doesn't show the salesperson you chose, the date you entered "
              "and the discount, shipping and adjustment you entered. Reopen it to check what Zoho Books has before "
              "saving again.");
}

}  // namespace RecordInputTest
}  // namespace tarnel
