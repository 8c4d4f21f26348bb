#include "core/demo/DemoClaimedPayments.h"

#include "core/common/Format.h"
#include "core/demo/DocumentDemoData.h"
#include "core/documents/InvoicePayments.h"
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

// The demo's invoices as their claims and refunds leave them: INV-003 ($597.00, $347.00 owing) with
// the $425.00 sale claimed, before any refund, after a refund of everything ($675.00 back) and after
// a return that settled $100.00 of its balance first.
TEST(DemoClaimedPayments, TheInvoicesAreLaidAsTheirClaimsAndRefundsLeaveThem)
{
    const Date now = Date::fromUnixSeconds(1'700'000'000);
    const std::vector<DocumentRecord> invoices = DocumentDemoData::records(DocumentKind::invoices, now);
    const std::string id = invoices[2].id;
    const std::map<std::string, std::vector<DemoClaimedPayments::Claim>> claims{
        {id, {{"DEMO-SQ-1", money("425.00"), "USD"}}}};
    struct Case {
        const char* name;
        const char* settledByRefunds;
        const char* taken;
        const char* settled;
        const char* unused;
        const char* paymentUnused;
    };
    const Case cases[] = {
        {"claimed", "0", "0", "347.00", "78.00", "78.00"},
        {"everything refunded", "0", "675.00", "347.00", "78.00", "0.00"},
        {"a return settled part first", "100.00", "100.00", "347.00", "178.00", "178.00"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        std::map<std::string, Decimal> settled;
        if (money(each.settledByRefunds) != Decimal()) settled[id] = money(each.settledByRefunds);
        const DemoClaimedPayments::Laid laid = DemoClaimedPayments::lay(
            invoices, settled, claims, [&](const std::string& of) { return of == id ? money(each.taken) : Decimal(); },
            now);
        EXPECT_EQ(laid.settled.at(id), money(each.settled));
        EXPECT_EQ(laid.unused.at(id), money(each.unused));
        ASSERT_EQ(laid.payments.size(), 1U);
        EXPECT_EQ(laid.payments.front().number, "DEMO-SQ-1");
        EXPECT_EQ(laid.payments.front().balance, money(each.paymentUnused));
        // Only the invoice with a claim is given anything.
        EXPECT_EQ(laid.unused.size(), 1U);
    }
}

}  // namespace
}  // namespace tarnel
