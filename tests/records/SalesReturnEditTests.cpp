/*
 * Follows the editing of a sales return from its JSON to the request that saves it.
 * SalesReturnEditView holds what was read, SalesReturnEditForm holds the typed texts, and the
 * form's input() turns these into a SalesReturnEditInput that json() writes out. The form is
 * compared with its view at each stage, so problems(), hasChanges() and input() take the view the
 * form was built from. Receipts travel separately from the lines: they are sent only when one
 * differs, and then SalesReturnConfirmation warns that they will be replaced.
 */
#include "core/common/Json.h"
#include "core/documents/DocumentRecord.h"
#include "core/records/EditMoney.h"
#include "core/records/SalesReturnEditForm.h"
#include "core/records/SalesReturnEditView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel {
namespace SalesReturnEditTest {

// The text has to be a number, since the parse result is dereferenced unchecked.
Decimal dec(const char* text) { return *Decimal::parse(text); }

Json lineJson(const char* id, const char* sku = "BASE-30", double quantity = 3)
{
    return {{"lineId", id},         {"sku", sku},       {"name", "Base cabinet"}, {"rate", 120},
            {"quantity", quantity}, {"notReceived", 0}, {"received", 2}};
}

Json record()
{
    return {{"id", "900"},
            {"kind", "salesReturn"},
            {"number", "RMA-7"},
            {"date", "2026-03-02"},
            {"reason", "Damaged "},
            {"editable", true},
            {"receiptsAllowed", true},
            {"version", "v1"},
            {"lines", Json::array({lineJson("11"), lineJson("12", "WALL-12", 1)})},
            {"receipts", Json::array({{{"id", "51"},
                                       {"number", "RC-1"},
                                       {"date", "2026-03-03"},
                                       {"notes", "Shelf"},
                                       {"lines", Json::array({{{"lineId", "11"}, {"quantity", 2}}})}}})}};
}

// For records known to read: the result is dereferenced unchecked, so tests of refused records
// call fromJson themselves.
SalesReturnEditView view(const Json& json = record()) { return *SalesReturnEditView::fromJson(json, "USD"); }

TEST(SalesReturnEditView, ReadsARecordAndRefusesOneBadPart)
{
    const SalesReturnEditView read = view();
    EXPECT_EQ(read.id, "900");
    // The trailing space survives reading and is trimmed only when the input is written as JSON.
    EXPECT_EQ(read.reason, "Damaged ");
    // The record carries no currency; it comes from the caller's argument.
    EXPECT_EQ(read.currency, "USD");
    EXPECT_EQ(read.version, std::optional<std::string>("v1"));
    EXPECT_EQ(read.lines.size(), 2U);
    EXPECT_EQ(read.receipts.at(0).quantity("11"), Decimal(2));
    EXPECT_TRUE(read.canCorrectReceipts());

    struct Row {
        const char* name;
        std::function<void(Json&)> change;
    };
    // One bad part anywhere refuses the whole record, so an edit can't start from a return with a
    // line or receipt left out. Ids must be digits and not too long: 41 digits are refused.
    const std::vector<Row> rows{
        {"letter in a line id", [](Json& j) { j["lines"][0]["lineId"] = "1a"; }},
        {"41-digit line id", [](Json& j) { j["lines"][0]["lineId"] = std::string(41, '1'); }},
        {"line without rate", [](Json& j) { j["lines"][0].erase("rate"); }},
        {"receipt line without quantity", [](Json& j) { j["receipts"][0]["lines"][0].erase("quantity"); }},
        {"another kind", [](Json& j) { j["kind"] = "salesOrder"; }},
        {"receipts not a list", [](Json& j) { j["receipts"] = nullptr; }},
        {"id with a letter", [](Json& j) { j["id"] = "9x"; }},
    };
    for (const Row& row : rows) {
        // A new record for each row keeps one row's damage out of the next.
        Json json = record();
        row.change(json);
        EXPECT_FALSE(SalesReturnEditView::fromJson(json, "USD")) << row.name;
    }
    Json odd = record();
    // Line ids inside receipts are the exception: they are taken as they come.
    odd["receipts"][0]["lines"][0]["lineId"] = "not-checked";
    EXPECT_TRUE(SalesReturnEditView::fromJson(odd, "USD"));
}

TEST(SalesReturnEditView, NotEditableGetsTheBlockedTextTwice)
{
    Json json = record();
    // The record gives no reason of its own, so the standard text is filled in, for the return and
    // for its receipts alike. An editable record has neither text.
    json["editable"] = false;
    const SalesReturnEditView locked = view(json);
    EXPECT_EQ(locked.blocked, std::optional<std::string>("This sales return can't be edited now."));
    EXPECT_EQ(locked.receiptsBlocked, locked.blocked);
    EXPECT_FALSE(view().blocked);
    EXPECT_FALSE(view().receiptsBlocked);
}

TEST(SalesReturnEditView, LabelsAmountsAndMoney)
{
    // The line has a rate of 10, a quantity of 3 and nothing credited without being received. With
    // no SKU or name its label falls back to the id.
    SalesReturnLine line{"7", "", "", "", "", dec("10"), dec("3"), Decimal(), Decimal()};
    EXPECT_EQ(line.label(), "Line 7");
    EXPECT_EQ(line.returned(dec("3")), "3");
    line.notReceived = Decimal(2);
    EXPECT_EQ(line.returned(dec("3")), "3 + 2 credit only");
    // Units that are credit only are paid for too: (3 + 2) × 10 = 50. A quantity passed in
    // replaces only the 3, so (1 + 2) × 10 = 30.
    EXPECT_EQ(line.amount(), Decimal(50));
    EXPECT_EQ(line.amount(Decimal(1)), Decimal(30));
    line.sku = "SKU";
    line.name = "Name";
    // The SKU wins over the name when both are there.
    EXPECT_EQ(line.label(), "SKU");
    // Halves round away from zero on both sides, so a negative amount mirrors its positive one.
    EXPECT_EQ(EditMoney::cents(dec("2.345")), dec("2.35"));
    EXPECT_EQ(EditMoney::cents(dec("-2.345")), dec("-2.35"));
    EXPECT_EQ((SalesReturnReceipt{"11", "", "", "", {}}.label()), "Receipt 11");
}

TEST(SalesReturnEditView, AmountChangesIncludeCreditOnly)
{
    Json json = record();
    json["lines"][0]["notReceived"] = 1;
    const SalesReturnEditView read = view(json);
    SalesReturnEditInput input = *SalesReturnEditForm(read).input(read);
    // An input taken straight from the view changes no amount, so there is nothing to confirm.
    EXPECT_FALSE(read.amountChanges(input));
    input.lines[0].quantity = Decimal(4);
    const auto changes = read.amountChanges(input);
    ASSERT_TRUE(changes);
    // Only the changed line is listed, but the totals cover the whole return: 480 + 120 = 600
    // before, and (4 + 1) × 120 + 120 = 720 after.
    ASSERT_EQ(changes->changes.size(), 1U);
    EXPECT_EQ(changes->changes[0].label, "BASE-30 × 3 + 1 credit only → 4 + 1 credit only");
    EXPECT_EQ(changes->changes[0].old, std::optional<Decimal>(Decimal(480)));
    EXPECT_EQ(changes->changes[0].new_, std::optional<Decimal>(Decimal(600)));
    EXPECT_EQ(changes->oldTotal, Decimal(600));
    EXPECT_EQ(changes->newTotal, Decimal(720));
}

TEST(SalesReturnEditInput, SameAsIgnoresOrderZerosAndTrailingSpaceInNotes)
{
    using R = SalesReturnEditInput::Receipt;
    // The equal receipt below has its lines swapped, an extra line of 0, 1.5 for 1.50 and a
    // trailing space and line break in its notes. A different date or a missing line of 2 still
    // counts as a change.
    const R base{"1", "2026-01-01", "Shelf", {{"11", dec("1.50")}, {"12", Decimal(2)}}};
    EXPECT_TRUE(
        base.sameAs(R{"1", "2026-01-01", "Shelf \n", {{"12", Decimal(2)}, {"13", Decimal()}, {"11", dec("1.5")}}}));
    EXPECT_FALSE(base.sameAs(R{"1", "2026-01-02", "Shelf", base.lines}));
    EXPECT_FALSE(base.sameAs(R{"1", "2026-01-01", "Shelf", {{"11", dec("1.5")}}}));
}

TEST(SalesReturnEditInput, BodyCarriesReceiptsAsNullAndAmountsOnlyOnceConfirmed)
{
    const SalesReturnEditView read = view();
    SalesReturnEditInput input = *SalesReturnEditForm(read).input(read);
    Json body = input.json();
    // Null tells the receiver that the receipts stay as they are; the key is written either way.
    EXPECT_TRUE(body.at("receipts").is_null());
    EXPECT_FALSE(body.contains("amounts"));
    EXPECT_EQ(body.at("reason"), "Damaged");
    // Setting the confirmed value is what adds amounts to the body, with confirmed set to true
    // beside it.
    input.confirmedValue = dec("480.50");
    input.receipts = std::vector<SalesReturnEditInput::Receipt>{SalesReturnEditInput::Receipt::from(read.receipts[0])};
    body = input.json();
    EXPECT_EQ(writeJson(body.at("amounts")), R"({"confirmed":true,"value":480.5})");
    EXPECT_EQ(writeJson(body.at("receipts")),
              R"([{"date":"2026-03-03","id":"51","lines":[{"lineId":"11","quantity":2}],"notes":"Shelf"}])");
}

TEST(SalesReturnEditInput, EachRuleGivesItsMessage)
{
    const SalesReturnEditView read = view();
    // The expected list is the complete result, so a row also fails when its change brings up a
    // second message.
    struct Row {
        const char* name;
        std::function<void(SalesReturnEditForm&)> change;
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows{
        {"empty number", [](SalesReturnEditForm& f) { f.number = " "; }, {"Enter the sales return number."}},
        {"long number",
         [](SalesReturnEditForm& f) { f.number = std::string(101, 'x'); },
         {"The sales return number can be at most 100 characters."}},
        {"100-character number", [](SalesReturnEditForm& f) { f.number = std::string(100, 'x'); }, {}},
        {"control in number",
         [](SalesReturnEditForm& f) { f.number = "R\tX"; },
         {"The sales return number can't have line breaks or control characters."}},
        {"bad date",
         [](SalesReturnEditForm& f) { f.date = "2026-02-30"; },
         {"Enter the sales return date as YYYY-MM-DD."}},
        {"long reason",
         [](SalesReturnEditForm& f) { f.reason = std::string(1001, 'r'); },
         {"The reason can be at most 1000 characters."}},
        {"zero quantity",
         [](SalesReturnEditForm& f) { f.quantities["12"] = "0"; },
         {"WALL-12: enter a quantity above 0. To return none of it, change the return in Zoho Inventory."}},
        {"huge quantity",
         [](SalesReturnEditForm& f) { f.quantities["12"] = "1,000,001"; },
         {"WALL-12: the quantity is too large."}},
        {"seven places",
         [](SalesReturnEditForm& f) { f.quantities["12"] = "1.0000001"; },
         {"WALL-12: the quantity can have at most 6 decimal places."}},
        {"lowered below receipts",
         [](SalesReturnEditForm& f) { f.quantities["11"] = "1"; },
         {"BASE-30 would be received more than it is returned. Lower what its receipts receive, or return more of "
          "it."}},
        {"receipt bad date",
         [](SalesReturnEditForm& f) { f.receipts["51"].date = "soon"; },
         {"RC-1: enter the receipt date as YYYY-MM-DD."}},
        {"receipt long notes",
         [](SalesReturnEditForm& f) { f.receipts["51"].notes = std::string(1001, 'n'); },
         {"RC-1: the notes can be at most 1000 characters."}},
        {"receipt negative",
         [](SalesReturnEditForm& f) {
             // The two quantities add up to 0, yet the message is about the negative one and not
             // about a receipt that receives nothing.
             f.receipts["51"].quantities["11"] = "-1";
             f.receipts["51"].quantities["12"] = "1";
         },
         {"RC-1: enter each received quantity as 0 or more."}},
        {"receipt receives nothing",
         [](SalesReturnEditForm& f) { f.receipts["51"].quantities["11"] = "0"; },
         {"RC-1 has to receive something. To remove a receipt, delete it in Zoho Inventory."}},
        {"typed 1,000 reads", [](SalesReturnEditForm& f) { f.quantities["12"] = "1,000"; }, {}},
        {"1.000,5 is no number",
         [](SalesReturnEditForm& f) { f.quantities["12"] = "1.000,5"; },
         {"WALL-12: enter the quantity returned."}},
        {"empty receipt field",
         [](SalesReturnEditForm& f) { f.receipts["51"].quantities.erase("12"); },
         {"RC-1: enter what it received of WALL-12 (0 for none)."}},
    };
    for (const Row& row : rows) {
        // Each row needs its own form, since the change is made in place.
        SalesReturnEditForm form(read);
        row.change(form);
        EXPECT_EQ(form.problems(read), row.expected) << row.name;
    }
}

TEST(SalesReturnEditInput, AnUnchangedQuantityIsNotChecked)
{
    Json json = record();
    // Eight decimal places would break the limit of six if they were typed. The form holds the
    // same quantity as the view, so the rule is skipped and other fields can still be edited.
    json["lines"][1]["quantity"] = "1.00000001";
    const SalesReturnEditView read = view(json);
    EXPECT_TRUE(SalesReturnEditForm(read).problems(read).empty());
    EXPECT_FALSE(SalesReturnEditForm(read).hasChanges(read));
}

// A line that no receipt records was once skipped by the receipts check instead of counting as
// received 0: a returned quantity below 0 that Zoho holds went unchecked.
TEST(SalesReturnEditInput, ALineNoReceiptRecordsCountsAsReceivedNothing)
{
    Json json = record();
    // Nothing received is 0, and 0 is more than -1, so the line is reported even though its
    // quantity wasn't edited.
    json["lines"][1]["quantity"] = -1;
    const SalesReturnEditView read = view(json);
    EXPECT_EQ(SalesReturnEditForm(read).problems(read),
              std::vector<std::string>{"WALL-12 would be received more than it is returned. Lower what its receipts "
                                       "receive, or return more of it."});
    // Received 0 of 0 is no excess, and the rule that a quantity must be above 0 isn't applied to
    // an unchanged one.
    json["lines"][1]["quantity"] = 0;
    const SalesReturnEditView none = view(json);
    EXPECT_TRUE(SalesReturnEditForm(none).problems(none).empty());
}

TEST(SalesReturnEditForm, ReceiptsAreSentOnlyWhenOneChanges)
{
    const SalesReturnEditView read = view();
    SalesReturnEditForm form(read);
    EXPECT_EQ(form.receipts.at("51").quantities.at("12"), "0");
    // Trailing space alone is no change, so the receipts stay out of the request.
    form.receipts["51"].notes = "Shelf ";
    EXPECT_FALSE(form.input(read)->receipts);
    EXPECT_FALSE(form.hasChanges(read));
    EXPECT_TRUE(form.input(read)->json().at("receipts").is_null());

    form.receipts["51"].quantities["11"] = "0";
    form.receipts["51"].quantities["12"] = "1";
    const auto input = form.input(read);
    ASSERT_TRUE(input->receipts);
    // The line it used to receive goes out as 0 to clear it; the untouched one stays off.
    EXPECT_EQ(input->receipts->at(0).lines,
              (std::vector<SalesReturnEditInput::Line>{{"11", Decimal()}, {"12", Decimal(1)}}));
    EXPECT_TRUE(form.hasChanges(read));
}

TEST(SalesReturnEditForm, ABlockedViewSendsNoReceipts)
{
    Json json = record();
    // With receipts closed to correction, the form neither checks nor sends their fields: the "x"
    // below is no problem and the changed notes go nowhere.
    json["receiptsAllowed"] = false;
    const SalesReturnEditView read = view(json);
    SalesReturnEditForm form(read);
    form.receipts["51"].notes = "Changed";
    form.receipts["51"].quantities["12"] = "x";
    EXPECT_TRUE(form.problems(read).empty());
    EXPECT_FALSE(form.input(read)->receipts);
}

TEST(SalesReturnConfirmation, WarnsOfReplacedReceipts)
{
    const SalesReturnEditView read = view();
    SalesReturnEditForm form(read);
    // A new number touches no amount and no receipt, so no confirmation is asked for.
    form.number = "RMA-8";
    EXPECT_FALSE(SalesReturnConfirmation::make(read, *form.input(read)));
    // A date changes a receipt but no amount, so the confirmation carries the warning alone.
    form.receipts["51"].date = "2026-03-04";
    const auto one = SalesReturnConfirmation::make(read, *form.input(read));
    ASSERT_TRUE(one);
    EXPECT_FALSE(one->amounts);
    EXPECT_EQ(one->receiptWarning(),
              std::optional<std::string>("Zoho Inventory can't change a receipt, so receipt RC-1 will be deleted and "
                                         "recorded again with your corrections. It may get a new number."));
    // Built by hand to get the plural wording. The receipts have no number, so their labels come
    // from their ids.
    const SalesReturnConfirmation two{
        std::nullopt, {SalesReturnReceipt{"11", "", "", "", {}}, SalesReturnReceipt{"12", "", "", "", {}}}};
    EXPECT_EQ(two.receiptWarning(),
              std::optional<std::string>("Zoho Inventory can't change a receipt, so receipts Receipt 11, Receipt 12 "
                                         "will each be deleted and recorded again with your corrections. They may get "
                                         "new numbers."));
}

TEST(SalesReturnEditView, DemoFromADocumentAndDemoSave)
{
    DocumentRecord document;
    document.kind = DocumentKind::salesReturns;
    document.id = "900";
    document.number = "RMA-7";
    document.currency = "USD";
    // The document's line ids carry a prefix, and "0:11" becomes "11" in the view. The line has no
    // price either; the rate of 120 comes from the map passed to fromDocument, looked up by SKU.
    document.lines = {DocumentLine{"0:11", "Base", "BASE-30", "", "ea", Decimal(3), std::nullopt, std::nullopt, {}}};
    document.receipts = std::vector<DocumentReceipt>{DocumentReceipt{
        "0:51", "RC-1", "2026-03-03", "", {DocumentReceipt::Line{"0:99", "Base", "BASE-30", Decimal(2)}}}};
    const auto demo = SalesReturnEditView::fromDocument(document, {{"BASE-30", Decimal(120)}});
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->lines.at(0).lineID, "11");
    EXPECT_EQ(demo->lines.at(0).rate, Decimal(120));
    EXPECT_EQ(demo->receipts.at(0).lines.at(0).lineID, "11");
    EXPECT_EQ(demo->lines.at(0).received, Decimal(2));
    EXPECT_TRUE(demo->canCorrectReceipts());

    SalesReturnEditForm form(*demo);
    form.receipts["51"].quantities["11"] = "3";
    const SalesReturnEditView saved = demo->applyingDemo(*form.input(*demo));
    // The demo save works the line's received out again from the edited receipts. The input has no
    // receipt number, so that is carried over from the view.
    EXPECT_EQ(saved.lines.at(0).received, Decimal(3));
    EXPECT_EQ(saved.receipts.at(0).number, "RC-1");

    // Other kinds of document give no view, however complete their lines are.
    document.kind = DocumentKind::invoices;
    EXPECT_FALSE(SalesReturnEditView::fromDocument(document));
}

}  // namespace SalesReturnEditTest
}  // namespace tarnel
