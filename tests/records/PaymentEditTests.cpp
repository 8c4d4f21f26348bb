/*
 * Exercises the editing of a received payment, from the server's JSON or a directory document,
 * through the form's typed texts, to the input that is checked and written back as JSON. The tests
 * start from one payment of 100 with 60 applied to invoice 11, and change what they are about. A
 * view holds what was loaded, a form is made from that view, and the form's checks and its input
 * are worked out against the same view again. Applied amounts that differ from the loaded ones
 * bring a confirmation with old and new totals, while other edits count as changes without one.
 */
#include "core/common/Json.h"
#include "core/documents/DocumentRecord.h"
#include "core/records/PaymentEditForm.h"
#include "core/records/PaymentEditView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel {
namespace PaymentEditTest {

// The text must parse: the result is dereferenced without a check.
Decimal dec(const char* text) { return *Decimal::parse(text); }

// A complete, editable payment that reads successfully, so a test can break one field and know
// that field is the cause. The currency is in lower case with blanks around it on purpose, to show
// that reading tidies it.
Json record()
{
    return Json{{"id", "77"},
                {"kind", "payment"},
                {"number", "PAY-1"},
                {"date", "2026-03-01"},
                {"customerId", "5"},
                {"customerName", "Ada"},
                {"currency", " usd "},
                {"editable", true},
                {"mode", "Cash"},
                {"amount", 100},
                {"applications", Json::array({Json{{"invoiceId", "11"}, {"invoiceNumber", "INV-1"}, {"applied", 60}}})}};
}

// The applied amount is set after reading, from text, so that a test can choose it with its
// decimal places. With the default, 40 of the 100 is left to apply.
PaymentEditView payment(const char* applied = "60.00")
{
    PaymentEditView view = *PaymentEditView::fromJson(record());
    view.applications[0].applied = dec(applied);
    return view;
}

// By default an invoice that can be offered for the payment above: same customer, same currency
// once tidied, sent, and with a balance owed. Tests spoil one of these at a time.
DocumentRecord invoice(std::string id, std::string number, std::string date, const char* balance = "30")
{
    DocumentRecord record;
    record.kind = DocumentKind::invoices;
    record.id = std::move(id);
    record.number = std::move(number);
    record.date = std::move(date);
    record.customerID = "5";
    record.currency = "USD";
    record.status = "sent";
    record.balance = dec(balance);
    return record;
}

TEST(PaymentEditView, ReadsOrRejectsTheServerRecord)
{
    struct Row {
        const char* name;
        std::function<void(Json&)> change;
        bool reads;
    };
    // A missing list of applications rejects the record, but an empty one reads: a payment applied
    // to nothing is valid. One bad application rejects the whole payment instead of being dropped
    // from it.
    const std::vector<Row> rows{
        {"as given", [](Json&) {}, true},
        {"no kind", [](Json& json) { json.erase("kind"); }, false},
        {"invoice kind", [](Json& json) { json["kind"] = "invoice"; }, false},
        {"letter in id", [](Json& json) { json["id"] = "7a"; }, false},
        {"no amount", [](Json& json) { json.erase("amount"); }, false},
        {"no applications", [](Json& json) { json.erase("applications"); }, false},
        {"application without amount", [](Json& json) { json["applications"][0].erase("applied"); }, false},
        {"application id with letter", [](Json& json) { json["applications"][0]["invoiceId"] = "x1"; }, false},
        {"empty applications", [](Json& json) { json["applications"] = Json::array(); }, true},
        {"not an object", [](Json& json) { json = Json::array(); }, false},
    };
    for (const Row& row : rows) {
        // Built anew for each row, so that one row's damage doesn't reach the next.
        Json json = record();
        row.change(json);
        EXPECT_EQ(PaymentEditView::fromJson(json).has_value(), row.reads) << row.name;
    }
}

TEST(PaymentEditView, ReadsFieldsBlockedTextAndVersion)
{
    const PaymentEditView view = payment();
    EXPECT_EQ(view.currency, "USD");
    EXPECT_FALSE(view.version);
    EXPECT_FALSE(view.blocked);
    EXPECT_EQ(view.applications[0].invoiceNumber, "INV-1");

    // Without the editable flag the payment is taken as locked, and a general text stands in for
    // the reason the server didn't give. The version keeps its blanks exactly as sent, unlike the
    // currency, while an empty updatedAt reads as none.
    Json json = record();
    json.erase("editable");
    json["version"] = " v 1 ";
    json["updatedAt"] = "";
    const PaymentEditView locked = *PaymentEditView::fromJson(json);
    EXPECT_FALSE(locked.editable);
    EXPECT_EQ(locked.blocked, "This payment can't be edited now.");
    EXPECT_EQ(locked.version, " v 1 ");
    EXPECT_FALSE(locked.updatedAt);

    // A reason the server does give is kept word for word, even though this record still says it
    // is editable. An empty version reads as none.
    json = record();
    json["blocked"] = "Locked by the period close.";
    json["version"] = "";
    const PaymentEditView kept = *PaymentEditView::fromJson(json);
    EXPECT_EQ(kept.blocked, "Locked by the period close.");
    EXPECT_FALSE(kept.version);
}

TEST(PaymentEditView, InvoiceIDOfAnApplicationSplitsAtTheFirstColon)
{
    // What follows the first colon is the invoice's id, so later colons belong to it: "1:2:3"
    // gives "2:3". Without a colon the whole id is used, and a colon at the end leaves an empty
    // one.
    const std::vector<std::pair<std::string, std::string>> rows{{"12:34", "34"}, {"1:2:3", "2:3"}, {"12:", ""}, {"34", "34"}};
    for (const auto& [id, expected] : rows) {
        DocumentApplication application;
        application.id = id;
        EXPECT_EQ(PaymentEditView::invoiceID(application), expected) << id;
    }
}

TEST(PaymentEditView, DemoPaymentFromTheDirectory)
{
    // The document's balance becomes the payment's unused amount. Its application has no amount,
    // which reads as zero, and its id "0:11" is cut down to invoice 11.
    DocumentRecord document;
    document.kind = DocumentKind::paymentsReceived;
    document.id = "9";
    document.customer = "Ada";
    document.total = dec("100");
    document.balance = dec("40");
    DocumentApplication application;
    application.id = "0:11";
    application.number = "INV-1";
    document.applications = std::vector{application};
    const PaymentEditView view = *PaymentEditView::fromDocument(document);
    EXPECT_TRUE(view.editable);
    EXPECT_EQ(view.unusedAmount, dec("40"));
    ASSERT_EQ(view.applications.size(), 1U);
    EXPECT_EQ(view.applications[0], (PaymentApplication{"11", "INV-1", Decimal()}));

    // A payment without a total can't be edited, and neither can a document of another kind, even
    // with its total back in place.
    document.total.reset();
    EXPECT_FALSE(PaymentEditView::fromDocument(document));
    document.total = dec("1");
    document.kind = DocumentKind::invoices;
    EXPECT_FALSE(PaymentEditView::fromDocument(document));
}

TEST(PaymentEditInput, ProblemsComeInOrderWithRepeatsKept)
{
    using V = std::vector<std::string>;
    // Passes every check against a payment of 100, so the messages a row gets come from its own
    // change.
    const auto base = [] {
        PaymentEditInput input;
        input.date = "2026-03-01";
        input.mode = "Cash";
        input.applications = {{"1", dec("10")}};
        return input;
    };
    struct Row {
        const char* name;
        std::function<void(PaymentEditInput&)> change;
        V expected;
    };
    // Messages follow the order of the applications and aren't merged: -1 and 2.345 give two
    // different messages, -1 and -2 the same one twice. The sum is held against the 100 passed in
    // below, so 100.01 is a cent too much. Limits are tried on both sides where the reference is
    // concerned: 100 characters pass, 101 don't.
    const std::vector<Row> rows{
        {"valid", [](PaymentEditInput&) {}, {}},
        {"bad date", [](PaymentEditInput& in) { in.date = "2026-02-30"; }, {"Enter the payment date as YYYY-MM-DD."}},
        {"reference of 100", [](PaymentEditInput& in) { in.reference = std::string(100, 'r'); }, {}},
        {"reference of 101 graphemes",
         [](PaymentEditInput& in) {
             in.reference.clear();
             // An e and a combining accent: three bytes and two code points, but one character to
             // the reader. The 101 repeats make 303 bytes and 101 characters, one over the limit.
             for (int i = 0; i < 101; ++i) in.reference += "e\xCC\x81";
         },
         {"Reference can be at most 100 characters."}},
        {"reference with tab", [](PaymentEditInput& in) { in.reference = "a\tb"; },
         {"Reference can't have line breaks or control characters."}},
        {"notes with line breaks", [](PaymentEditInput& in) { in.notes = "one\ntwo"; }, {}},
        {"notes of 1001", [](PaymentEditInput& in) { in.notes = std::string(1001, 'n'); },
         {"Notes can be at most 1000 characters."}},
        {"blank mode", [](PaymentEditInput& in) { in.mode = "  "; }, {"Enter the payment mode."}},
        {"mode of 101", [](PaymentEditInput& in) { in.mode = std::string(101, 'm'); },
         {"Payment mode can be at most 100 characters."}},
        {"mode with a line break", [](PaymentEditInput& in) { in.mode = "a\nb"; },
         {"Payment mode can't have line breaks or control characters."}},
        {"201 applications", [](PaymentEditInput& in) { in.applications.assign(201, {"1", Decimal()}); },
         {"A payment applied to more than 200 invoices can't be edited here."}},
        {"negative and three places",
         [](PaymentEditInput& in) { in.applications = {{"1", dec("-1")}, {"2", dec("2.345")}}; },
         {"An amount applied can't be negative.", "An amount applied can have at most two decimal places."}},
        {"two negatives", [](PaymentEditInput& in) { in.applications = {{"1", dec("-1")}, {"2", dec("-2")}}; },
         {"An amount applied can't be negative.", "An amount applied can't be negative."}},
        {"over the payment", [](PaymentEditInput& in) { in.applications = {{"1", dec("100.01")}}; },
         {"The amounts applied add up to more than the payment."}},
    };
    for (const Row& row : rows) {
        PaymentEditInput input = base();
        row.change(input);
        EXPECT_EQ(input.problems(dec("100")), row.expected) << row.name;
    }
}

TEST(PaymentEditInput, JsonCarriesAmountsOnlyOnceConfirmedWithExactDigits)
{
    // The date goes out trimmed. The application is compared as written text, so a digit lost on
    // the way to JSON would show, which a comparison of numbers could hide.
    PaymentEditInput input;
    input.date = " 2026-03-01 ";
    input.mode = "Cash";
    input.applications = {{"11", dec("12345678901234.37")}};
    Json json = input.json();
    EXPECT_EQ(json["date"], "2026-03-01");
    EXPECT_FALSE(json.contains("amounts"));
    EXPECT_EQ(writeJson(json["applications"][0]), R"({"applied":12345678901234.37,"invoiceId":"11"})");
    EXPECT_EQ(json["applications"][0]["invoiceId"], "11");
    // The confirmed total is what brings in the amounts block; without it the block is absent
    // altogether, not set to false. The trailing zero of 0.30 isn't written.
    input.confirmedApplied = dec("0.30");
    json = input.json();
    EXPECT_EQ(json["amounts"]["confirmed"], true);
    EXPECT_EQ(writeJson(json["amounts"]), R"({"applied":0.3,"confirmed":true})");
}

TEST(PaymentEditForm, AddSuggestsWhatThePaymentHasLeftAtMostWhatTheInvoiceOwes)
{
    struct Row {
        const char* applied;
        std::optional<const char*> owed;
        const char* suggested;
    };
    // The suggestion is the payment's amount less what is applied, capped by what the invoice owes
    // when that is known, and not below zero: 100 - 60 = 40, then 25 because the invoice owes just
    // that, then 100 - 120 = -20, which becomes 0.00.
    const std::vector<Row> rows{{"60.00", std::nullopt, "40.00"}, {"60.00", "25.00", "25.00"}, {"120.00", std::nullopt, "0.00"}};
    for (const Row& row : rows) {
        const PaymentEditView view = payment(row.applied);
        PaymentEditForm form = PaymentEditForm::fromView(view);
        form.add({"12", "INV-2", "2026-03-02", row.owed ? std::optional(dec(*row.owed)) : std::nullopt}, view);
        EXPECT_EQ(form.applied["12"], row.suggested) << row.applied;
    }
}

TEST(PaymentEditForm, AddsOnceAndRemovesOnlyAddedInvoices)
{
    const PaymentEditView view = payment();
    PaymentEditForm form = PaymentEditForm::fromView(view);
    // Invoice 11 is already on the loaded payment, so adding it does nothing. A second add of 12
    // is ignored too, and its blank number makes the label fall back to the id.
    form.add({"11", "INV-1", "", std::nullopt}, view);
    EXPECT_TRUE(form.added.empty());
    form.add({"12", "", "", std::nullopt}, view);
    form.add({"12", "", "", std::nullopt}, view);
    EXPECT_EQ(form.added.size(), 1U);
    EXPECT_EQ(form.addedLabels().at("12"), "Invoice ID 12");
    // An invoice the payment came with can't be removed, and its amount stays. Removing an added
    // one drops both its entry and its amount, so no stray amount is left behind for it.
    form.remove("11");
    EXPECT_EQ(form.applied.count("11"), 1U);
    form.remove("12");
    EXPECT_TRUE(form.added.empty());
    EXPECT_EQ(form.applied.count("12"), 0U);

    // Zero is how a loaded invoice is taken off the payment: its application stays in the input
    // with an amount of 0 and isn't left out.
    form.applied["11"] = "0";
    const auto input = form.input(view);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->applications, (std::vector<PaymentEditInput::Application>{{"11", Decimal()}}));
}

TEST(PaymentEditForm, TypedAmountsParseOrAskForTheAmount)
{
    const PaymentEditView view = payment();
    struct Row {
        const char* typed;
        std::vector<std::string> problems;
    };
    // The message about the total shows that "$1,234.50" was read, as 1234.50 against 100. "1,23"
    // has its comma in the wrong place and counts as no amount, just like an empty text.
    const std::vector<Row> rows{
        {"$1,234.50", {"The amounts applied add up to more than the payment."}},
        {"-5", {"An amount applied can't be negative."}},
        {".5", {}},
        {"1,23", {"INV-1: enter the amount applied (0 takes the payment off it)."}},
        {"", {"INV-1: enter the amount applied (0 takes the payment off it)."}},
    };
    for (const Row& row : rows) {
        PaymentEditForm form = PaymentEditForm::fromView(view);
        form.applied["11"] = row.typed;
        EXPECT_EQ(form.problems(view), row.problems) << row.typed;
    }

    // Added invoices have rules of their own. 6 is more than the 5 that INV-2 owes, and 0 is
    // refused for INV-3, although it is allowed for a loaded invoice. An unreadable amount gets a
    // different wording from that of a loaded one. The sum, 60 + 6 + 0, stays under 100, so no
    // message about the total joins in.
    PaymentEditForm form = PaymentEditForm::fromView(view);
    form.add({"12", "INV-2", "", dec("5")}, view);
    form.add({"13", "INV-3", "", std::nullopt}, view);
    form.add({"14", "INV-4", "", std::nullopt}, view);
    form.applied["12"] = "6";
    form.applied["13"] = "0";
    form.applied["14"] = "x";
    EXPECT_EQ(form.problems(view), (std::vector<std::string>{"INV-2 owes 5.00, less than the 6.00 applied to it.",
                                                             "INV-3: apply more than 0, or take the invoice off again.",
                                                             "INV-4: enter the amount to apply."}));
    EXPECT_FALSE(form.input(view));
}

TEST(PaymentEditForm, InputKeepsTheStoredDecimalAndTrimmedTextsAreNoChange)
{
    const PaymentEditView view = payment("60.00");
    PaymentEditForm form = PaymentEditForm::fromView(view);
    // Typed without decimal places, yet equal to the stored 60.00. The texts are compared, not the
    // values, since 60 and 60.00 would pass as equal numbers.
    form.applied["11"] = "60";
    form.notes = "  ";
    EXPECT_EQ(form.input(view)->applications[0].applied.toString(), view.applications[0].applied.toString());
    EXPECT_FALSE(form.hasChanges(view));
    // New notes are a change to save, but as no applied amount differs there is nothing to
    // confirm.
    form.notes = "Paid at the counter";
    EXPECT_TRUE(form.hasChanges(view));
    EXPECT_FALSE(view.appliedChanges(*form.input(view), form.addedLabels()));
}

TEST(PaymentEditView, ChangedAndAddedAmountsAskForConfirmation)
{
    PaymentEditView view = payment("50");
    PaymentEditForm form = PaymentEditForm::fromView(view);
    // Moves 10 from invoice 11 to a new one: 50 becomes 40 + 10, so both totals are 50. The
    // confirmation is still asked for, because it goes by the single amounts and not by their sum.
    form.applied["11"] = "40";
    form.add({"12", "INV-9", "", std::nullopt}, view);
    form.applied["12"] = "10";
    const auto confirmation = view.appliedChanges(*form.input(view), form.addedLabels());
    ASSERT_TRUE(confirmation);
    ASSERT_EQ(confirmation->changes.size(), 2U);
    EXPECT_EQ(confirmation->changes[0], (RecordAmountChange{"INV-1", dec("50"), dec("40"), std::nullopt, std::nullopt}));
    EXPECT_EQ(confirmation->changes[1].label, "INV-9 (added)");
    EXPECT_FALSE(confirmation->changes[1].old);
    EXPECT_EQ(confirmation->oldTotal, dec("50"));
    EXPECT_EQ(confirmation->newTotal, dec("50"));
    // Without the labels of the form the added invoice is named by its id, as the input itself
    // carries no invoice number.
    EXPECT_EQ(view.appliedChanges(*form.input(view), {})->changes[1].label, "Invoice ID 12 (added)");

    // The unused amount is worked out again from the new applications: 100 - (40 + 10) = 50.
    const PaymentEditView saved = view.applyingDemo(*form.input(view), form.addedLabels());
    ASSERT_EQ(saved.applications.size(), 2U);
    EXPECT_EQ(saved.applications[0].applied, dec("40"));
    EXPECT_EQ(saved.applications[1], (PaymentApplication{"12", "INV-9", dec("10")}));
    EXPECT_EQ(saved.unusedAmount, dec("50"));
}

TEST(PaymentInvoiceChoice, ChoicesKeepOpenInvoicesOfTheCustomerNewestFirst)
{
    const PaymentEditView view = payment();
    // Invoice 11 has the latest date but is on the payment already, so it isn't offered.
    std::vector<DocumentRecord> invoices{invoice("20", "INV-A", "2026-03-01"), invoice("21", "INV-C", "2026-03-05"),
                                         invoice("22", "INV-B", "2026-03-05"), invoice("11", "INV-1", "2026-03-09")};
    // Each of these fails on one point: customer, currency, status, a balance of zero, or being
    // named in the set passed to choices below. The last is the exception: an invoice without a
    // currency is still offered.
    auto other = invoice("30", "X", "2026-03-09");
    other.customerID = "6";
    auto euros = invoice("31", "X", "2026-03-09");
    euros.currency = "eur";
    auto paid = invoice("32", "X", "2026-03-09");
    paid.status = "paid";
    auto settled = invoice("33", "X", "2026-03-09", "0");
    auto unconfirmed = invoice("34", "X", "2026-03-09");
    auto noCurrency = invoice("35", "INV-0", "2026-01-01");
    noCurrency.currency.clear();
    invoices.insert(invoices.end(), {other, euros, paid, settled, unconfirmed, noCurrency});
    std::vector<std::string> ids;
    for (const auto& choice : PaymentInvoiceChoice::choices(view, invoices, {"34"})) ids.push_back(choice.invoiceID);
    // Latest date first: 21 and 22 of March 5, 20 of March 1, then 35 of January.
    EXPECT_EQ(ids, (std::vector<std::string>{"21", "22", "20", "35"}));

    // With no customer on the payment nothing can be matched, so no invoice is offered, not even
    // one that would fit otherwise.
    PaymentEditView anonymous = view;
    anonymous.customerID.clear();
    EXPECT_TRUE(PaymentInvoiceChoice::choices(anonymous, invoices, {}).empty());
}

}  // namespace PaymentEditTest
}  // namespace tarnel
