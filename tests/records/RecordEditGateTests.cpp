/*
 * Checks how sign-in refusals are remembered and which record kinds they block. refusalKey() picks
 * one of three slots in RecordEditSignIns, keep() stores the message there, and keptRefusal()
 * looks up what blocks a kind. The last test covers the errors for a sign-in that changes midway.
 */
#include "core/common/TarnelError.h"
#include "core/records/RecordEditError.h"
#include "core/records/RecordEditGate.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace RecordEditGateTest {

using K = PlanwrightRecordKind;

TEST(RecordEditGate, AQuoteRefusalBlocksEveryKindAMoneyRefusalOnlyTheMoneyKinds)
{
    RecordEditSignIns signIns;
    RecordEditGate::keep(signIns, RecordEditGate::refusalKey(K::invoice, false), "No invoices.");
    for (const K kind : allPlanwrightRecordKinds) {
        // Quotes and sales orders have their own slot, so a refused invoice leaves them open.
        const bool quoteGroup = kind == K::quote || kind == K::salesOrder;
        EXPECT_EQ(RecordEditGate::keptRefusal(kind, signIns),
                  quoteGroup ? std::nullopt : std::optional<std::string>("No invoices."));
    }
    // The invoice refusal is still kept, yet the quote refusal now wins for the money kinds too.
    RecordEditGate::keep(signIns, RecordEditGate::refusalKey(K::quote, false), "No quotes.");
    for (const K kind : allPlanwrightRecordKinds) EXPECT_EQ(RecordEditGate::keptRefusal(kind, signIns), "No quotes.");
}

TEST(RecordEditGate, AReceiptsRefusalIsKeptApartAndBlocksNothing)
{
    RecordEditSignIns signIns;
    // The true flag selects the receipt slot, which keptRefusal() doesn't consult. With false, a
    // sales return uses the money slot.
    RecordEditGate::keep(signIns, RecordEditGate::refusalKey(K::salesReturn, true), "No receipts.");
    EXPECT_EQ(signIns.receiptEditSignIn, "No receipts.");
    EXPECT_FALSE(signIns.moneyEditSignIn);
    for (const K kind : allPlanwrightRecordKinds) EXPECT_FALSE(RecordEditGate::keptRefusal(kind, signIns));
    EXPECT_EQ(RecordEditGate::refusalKey(K::salesReturn, false), RecordEditGate::Key::moneyEdit);
    EXPECT_EQ(RecordEditGate::refusalKey(K::salesOrder, false), RecordEditGate::Key::recordEdit);
}

TEST(RecordEditGate, ChangedErrorsNameTheKind)
{
    try {
        // A change during saving is an uncertain outcome, so the message asks for a reopen first.
        // During opening it is a plain TarnelError.
        std::rethrow_exception(RecordEditGate::changedError(K::quote, true));
    } catch (const RecordEditError& error) {
        EXPECT_EQ(error.errorCase(), RecordEditError::Case::uncertain);
        EXPECT_STREQ(error.what(), "The Planwright sign-in or Zoho organization changed while the quote was being "
                                   "saved. Reopen the quote to see what Zoho has before saving again.");
    }
    try {
        std::rethrow_exception(RecordEditGate::changedError(K::salesOrder, false));
    } catch (const TarnelError& error) {
        EXPECT_STREQ(error.what(), "The Planwright sign-in or Zoho organization changed while the sales order was "
                                   "being opened. Open it again.");
    }
    EXPECT_EQ(RecordEditGate::demoRefusal, "Demo records are edited on this computer only.");
}

}  // namespace RecordEditGateTest
}  // namespace tarnel
