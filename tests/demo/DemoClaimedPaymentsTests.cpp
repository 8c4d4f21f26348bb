#include "core/demo/DemoClaimedPayments.h"

#include "core/common/Format.h"
#include "core/demo/DocumentDemoData.h"
#include "core/common/TarnelError.h"
#include "core/documents/InvoicePayments.h"
#include "core/refunds/DemoRefunds.h"
#include "support/DemoFigures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace tarnel {
namespace {

Decimal money(const char* text) { return *Decimal::parse(text); }

// Each claim pays what the ones before it left owing; what it pays beyond stays unused on it.
TEST(DemoClaimedPayments, EachClaimPaysWhatIsLeftAndKeepsTheRestUnused)
{
    struct Case {
        const char* name;
        const char* owing;
        std::vector<DemoClaimedPayments::Claim> claims;
        // applied and unused of each claim kept, in order
        std::vector<std::pair<const char*, const char*>> payments;
    };
    const Case cases[] = {
        {"within what is owed", "347.00", {{"S1", money("100.00"), "USD"}}, {{"100.00", "0.00"}}},
        {"above what is owed", "347.00", {{"S1", money("425.00"), "USD"}}, {{"347.00", "78.00"}}},
        {"a second claim pays what the first left",
         "347.00",
         {{"S1", money("100.00"), "USD"}, {"S2", money("300.00"), "USD"}},
         {{"100.00", "0.00"}, {"247.00", "53.00"}}},
        {"nothing owed", "0.00", {{"S1", money("50.00"), "USD"}}, {{"0.00", "50.00"}}},
        {"a claim in another currency takes nothing off",
         "347.00",
         {{"S1", money("5000"), "JPY"}, {"S2", money("100.00"), "USD"}},
         {{"100.00", "0.00"}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const auto paid = DemoClaimedPayments::applied(money(each.owing), "USD", each.claims);
        ASSERT_EQ(paid.size(), each.payments.size());
        for (std::size_t at = 0; at < paid.size(); ++at) {
            EXPECT_EQ(Format::amountText(paid[at].applied), each.payments[at].first);
            EXPECT_EQ(Format::amountText(paid[at].unused), each.payments[at].second);
            EXPECT_EQ(paid[at].applied + paid[at].unused, paid[at].claim.amount);
        }
    }
}

// What a refund gave back beyond the invoice leaves the unused amounts, the newest claim's first, and
// can't be applied to another invoice as well.
TEST(DemoClaimedPayments, WhatARefundGaveBackLeavesTheUnusedAmounts)
{
    struct Case {
        const char* name;
        const char* given;
        std::vector<const char*> unused;
    };
    const Case cases[] = {
        {"nothing given back", "0.00", {"20.00", "53.00"}},
        {"part of the newest", "30.00", {"20.00", "23.00"}},
        {"the newest and part of the one before", "60.00", {"13.00", "0.00"}},
        {"more than was unused", "100.00", {"0.00", "0.00"}},
        {"a negative amount gives nothing", "-5.00", {"20.00", "53.00"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        auto paid = DemoClaimedPayments::applied(
            money("280.00"), "USD", {{"S1", money("300.00"), "USD"}, {"S2", money("53.00"), "USD"}});
        DemoClaimedPayments::giveBack(paid, money(each.given));
        ASSERT_EQ(paid.size(), 2U);
        EXPECT_EQ(Format::amountText(paid[0].unused), each.unused[0]);
        EXPECT_EQ(Format::amountText(paid[1].unused), each.unused[1]);
    }
}

// INV-003 owes $347.00; the $425.00 card sale claimed for it is listed as its payment beside PAY-003,
// and every demo figure still adds up.
TEST(DemoClaimedPayments, AClaimAboveTheBalanceIsTheInvoicesPaymentWithItsRestUnused)
{
    const Date now = Date::fromUnixSeconds(1'700'000'000);
    testing::DemoDirectories all;
    for (const DocumentKind kind : allDocumentKinds) all[kind] = DocumentDemoData::records(kind, now);
    DocumentRecord& invoice = all[DocumentKind::invoices][2];
    const auto paid = DemoClaimedPayments::applied(*invoice.balance, invoice.currency,
                                                   {{"DEMO-SQ-1", money("425.00"), "USD"}});
    invoice.balance = *invoice.balance - DemoClaimedPayments::appliedTotal(paid);
    const DocumentRecord payment = DemoClaimedPayments::record(paid.front(), 0, invoice, now);
    // PAY-003's application reads the invoice's balance as it is now, as Books reads it.
    for (DocumentApplication& application : *all[DocumentKind::paymentsReceived][2].applications)
        application.balance = invoice.balance;
    all[DocumentKind::paymentsReceived].push_back(payment);

    EXPECT_EQ(testing::demoFigureFaults(all), std::vector<std::string>{});
    EXPECT_EQ(payment.number, "DEMO-SQ-1");
    EXPECT_EQ(payment.total, money("425.00"));
    EXPECT_EQ(payment.balance, money("78.00"));
    EXPECT_EQ(invoice.balance, money("0.00"));
    EXPECT_EQ(DemoClaimedPayments::unused(paid), money("78.00"));
    const auto applied = InvoicePayments::applied(invoice, all[DocumentKind::paymentsReceived]);
    std::vector<std::string> numbers;
    for (const DocumentRecord& each : applied) numbers.push_back(each.number);
    EXPECT_EQ(numbers.size(), 2U);
    EXPECT_NE(std::ranges::find(numbers, "DEMO-SQ-1"), numbers.end());
    EXPECT_NE(std::ranges::find(numbers, "PAY-003"), numbers.end());
    // Another claim is another payment, never the same one again.
    EXPECT_NE(DemoClaimedPayments::record(paid.front(), 1, invoice, now).id, payment.id);
}

// The demo's one book, driven as its screens drive it: the demo invoices and payments as they now
// stand, the claims, the payment editor's saves and real demo refunds planned and started with
// what the book says each invoice's payments hold.
struct DemoDesk {
    Date now = Date::fromUnixSeconds(1'700'000'000);
    std::vector<DocumentRecord> invoices = DocumentDemoData::records(DocumentKind::invoices, now);
    std::vector<DocumentRecord> payments = DocumentDemoData::records(DocumentKind::paymentsReceived, now);
    std::map<std::string, std::vector<DemoClaimedPayments::Claim>> claims;
    std::map<std::string, std::map<std::string, Decimal>> claimEdits;
    DemoRefunds refunds;
    int drafts = 0;

    DocumentRecord& invoice(const std::string& number)
    {
        return *std::ranges::find(invoices, number, &DocumentRecord::number);
    }
    DemoClaimedPayments::Laid laid() const
    {
        DemoClaimedPayments::Book book{invoices, payments, claims, claimEdits, {}};
        for (const DocumentRecord& each : invoices)
            book.refunds[each.id] = refunds.refundedOf(each);
        return DemoClaimedPayments::lay(book, now);
    }
    // The invoice as the invoices list shows it.
    DocumentRecord shown(const std::string& number)
    {
        DocumentRecord record = invoice(number);
        record.balance = laid().balances.at(record.id);
        return record;
    }
    void claim(const std::string& number, const char* paymentID, const char* amount)
    {
        claims[invoice(number).id].push_back({paymentID, money(amount), "USD"});
    }
    RefundDraft everything(const std::string& number, const char* goodwill)
    {
        RefundDraft draft(invoice(number).id, "draft-" + std::to_string(++drafts));
        for (const DocumentLine& line : invoice(number).lines)
            draft.set(DemoRefunds::lineItemID(line.id), RefundDraft::Field::quantity, *line.quantity);
        draft.charges = money(goodwill);
        return draft;
    }
    RefundPlan plan(const std::string& number, const RefundDraft& draft)
    {
        const DocumentRecord record = shown(number);
        return refunds.plan(record, draft, std::nullopt, std::nullopt, laid().paid.at(record.id));
    }
    SquareRefund refund(const std::string& number, const RefundDraft& draft)
    {
        const DocumentRecord record = shown(number);
        return refunds.start(record, draft, plan(number, draft), now, laid().paid.at(record.id));
    }
    const DocumentRecord* payment(const char* number) const
    {
        static DemoClaimedPayments::Laid held;
        held = laid();
        const auto found = std::ranges::find(held.payments, std::string(number), &DocumentRecord::number);
        return found == held.payments.end() ? nullptr : &*found;
    }
};

// Every figure of an invoice against the others: the money its payments hold less what went back
// and what stays unused is what the goods it still sells cost less what is still due; a claim's
// payment never keeps more unused than it leaves unapplied; a refund can give back no more than
// the payments still hold, and what they hold unused is part of it.
void expectOneBook(DemoDesk& desk, const std::string& number)
{
    SCOPED_TRACE(number);
    const DemoClaimedPayments::Laid laid = desk.laid();
    const DocumentRecord invoice = desk.invoice(number);
    const DemoClaimedPayments::Paid paid = laid.paid.at(invoice.id);
    Decimal keptUnused;
    for (const DocumentRecord& payment : laid.payments) {
        if (payment.customerID != invoice.customerID) continue;
        keptUnused += payment.balance.value_or(Decimal());
        Decimal applied;
        for (const DocumentApplication& application : payment.applications.value_or(std::vector<DocumentApplication>()))
            applied += application.amount.value_or(Decimal());
        EXPECT_LE(applied + payment.balance.value_or(Decimal()), payment.total.value_or(Decimal())) << payment.number;
    }
    const Decimal taken = desk.refunds.takenOf(invoice.id);
    const Decimal kept = invoice.total.value_or(Decimal()) - desk.refunds.returnedOf(invoice);
    EXPECT_EQ(paid.received() - taken - keptUnused, kept - laid.balances.at(invoice.id));
    const RefundPlan nothing = desk.refunds.plan(desk.shown(number), RefundDraft(invoice.id, "look"), std::nullopt,
                                                 std::nullopt, paid);
    EXPECT_EQ(nothing.refundable(), paid.received() - taken);
    EXPECT_LE(keptUnused, nothing.refundable());
}

std::vector<std::string> listedOn(DemoDesk& desk, const std::string& number)
{
    std::vector<DocumentRecord> all = desk.payments;
    for (const DocumentRecord& payment : desk.laid().payments) all.push_back(payment);
    std::vector<std::string> numbers;
    for (const DocumentRecord& payment : InvoicePayments::applied(desk.shown(number), all)) numbers.push_back(payment.number);
    std::ranges::sort(numbers);
    return numbers;
}

// INV-003 ($597.00: PAY-003 applies $250.00, $347.00 owed) with the $425.00 sale claimed: it owes
// nothing and the claim keeps $78.00 unused; a refund of everything gives back all the customer
// paid, $675.00, and leaves nothing unused; taking the claim off the returned invoice in the payment
// editor owes nothing either, and frees nothing that went back.
TEST(DemoBook, AClaimAndARefundOfEverythingLeaveNothingOwedOrUnused)
{
    DemoDesk desk;
    desk.claim("INV-003", "DEMO-SQ-1", "425.00");
    EXPECT_EQ(desk.shown("INV-003").balance, money("0.00"));
    ASSERT_NE(desk.payment("DEMO-SQ-1"), nullptr);
    EXPECT_EQ(desk.payment("DEMO-SQ-1")->balance, money("78.00"));
    expectOneBook(desk, "INV-003");

    const SquareRefund back = desk.refund("INV-003", desk.everything("INV-003", "0"));
    EXPECT_EQ(back.amount, money("675.00"));
    EXPECT_EQ(desk.payment("DEMO-SQ-1")->balance, money("0.00"));
    EXPECT_EQ(desk.shown("INV-003").balance, money("0.00"));
    expectOneBook(desk, "INV-003");

    // Taken off INV-003 in the payment editor, the claim is no longer listed on it, as PAY-003 would not be.
    desk.claimEdits[desk.payment("DEMO-SQ-1")->id] = {{desk.invoice("INV-003").id, Decimal()}};
    EXPECT_EQ(desk.shown("INV-003").balance, money("0.00"));
    EXPECT_EQ(desk.payment("DEMO-SQ-1")->balance, money("0.00"));
    EXPECT_EQ(listedOn(desk, "INV-003"), (std::vector<std::string>{"PAY-003"}));
    expectOneBook(desk, "INV-003");
}

// A sale claimed after a refund of everything pays nothing of INV-003, which owes nothing: all of it
// is unused on its own payment, and the refund's money stays taken from the claim before it, whether
// or not that one was taken off INV-003 in the payment editor first.
TEST(DemoBook, AClaimAfterARefundOfEverythingKeepsAllOfItUnused)
{
    struct Case {
        const char* name;
        bool zeroedFirst;
        const char* firstApplied;
        const char* secondApplied;
        const char* secondUnused;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"as claimed", false, "347.00", "0.00", "100.00", {"DEMO-SQ-1", "DEMO-SQ-2", "PAY-003"}},
        {"the first claim taken off first", true, "0.00", "0.00", "100.00", {"DEMO-SQ-2", "PAY-003"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        DemoDesk desk;
        const std::string invoiceID = desk.invoice("INV-003").id;
        desk.claim("INV-003", "DEMO-SQ-1", "425.00");
        const SquareRefund back = desk.refund("INV-003", desk.everything("INV-003", "0"));
        EXPECT_EQ(back.amount, money("675.00"));
        EXPECT_EQ(desk.refunds.claimsBefore.at(back.id), std::vector<std::string>{"DEMO-SQ-1"});
        if (each.zeroedFirst) desk.claimEdits[desk.payment("DEMO-SQ-1")->id] = {{invoiceID, Decimal()}};
        EXPECT_EQ(desk.payment("DEMO-SQ-1")->balance, money("0.00"));
        desk.claim("INV-003", "DEMO-SQ-2", "100.00");

        EXPECT_EQ(desk.shown("INV-003").balance, money("0.00"));
        const auto appliedOf = [&](const char* number) {
            Decimal sum;
            for (const DocumentApplication& application : desk.payment(number)->applications.value_or(
                     std::vector<DocumentApplication>()))
                sum += application.amount.value_or(Decimal());
            return sum;
        };
        ASSERT_NE(desk.payment("DEMO-SQ-2"), nullptr);
        EXPECT_EQ(appliedOf("DEMO-SQ-1"), money(each.firstApplied));
        EXPECT_EQ(desk.payment("DEMO-SQ-1")->balance, money("0.00"));
        EXPECT_EQ(appliedOf("DEMO-SQ-2"), money(each.secondApplied));
        EXPECT_EQ(desk.payment("DEMO-SQ-2")->balance, money(each.secondUnused));
        EXPECT_EQ(listedOn(desk, "INV-003"), each.listed);
        expectOneBook(desk, "INV-003");
        // The refund editor gives back what the new claim holds, and nothing more.
        const RefundPlan more = desk.refunds.plan(desk.shown("INV-003"), RefundDraft(invoiceID, "more"), std::nullopt,
                                                  std::nullopt, desk.laid().paid.at(invoiceID));
        EXPECT_EQ(more.refundable(), money("100.00"));
    }
}

// The claim is laid over the invoice as it now stands, its own payments and refunds, in every order.
TEST(DemoBook, AClaimIsLaidOverTheInvoiceAsItNowStands)
{
    struct Case {
        const char* name;
        const char* number;
        const char* total;  // "" as loaded
        bool refundedFirst;
        const char* balance;
        const char* unused;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        // INV-002 raised to $945.00 owes $567.00: the $425.00 claim leaves $142.00 and nothing unused.
        {"an edited invoice", "INV-002", "945.00", false, "142.00", "0.00", {"DEMO-SQ-1", "PAY-002"}},
        {"as loaded", "INV-002", "", false, "0.00", "47.00", {"DEMO-SQ-1", "PAY-002"}},
        // Refunded whole first, INV-003 owes nothing: the claim is its payment, all of it unused.
        {"a refunded invoice", "INV-003", "", true, "0.00", "425.00", {"DEMO-SQ-1", "PAY-003"}},
        // INV-001 paid in full: the claim is listed on it, all of it unused.
        {"a paid invoice", "INV-001", "567.00", false, "0.00", "425.00", {"DEMO-SQ-1", "PAY-001"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        DemoDesk desk;
        if (*each.total) desk.invoice(each.number).total = money(each.total);
        if (each.refundedFirst) desk.refund(each.number, desk.everything(each.number, "0"));
        desk.claim(each.number, "DEMO-SQ-1", "425.00");
        EXPECT_EQ(desk.shown(each.number).balance, money(each.balance));
        ASSERT_NE(desk.payment("DEMO-SQ-1"), nullptr);
        EXPECT_EQ(desk.payment("DEMO-SQ-1")->balance, money(each.unused));
        EXPECT_EQ(desk.laid().paid.at(desk.invoice(each.number).id).unused, money(each.unused));
        EXPECT_EQ(listedOn(desk, each.number), each.listed);
        expectOneBook(desk, each.number);
    }
}

// DEMO-SQ-1 claimed for INV-003 and moved in the payment editor to INV-004, another invoice of the
// same customer ($597.00, nothing paid): the claim's one record pays each invoice what it applies
// there, and each is listed where it pays.
TEST(DemoBook, AClaimsPaymentMovedToAnotherInvoiceIsFollowedByBoth)
{
    struct Case {
        const char* name;
        const char* onINV003;
        const char* onINV004;
        const char* owedINV003;
        const char* owedINV004;
        const char* unused;
        std::vector<std::string> listedINV003;
        std::vector<std::string> listedINV004;
    };
    const Case cases[] = {
        {"moved whole", "0", "425.00", "347.00", "172.00", "0.00", {"PAY-003"}, {"DEMO-SQ-1"}},
        {"split between them", "100.00", "300.00", "247.00", "297.00", "25.00", {"DEMO-SQ-1", "PAY-003"},
         {"DEMO-SQ-1"}},
        {"more than the claim asked of it", "347.00", "425.00", "0.00", "519.00", "0.00", {"DEMO-SQ-1", "PAY-003"},
         {"DEMO-SQ-1"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        DemoDesk desk;
        DocumentRecord other = desk.invoice("INV-003");
        other.id = "504";
        other.number = "INV-004";
        other.balance = other.total;
        desk.invoices.push_back(other);
        desk.claim("INV-003", "DEMO-SQ-1", "425.00");
        ASSERT_NE(desk.payment("DEMO-SQ-1"), nullptr);
        desk.claimEdits[desk.payment("DEMO-SQ-1")->id] = {{desk.invoice("INV-003").id, money(each.onINV003)},
                                                          {"504", money(each.onINV004)}};
        EXPECT_EQ(desk.shown("INV-003").balance, money(each.owedINV003));
        EXPECT_EQ(desk.shown("INV-004").balance, money(each.owedINV004));
        const DocumentRecord* payment = desk.payment("DEMO-SQ-1");
        ASSERT_NE(payment, nullptr);
        EXPECT_EQ(payment->balance, money(each.unused));
        EXPECT_EQ(listedOn(desk, "INV-003"), each.listedINV003);
        EXPECT_EQ(listedOn(desk, "INV-004"), each.listedINV004);
        // What the record applies to each is what each invoice counts as paid by it.
        Decimal applied;
        for (const DocumentApplication& application : payment->applications.value_or(std::vector<DocumentApplication>()))
            applied += application.amount.value_or(Decimal());
        EXPECT_EQ(applied + *payment->balance, money("425.00"));
        EXPECT_EQ(desk.laid().paid.at("504").applied, money("597.00") - money(each.owedINV004));
    }
}

// Goodwill beside a refund of everything comes on top of all the customer paid: $675.00 goes back
// and the goodwill can't, as goodwill beyond what the payments hold never can.
TEST(DemoBook, GoodwillBesideARefundOfEverythingIsNeverPaidOutOfTheUnusedAmount)
{
    struct Case {
        const char* goodwill;
        const char* refund;
        std::optional<std::string> problem;
    };
    const Case cases[] = {
        {"0", "675.00", std::nullopt},
        {"1.00", "676.00",
         "The sale's payments don't cover this refund. $1.00 of it can't go back. Choose fewer units or a smaller "
         "shipping or goodwill amount."},
        {"78.00", "753.00",
         "The sale's payments don't cover this refund. $78.00 of it can't go back. Choose fewer units or a smaller "
         "shipping or goodwill amount."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.goodwill);
        DemoDesk desk;
        desk.claim("INV-003", "DEMO-SQ-1", "425.00");
        const RefundDraft draft = desk.everything("INV-003", each.goodwill);
        const RefundPlan plan = desk.plan("INV-003", draft);
        EXPECT_EQ(plan.refund, money(each.refund));
        EXPECT_EQ(plan.back(), money("675.00"));
        EXPECT_EQ(plan.coverProblem(), each.problem);
        if (each.problem) {
            EXPECT_THROW(desk.refund("INV-003", draft), TarnelError);
        }
    }
}

}  // namespace
}  // namespace tarnel
