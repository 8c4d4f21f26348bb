/*
 * Pins the demo's sales, review queue and health to exact values, so a change to any fixture shows
 * up here. The review test also passes the demo's page and items through SquareSales and
 * SquareText, which ties the fixtures to the rules and wording those apply.
 */
#include "core/square/SquareDemo.h"
#include "core/square/SquareSales.h"
#include "core/square/SquareText.h"

#include <gtest/gtest.h>

namespace tarnel::testing {
namespace {

TEST(SquareDemo, SalesAreFixedWithTheirFees)
{
    const auto sales = SquareDemo::sales();
    ASSERT_EQ(sales.size(), 3U);
    // A second call must give equal sales, so nothing in them may come from the clock or a random
    // source.
    EXPECT_EQ(sales, SquareDemo::sales());
    EXPECT_EQ(sales[0].paymentID, "DEMO-SQ-1");
    EXPECT_EQ(sales[0].fee, 1233);
    EXPECT_EQ(sales[0].paidAt, 1796225400000);
    EXPECT_EQ(sales[1].fee, 0);
    EXPECT_EQ(sales[1].paidAt, 1796229300000);
    EXPECT_EQ(sales[2].fee, 550);
    EXPECT_EQ(sales[2].receipt, "D3M2");
    for (const SquareSale& sale : sales) {
        ASSERT_EQ(sale.tenders.size(), 1U);
        // The single tender repeats its sale's own payment ID, amount, fee and source type, so
        // changing one side alone fails here.
        EXPECT_EQ(sale.tenders[0], (SquareTender{sale.paymentID, sale.amount, sale.fee, sale.sourceType, false}));
        EXPECT_EQ(sale.state, "unclaimed");
        EXPECT_EQ(sale.businessDate, "2026-12-02");
    }
}

TEST(SquareDemo, ReviewQueueAsTheDemoShowsIt)
{
    const SquareReviewPage page = SquareDemo::review();
    ASSERT_EQ(page.items.size(), 3U);
    EXPECT_TRUE(page.canResolve && page.canRecover);
    const SquareReviewItem& stopped = page.items[0];
    EXPECT_EQ(stopped.message, "Former staff\u2019s claim of this sale for invoice INV-DEMO stopped part way.");
    // Although the page grants both rights, the stopped claim allows the recovery actions and
    // refuses the others.
    for (const SquareReviewAction action : allSquareReviewActions)
        EXPECT_EQ(SquareSales::allowed(page, stopped, action), isRecovery(action));
    const auto* payment = stopped.subject.as<SquareReviewSubject::Payment>();
    ASSERT_NE(payment, nullptr);
    EXPECT_EQ(payment->claim->target, (SquareClaimTarget{SquareClaimKind::invoice, "1", "INV-DEMO"}));
    EXPECT_EQ(SquareText::subject(stopped), "Sale D3M9 · $250.00");
    EXPECT_EQ(SquareText::subject(page.items[1]), "Payout 2026-12-03 · -$50.00");
    EXPECT_EQ(page.items[2].subjectID, "00000000-0000-4000-8000-0000000000c1");
    EXPECT_EQ(page.items[2].createdAt, 1796241720000);
    EXPECT_EQ(page.items[2].actions, std::vector<SquareReviewAction>{SquareReviewAction::resolve});
}

TEST(SquareDemo, HealthFollowsTheOpenItems)
{
    const Date now = Date::fromUnixSeconds(1796241800.75);
    const SquareHealth open = SquareDemo::health(3, now);
    EXPECT_EQ(open.level, SquareHealthLevel::amber);
    EXPECT_EQ(open.oldestReview, 1796241600000);
    // The .75 of a second in now is dropped: 1796241800.75 s becomes 1796241800000 ms.
    EXPECT_EQ(open.checkedAt, 1796241800000);
    const SquareHealth none = SquareDemo::health(0, now);
    EXPECT_EQ(none.level, SquareHealthLevel::green);
    EXPECT_EQ(none.oldestReview, std::nullopt);
    EXPECT_EQ(none.zohoBudget, 2000);
    SquareHealth later = SquareDemo::health(0, now.advanced(60));
    // Only these three stamps may follow the clock; once they are levelled, a reading 60 seconds
    // later must equal the first.
    later.checkedAt = later.lastOkAt = later.lastSweepAt = none.checkedAt;
    EXPECT_EQ(later, none);
}

}  // namespace
}  // namespace tarnel::testing
