/*
 * Checks that the demo documents agree with each other on what is paid and owed. A helper builds
 * the records of each document kind at one fixed time, and demoFigureFaults compares them and
 * returns one text for each disagreement, so an empty list means the figures add up. One test
 * expects no faults, and the other spoils a balance to prove that the checker notices.
 */
#include "core/demo/DocumentDemoData.h"

#include "support/DemoFigures.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

testing::DemoDirectories everyDemoDirectory()
{
    testing::DemoDirectories all;
    for (const DocumentKind kind : allDocumentKinds)
        all[kind] = DocumentDemoData::records(kind, Date::fromUnixSeconds(1'700'000'000));
    return all;
}

// INV-003 once showed half its total due while PAY-003 applies 250.00 of 597.00 to it.
TEST(DocumentDemoData, EveryBalanceIsTheTotalLessWhatIsAppliedToIt)
{
    const testing::DemoDirectories all = everyDemoDirectory();
    for (const auto& [kind, records] : all) EXPECT_EQ(records.size(), std::size_t{3}) << rawValue(kind);
    EXPECT_EQ(testing::demoFigureFaults(all), std::vector<std::string>{});

    const auto& invoices = all.at(DocumentKind::invoices);
    const auto& payments = all.at(DocumentKind::paymentsReceived);
    EXPECT_EQ(invoices[2].balance, Decimal::parse("347.00"));
    EXPECT_EQ(invoices[0].balance, Decimal::parse("567.00"));
    EXPECT_EQ(payments[2].total, Decimal::parse("298.50"));
    // What the payment has left after its application: 298.50 - 250.00 = 48.50.
    EXPECT_EQ(payments[2].balance, Decimal::parse("48.50"));
    // The application carries its own figure for the invoice's balance, which has to match the
    // 347.00 on the invoice itself.
    EXPECT_EQ(payments[2].applications->front().balance, Decimal::parse("347.00"));
    EXPECT_EQ(all.at(DocumentKind::retainerInvoices)[2].total, Decimal::parse("298.50"));
    EXPECT_EQ(all.at(DocumentKind::creditNotes)[0].balance, Decimal::parse("1134.00"));
}

// The checker itself catches the fault the seed once had.
TEST(DocumentDemoData, ABalanceGivenByHandIsCaught)
{
    testing::DemoDirectories all = everyDemoDirectory();
    // One changed balance breaks two rules: the payment's application still says 347.00, and
    // 597.00 - 250.00 no longer gives the balance shown.
    all[DocumentKind::invoices][2].balance = Decimal::parse("298.50");
    EXPECT_EQ(testing::demoFigureFaults(all),
              (std::vector<std::string>{"PAY-003: says INV-003 owes 347.00, which owes 298.50",
                                        "INV-003: totals 597.00 with 250.00 applied, yet shows 298.50"}));
}

}  // namespace
}  // namespace tarnel
