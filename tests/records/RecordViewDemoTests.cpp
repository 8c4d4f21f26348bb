/*
 * Checks how a stored DocumentRecord becomes a RecordView, and how an edit is applied to that view
 * in the demo, with no service behind it. fromDocument() decides which kinds can be shown and
 * fills gaps in their lines. applyingDemo() then takes an input, the catalog items and the
 * salespeople, and returns a new view with recomputed totals, leaving the old view as it was.
 * demoRefusal() is asked separately whether an invoice's new total would fall below what was paid.
 */
#include "core/catalog/InventoryItem.h"
#include "core/documents/DocumentRecord.h"
#include "core/records/RecordInput.h"
#include "core/records/RecordView.h"

#include <gtest/gtest.h>

#include <regex>

namespace tarnel {
namespace RecordViewDemoTest {

using K = PlanwrightRecordKind;

Decimal dec(const char* text) { return *Decimal::parse(text); }

// Quantity, rate and total may each be missing, so tests can show how gaps are filled. The total
// is taken as given and needn't equal quantity times rate.
DocumentLine documentLine(std::string id, std::optional<Decimal> quantity, std::optional<Decimal> rate,
                          std::optional<Decimal> total, std::string sku = "SKU")
{
    DocumentLine line;
    line.id = std::move(id);
    line.name = "Cabinet";
    line.sku = std::move(sku);
    line.quantity = quantity;
    line.rate = rate;
    line.total = total;
    line.itemID = "item-1";
    return line;
}

// Two at 378 make the total of 756, and a balance of 378 means the other 378 is paid. The balance
// tests rest on these numbers.
DocumentRecord invoice()
{
    DocumentRecord record;
    record.id = "5001";
    record.kind = DocumentKind::invoices;
    record.number = "INV-1";
    record.notes = "Thanks";
    record.dueDate = "2026-02-01";
    record.total = dec("756.00");
    record.balance = dec("378.00");
    record.lines = {documentLine("1:11", Decimal(2), dec("378"), dec("756"))};
    return record;
}

// The input that saves the view's lines, dates and texts unchanged.
RecordInput unchanged(const RecordView& view)
{
    RecordInput input;
    input.reference = view.reference;
    input.notes = view.notes;
    input.terms = view.terms;
    input.dueDate = view.dueDate.value_or("");
    // Item lines carry their saved line id and item id but no SKU, so they refer to the existing
    // lines. Sections go through their own constructor function, as they have no quantity or rate.
    for (const RecordLine& line : view.lines)
        input.lines.push_back(line.category
                                  ? RecordLineInput::section(*line.category, line.lineID, line.name, line.description)
                                  : RecordLineInput{std::nullopt, std::nullopt, line.lineID, line.itemID, std::nullopt,
                                                    line.description, line.quantity, line.rate});
    // Kinds without charges leave the input's charges unset.
    if (view.charges) input.charges = view.charges;
    return input;
}

TEST(RecordViewFromDocument, KindsLinesAndDates)
{
    DocumentRecord record = invoice();
    // Packages and payments received have no view, so the result must be tested before it is used.
    record.kind = DocumentKind::packages;
    EXPECT_FALSE(RecordView::fromDocument(record));
    record.kind = DocumentKind::paymentsReceived;
    EXPECT_FALSE(RecordView::fromDocument(record));
    // The record still holds a due date and a balance, but a sales return's view shows neither.
    record.kind = DocumentKind::salesReturns;
    auto view = RecordView::fromDocument(record);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->charges);
    EXPECT_FALSE(view->dueDate);
    EXPECT_FALSE(view->balance);

    record = invoice();
    // The line id is the part after the colon, or the whole id if there is no colon. With nothing
    // after the colon, the line's position counted from 1 is used, hence line-3. A missing
    // quantity becomes 1 and a missing rate 0.
    record.lines = {documentLine("123:456", std::nullopt, std::nullopt, std::nullopt),
                    documentLine("789", Decimal(1), Decimal(2), std::nullopt), documentLine("12:", {}, {}, {})};
    view = RecordView::fromDocument(record);
    ASSERT_EQ(view->lines.size(), 3U);
    EXPECT_EQ(view->lines[0].lineID, "456");
    EXPECT_EQ(view->lines[0].quantity, Decimal(1));
    EXPECT_EQ(view->lines[0].rate, Decimal());
    EXPECT_EQ(view->lines[1].lineID, "789");
    EXPECT_EQ(view->lines[2].lineID, "line-3");
    // The subtotal adds up the line totals, and none of these lines has one. The second line's 1
    // times 2 isn't filled in, and the record's own 756 isn't used while there are lines.
    EXPECT_EQ(view->subtotal, Decimal());
    EXPECT_EQ(view->dueDate, "2026-02-01");
    ASSERT_TRUE(view->charges);
    EXPECT_EQ(*view->charges, RecordCharges{});

    // Without lines the record's total serves as the subtotal.
    record.lines.clear();
    record.total = Decimal(55);
    EXPECT_EQ(RecordView::fromDocument(record)->subtotal, Decimal(55));

    record.kind = DocumentKind::salesOrders;
    // A sales order shows its shipment date as the due date. When that is empty there is no due
    // date, even though the record's dueDate is still set.
    record.shipmentDate = "2026-03-03";
    EXPECT_EQ(RecordView::fromDocument(record)->dueDate, "2026-03-03");
    record.shipmentDate = "";
    EXPECT_FALSE(RecordView::fromDocument(record)->dueDate);
}

TEST(RecordViewFromDocument, RetainerLinesAreAmountsAndSalespeopleGetIdentifiers)
{
    DocumentRecord record = invoice();
    record.kind = DocumentKind::retainerInvoices;
    // The three numbers disagree on purpose. The line becomes 1 at 250, taken from its total, not
    // 3 at 200, and its item and SKU are dropped.
    record.lines = {documentLine("1", Decimal(3), Decimal(200), Decimal(250), "RET")};
    record.salesperson = "Ann";
    const auto view = RecordView::fromDocument(record);
    const RecordLine& line = view->lines[0];
    EXPECT_EQ(line.quantity, Decimal(1));
    EXPECT_EQ(line.rate, Decimal(250));
    EXPECT_EQ(line.total, Decimal(250));
    EXPECT_EQ(line.itemID, "");
    EXPECT_EQ(line.sku, "");
    // A name without an id gets an id derived from the name. An id that is present is kept, even
    // an empty one.
    EXPECT_EQ(view->salesperson->id, RecordSalesperson::demoID("Ann"));
    record.salespersonID = "";
    EXPECT_EQ(RecordView::fromDocument(record)->salesperson->id, "");
}

// Editing only the notes of a demo invoice with 378.00 owed made it owe 756.00, its total.
TEST(RecordViewDemo, AnInvoiceKeepsWhatIsOwedAndMovesItOnlyByTheChangeInTotal)
{
    const RecordView view = *RecordView::fromDocument(invoice());
    EXPECT_EQ(view.total, dec("756"));
    EXPECT_EQ(view.balance, dec("378"));

    // Nothing that costs money changes, so the total and the balance have to stay as they are.
    RecordInput notes = unchanged(view);
    notes.notes = "Delivered Tuesday";
    const RecordView saved = view.applyingDemo(notes, {}, {});
    EXPECT_EQ(saved.notes, "Delivered Tuesday");
    EXPECT_EQ(saved.balance, dec("378"));
    EXPECT_EQ(saved.total, dec("756"));

    RecordInput quantity = unchanged(view);
    // The total rises from 756 to 1134, a difference of 378, and the balance rises by the same 378
    // to 756. The amount already paid stays 378.
    quantity.lines[0].quantity = Decimal(3);
    const RecordView more = view.applyingDemo(quantity, {}, {});
    EXPECT_EQ(more.total, dec("1134"));
    EXPECT_EQ(more.balance, dec("756"));

    DocumentRecord quoteRecord = invoice();
    quoteRecord.kind = DocumentKind::quotes;
    const RecordView quoteView = *RecordView::fromDocument(quoteRecord);
    EXPECT_FALSE(quoteView.balance);
    // A quote has nothing owed, and an edit that raises its total doesn't give it a balance.
    EXPECT_FALSE(quoteView.applyingDemo(quantity, {}, {}).balance);
}

// Books refuses an invoice's total below what was paid toward it, and so does the demo: INV-1 with
// $378.00 paid can be lowered to $378.00, not to $189.00 (which would read "Balance due -$189.00").
TEST(RecordViewDemo, AnInvoiceTotalBelowWhatWasPaidIsRefused)
{
    RecordView view = *RecordView::fromDocument(invoice());
    // The currency puts the dollar sign into the expected message.
    view.currency = "USD";
    struct Case {
        const char* quantity;
        std::optional<std::string> refusal;
    };
    // A quantity of 1 brings the total to 378, exactly what was paid, and passes. At 0.5 the total
    // is 189, so 378 less 189 leaves 189 to take off the payments.
    const Case cases[] = {
        {"3", std::nullopt},
        {"1", std::nullopt},
        {"0.5",
         "INV-1 has $378.00 paid, so its total can't be less. Take $189.00 of its payments off it in the payment "
         "editor, or refund the sale, before lowering its total."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.quantity);
        RecordInput input = unchanged(view);
        input.lines[0].quantity = dec(each.quantity);
        EXPECT_EQ(view.demoRefusal(input), each.refusal);
    }
    DocumentRecord quoteRecord = invoice();
    quoteRecord.kind = DocumentKind::quotes;
    const RecordView quoteView = *RecordView::fromDocument(quoteRecord);
    // The same cut is accepted on a quote, which has no payments to protect.
    RecordInput less = unchanged(quoteView);
    less.lines[0].quantity = dec("0.5");
    EXPECT_EQ(quoteView.demoRefusal(less), std::nullopt);
}

TEST(RecordViewDemo, UnchangedLinesStayEvenWhenTheyDoNotAddUp)
{
    DocumentRecord record = invoice();
    // Two at 10 would make 20, and the record's total of 500 fits neither figure. An edit that
    // touches nothing must keep all of them.
    record.lines = {documentLine("1", Decimal(2), Decimal(10), dec("19.99"))};
    record.total = Decimal(500);
    const RecordView view = *RecordView::fromDocument(record);
    const RecordView saved = view.applyingDemo(unchanged(view), {}, {});
    EXPECT_EQ(saved.lines, view.lines);
    EXPECT_EQ(saved.subtotal, view.subtotal);
    EXPECT_EQ(saved.total, Decimal(500));

    // A new description keeps the line's own total of 19.99, since quantity and rate are the same.
    // It does count as a changed line, so the record's total is worked out again and 500 gives way
    // to 19.99.
    RecordInput described = unchanged(view);
    described.lines[0].description = "Soft close";
    const RecordView redescribed = view.applyingDemo(described, {}, {});
    EXPECT_EQ(redescribed.lines[0].description, "Soft close");
    EXPECT_EQ(redescribed.lines[0].total, dec("19.99"));
    EXPECT_EQ(redescribed.total, dec("19.99"));
}

TEST(RecordViewDemo, NewLinesArePricedAndNamedFromTheCatalog)
{
    const RecordView view = *RecordView::fromDocument(invoice());
    InventoryItem item;
    item.id = "cat-1";
    item.sku = "ABC-1";
    item.name = "Hinge";
    item.unit = "pcs";
    // A second item with the same SKU, to show that the first match in the catalog is taken.
    InventoryItem later = item;
    later.id = "cat-2";
    RecordInput input = unchanged(view);
    // The SKU matches without regard to case, and the line keeps it as typed. 3 times 0.8333 is
    // 2.4999, rounded to 2.50.
    input.lines.push_back(
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::string("abc-1"), "", Decimal(3), dec("0.8333")});
    // A SKU the catalog doesn't have becomes the line's name, with no unit or item id.
    input.lines.push_back(
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::string("ZZZ"), "", Decimal(1), Decimal(1)});
    input.lines.push_back(RecordLineInput::section(RecordLine::Category::subtotal, std::nullopt, "", ""));
    const RecordView saved = view.applyingDemo(input, {item, later}, {});
    ASSERT_EQ(saved.lines.size(), 4U);
    const RecordLine& hinge = saved.lines[1];
    // New lines get an id that ends in their position counted from 0, so the hinge ends in 1 and
    // the subtotal section in 3. The hexadecimal part isn't fixed, hence the pattern.
    EXPECT_TRUE(std::regex_match(hinge.lineID, std::regex("demo-[0-9A-F]{8}-1")));
    EXPECT_EQ(hinge.total, dec("2.50"));
    EXPECT_EQ(hinge.itemID, "cat-1");
    EXPECT_EQ(hinge.name, "Hinge");
    EXPECT_EQ(hinge.unit, "pcs");
    EXPECT_EQ(hinge.sku, "abc-1");
    const RecordLine& unknown = saved.lines[2];
    EXPECT_EQ(unknown.name, "ZZZ");
    EXPECT_EQ(unknown.unit, "");
    EXPECT_EQ(unknown.itemID, "");
    EXPECT_TRUE(std::regex_match(saved.lines[3].lineID, std::regex("demo-[0-9A-F]{8}-3")));
    EXPECT_FALSE(saved.lines[3].total);
    // 756 for the old line, 2.50 for the hinges and 1 for the unknown item. The section adds
    // nothing.
    EXPECT_EQ(saved.subtotal, dec("759.50"));
}

TEST(RecordViewDemo, ChargesSalespeopleAndRecordsWithoutCharges)
{
    DocumentRecord record = invoice();
    record.kind = DocumentKind::quotes;
    record.lines = {documentLine("1", Decimal(1), dec("99.95"), dec("99.95"))};
    const RecordView view = *RecordView::fromDocument(record);
    RecordInput input = unchanged(view);
    // 10% of 99.95 is 9.995. Rounding that to 10.00 before taking it off gives the expected 89.95,
    // whereas rounding the remaining 89.955 half up would give 89.96.
    input.charges->discount = RecordCharges::Discount{Decimal(10), true};
    input.salespersonID = "42";
    // Salesperson 42 isn't in the list passed here, so a name is made from the id. The next call
    // lists 42 and uses the listed name.
    const RecordView saved = view.applyingDemo(input, {}, {RecordSalesperson{"41", "Al", ""}});
    EXPECT_EQ(saved.lines, view.lines);
    EXPECT_EQ(saved.subtotal, dec("99.95"));
    EXPECT_EQ(saved.total, dec("89.95"));
    EXPECT_EQ(saved.salesperson, (RecordSalesperson{"42", "Salesperson 42", ""}));
    EXPECT_EQ(view.applyingDemo(input, {}, {RecordSalesperson{"42", "Di", "d@x"}}).salesperson->name, "Di");

    record.kind = DocumentKind::creditNotes;
    const RecordView credit = *RecordView::fromDocument(record);
    RecordInput creditInput = unchanged(credit);
    // A credit note has no charges, so the discount put into its input must be ignored and the
    // total left alone.
    creditInput.charges = input.charges;
    const RecordView creditSaved = credit.applyingDemo(creditInput, {}, {});
    EXPECT_FALSE(creditSaved.charges);
    EXPECT_EQ(creditSaved.total, credit.total);
}

}  // namespace RecordViewDemoTest
}  // namespace tarnel
