/*
 * Runs refunds and exchanges through DemoRefunds, which keeps its own list of refunds in place of
 * a server. plan() prices a draft against the invoice and the refunds already started, start()
 * checks draft and plan and adds the refund, and check() moves it one step further until it is
 * completed. Because plan() depends on what was started before, plans are made again after each
 * start. The same object remembers what exchanges still owe and how much of an invoice's balance
 * its returns settled, and save() and load() carry all of it over a restart.
 */
#include "refunds/RefundFixtures.h"
#include "support/CommandOutput.h"
#include "support/PlanwrightClientFixture.h"
#include "support/TemporaryFolder.h"

#include "core/common/Format.h"
#include "core/common/TarnelError.h"
#include "core/documents/DocumentRecord.h"
#include "core/refunds/DemoRefunds.h"
#include "support/NeededTools.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

using Field = RefundDraft::Field;
using State = SquareRefund::State;

// Counted from the start of 2001 in UTC, this is 2026-05-09T06:13:20Z, the time the later tests
// expect in createdAt.
const Date now = Date::fromReferenceSeconds(800000000);

// The rate is fixed at 10 and the total is passed separately, so the two agree only when the
// caller makes them.
DocumentLine line(const std::string& id, const char* quantity, const char* total, const std::string& name = "Base")
{
    DocumentLine made;
    made.id = id;
    made.name = name;
    made.quantity = dec(quantity);
    made.rate = dec("10");
    made.total = dec(total);
    return made;
}

// Invoice I1 of 100.00 with three lines of 30 each, three units on each.
DocumentRecord invoice()
{
    // The line totals add up to 90, not 100, so a plan has to share the invoice total over the
    // lines and can't just take their totals. The ids have a position before the colon, while
    // drafts use the part after it. No balance is set, which plan() treats as paid in full.
    DocumentRecord record;
    record.id = "I1";
    record.kind = DocumentKind::invoices;
    record.number = "INV-1";
    record.customer = "Ada";
    record.total = dec("100.00");
    record.lines = {line("1:L1", "3", "30"), line("2:L2", "3", "30"), line("3:L3", "3", "30")};
    return record;
}

// Quantities are set by line id without a look at the invoice, so a draft can name a line that
// isn't there. An empty list makes a draft that chooses nothing.
RefundDraft draftOf(const std::string& requestID, std::initializer_list<std::pair<const char*, const char*>> quantities)
{
    RefundDraft draft("I1", requestID);
    for (const auto& [id, quantity] : quantities) draft.set(id, Field::quantity, dec(quantity));
    return draft;
}

// Gives the message of a TarnelError, or "returned" when the call went through, so a missing
// refusal shows up as a readable mismatch. Other exceptions pass on and fail the test.
std::string failure(const std::function<void()>& call)
{
    try {
        call();
    } catch (const TarnelError& error) {
        return error.what();
    }
    return "returned";
}

TEST(DemoRefundsPlan, SharesTheInvoiceTotalToTheCent)
{
    const DemoRefunds demo;
    const RefundPlan plan = demo.plan(invoice(), draftOf("r", {{"L1", "3"}, {"L2", "3"}, {"L3", "3"}}), std::nullopt);
    ASSERT_EQ(plan.lines.size(), 3U);
    // Each line is a third of 90, so each gets 33.333 of the 100.00. Three times 33.33 leaves one
    // cent over, and the first line takes it so that the amounts add up exactly.
    EXPECT_EQ(plan.lines[0].amount, dec("33.34"));
    EXPECT_EQ(plan.lines[1].amount, dec("33.33"));
    EXPECT_EQ(plan.lines[2].amount, dec("33.33"));
    EXPECT_EQ(plan.credit, dec("100.00"));
    EXPECT_EQ(plan.refund, dec("100.00"));
    EXPECT_EQ(plan.mode, SquareRefund::Mode::paidReturn);
    EXPECT_EQ(plan.tenders, (std::vector<RefundPlan::Tender>{{"DEMO-CARD-PAYMENT", SquareRefund::TenderKind::card,
                                                              100, 100, true, 100}}));
    EXPECT_EQ(plan.currency, "USD");
    // One note is there on every plan in these tests; a second one appears when a return settles a
    // balance.
    EXPECT_EQ(plan.notes.size(), 1U);

    // With line totals of 0 there is nothing to weigh the lines by, so they share equally. Five
    // cents over four lines is one cent each, and the first line takes the spare one. Quantities
    // play no part: the last line has one unit and gets as much as lines with three.
    DocumentRecord zeros = invoice();
    zeros.total = dec("0.05");
    for (DocumentLine& each : zeros.lines) each.total = 0;
    zeros.lines.push_back(line("L4", "1", "0"));
    const RefundPlan cents = demo.plan(zeros, draftOf("r", {}), std::nullopt);
    EXPECT_EQ(cents.lines[0].amount, dec("0.02"));
    EXPECT_EQ(cents.lines[1].amount, dec("0.01"));
    EXPECT_EQ(cents.lines[3].amount, dec("0.01"));
    EXPECT_EQ(cents.lines[3].lineItemID, "L4");

    // Only the part up to the first colon goes, so later colons stay in the id; an id without a
    // colon is kept whole.
    EXPECT_EQ(DemoRefunds::lineItemID("1:L1:x"), "L1:x");
    EXPECT_EQ(DemoRefunds::lineItemID("L1"), "L1");
    // One of eight units of 1.00 is 0.125, and the half cent rounds away from zero whichever sign
    // it has.
    EXPECT_EQ(DemoRefunds::credited(dec("1.00"), 1, 8), dec("0.13"));
    EXPECT_EQ(DemoRefunds::credited(dec("-1.00"), 1, 8), dec("-0.13"));
}

TEST(DemoRefundsPlan, CountsWhatEarlierRefundsTook)
{
    DemoRefunds demo;
    // One unit of L1 credits 33.34 / 3, rounded to 11.11. The two checks that follow bring the
    // refund to completed.
    demo.start(invoice(), draftOf("r-1", {{"L1", "1"}}), demo.plan(invoice(), draftOf("r-1", {{"L1", "1"}}), std::nullopt), now);
    demo.check("r-1", now);
    demo.check("r-1", now);
    const RefundPlan plan = demo.plan(invoice(), draftOf("r-2", {{"L1", "1"}}), std::nullopt);
    EXPECT_EQ(plan.lines[0].quantity, 2);
    EXPECT_EQ(plan.lines[0].handedOver, Decimal(2));
    // What is left of the line is 33.34 - 11.11 = 22.23 for two units. One of them is half of
    // that, 11.115, and rounds to 11.12. Working from the remainder instead of the unit price
    // keeps the parts adding up to the line's share.
    EXPECT_EQ(plan.lines[0].amount, dec("22.23"));
    EXPECT_EQ(plan.credit, dec("11.12"));
    EXPECT_EQ(plan.tenders[0].refundable, dec("88.89"));
}

// The demo card once offered the invoice's whole total back on an invoice half paid; then a refund
// of everything had no way on: "$50.00 of it can't go back" and Start off, with nothing to change.
TEST(DemoRefundsPlan, TheCardGivesBackWhatWasPaidAndTheRestSettlesTheBalance)
{
    // credit is the value of the return with its goodwill, refund is what should be paid back, and
    // settles is the part that goes against the balance due instead.
    struct Case {
        const char* name;
        const char* balance;
        std::initializer_list<std::pair<const char*, const char*>> quantities;
        const char* charges;
        const char* credit;
        const char* refund;
        const char* settles;  // "" for no note
        bool covered;
        // What the payments paid beyond the invoice (a claim above its balance).
        const char* unused = "0";
        // What of the refund can't go back, when it isn't covered.
        const char* missing = "10.00";
    };
    // For two lines on the half-paid invoice, the credit is 33.34 + 33.33 = 66.67. Only 50.00 was
    // paid, so that much goes back and 16.67 settles the balance.
    const Case cases[] = {
        {"everything, half paid", "50.00", {{"L1", "3"}, {"L2", "3"}, {"L3", "3"}}, "0", "100.00", "50.00", "50.00", true},
        {"a line, half paid", "50.00", {{"L1", "3"}}, "0", "33.34", "33.34", "", true},
        {"two lines, half paid", "50.00", {{"L1", "3"}, {"L2", "3"}}, "0", "66.67", "50.00", "16.67", true},
        {"everything, unpaid", "100.00", {{"L1", "3"}, {"L2", "3"}, {"L3", "3"}}, "0", "100.00", "0", "100.00", true},
        {"everything, paid in full", "0", {{"L1", "3"}, {"L2", "3"}, {"L3", "3"}}, "0", "100.00", "100.00", "", true},
        // Goodwill beyond what was paid and what is due can't go anywhere: said, and Start refuses it.
        {"everything and goodwill, paid in full", "0", {{"L1", "3"}, {"L2", "3"}, {"L3", "3"}}, "10", "110.00",
         "110.00", "", false},
        {"everything and goodwill, half paid", "50.00", {{"L1", "3"}, {"L2", "3"}, {"L3", "3"}}, "10", "110.00",
         "60.00", "50.00", false},
        // What was paid over goes back with everything, and may go back beside less as goodwill.
        {"everything, paid 20.00 over", "0", {{"L1", "3"}, {"L2", "3"}, {"L3", "3"}}, "0", "100.00", "120.00", "", true,
         "20.00"},
        {"a line, paid 20.00 over", "0", {{"L1", "3"}}, "0", "33.34", "33.34", "", true, "20.00"},
        {"a line and what was paid over as goodwill", "0", {{"L1", "3"}}, "20", "53.34", "53.34", "", true, "20.00"},
        // Goodwill comes on top of all that was paid, never out of what was paid over: all of it goes back
        // and the goodwill can't.
        {"everything and goodwill beyond what was paid over", "0", {{"L1", "3"}, {"L2", "3"}, {"L3", "3"}}, "30",
         "130.00", "150.00", "", false, "20.00", "30.00"},
        {"everything and less goodwill than was paid over", "0", {{"L1", "3"}, {"L2", "3"}, {"L3", "3"}}, "1",
         "101.00", "121.00", "", false, "20.00", "1.00"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        DemoRefunds demo;
        DocumentRecord record = invoice();
        record.balance = dec(each.balance);
        RefundDraft draft = draftOf("ab-cd-ef", each.quantities);
        draft.charges = dec(each.charges);
        const Decimal unused = dec(each.unused);
        // The first part is what was paid toward the invoice, its total less the balance, and the
        // second is what was paid beyond it. start() is given the same value as plan(), so both
        // work from the same payments.
        const DemoRefunds::Paid paid{dec("100.00") - dec(each.balance), unused};
        const RefundPlan plan = demo.plan(record, draft, std::nullopt, std::nullopt, paid);
        EXPECT_EQ(plan.credit, dec(each.credit));
        EXPECT_EQ(plan.refund, dec(each.refund));
        const std::string settles = each.settles;
        if (settles.empty()) {
            EXPECT_EQ(plan.notes.size(), 1U);
        } else {
            ASSERT_EQ(plan.notes.size(), 2U);
            // The smaller of the two is needed for goodwill on a half-paid invoice: the refund
            // asks for 60.00, but the note speaks of the 50.00 that was paid.
            const Decimal goesBack = std::min(dec(each.refund), dec("100.00") - dec(each.balance));
            EXPECT_EQ(plan.notes[0], Format::price(dec(each.settles), "USD", 2) + " of the return settles INV-1's balance due; "
                                     "only what was paid, " + Format::price(goesBack, "USD", 2) + ", goes back.");
        }
        if (!each.covered) {
            EXPECT_EQ(plan.coverProblem(),
                      std::optional<std::string>("The sale's payments don't cover this refund. $" +
                                                 std::string(each.missing) +
                                                 " of it can't go back. Choose fewer units or a smaller shipping or "
                                                 "goodwill amount."));
            // What can go back is all that was paid.
            EXPECT_EQ(plan.back(), paid.received());
            // start() holds to the same limit as coverProblem() but with the short message, so an
            // uncovered plan can't get through by skipping the earlier check.
            EXPECT_EQ(failure([&] { demo.start(record, draft, plan, now); }),
                      "The sale's payments don't cover this refund.");
            continue;
        }
        EXPECT_EQ(plan.coverProblem(), std::nullopt);
        EXPECT_EQ(plan.back(), dec(each.refund));
        const SquareRefund started = demo.start(record, draft, plan, now, paid);
        EXPECT_EQ(started.amount, dec(each.refund));
        EXPECT_EQ(started.credit, dec(each.credit));
        // What this return settled is neither paid back nor settled again.
        const RefundPlan rest = demo.plan(record, draftOf("r-2", {}), std::nullopt, std::nullopt, paid);
        // For one line on the half-paid invoice this is 100.00 + 0 - 50.00 - 33.34 = 16.66.
        EXPECT_EQ(rest.tenders[0].refundable, dec("100.00") + unused - dec(each.balance) - dec(each.refund));
    }

    DemoRefunds demo;
    // No payments are passed from here on, so what was paid is worked out from the record: 100.00
    // less the balance of 50.00.
    DocumentRecord halfPaid = invoice();
    halfPaid.balance = dec("50.00");
    const RefundDraft everything = draftOf("r-1", {{"L1", "3"}, {"L2", "3"}, {"L3", "3"}});
    const RefundPlan all = demo.plan(halfPaid, everything, std::nullopt);
    EXPECT_EQ(all.tenders, (std::vector<RefundPlan::Tender>{{"DEMO-CARD-PAYMENT", SquareRefund::TenderKind::card,
                                                             50, 50, true, 50}}));

    const RefundDraft one = draftOf("r-2", {{"L1", "3"}});
    demo.start(halfPaid, one, demo.plan(halfPaid, one, std::nullopt), now);
    // The refund of L1 has only been started, not completed, and its 33.34 already comes off the
    // 50.00.
    EXPECT_EQ(demo.plan(halfPaid, draftOf("r-3", {}), std::nullopt).tenders[0].refundable, dec("16.66"));
    // The rest of the return: what is left of the card goes back, the rest settles the whole balance.
    const RefundPlan rest = demo.plan(halfPaid, draftOf("r-3", {{"L2", "3"}, {"L3", "3"}}), std::nullopt);
    // L2 and L3 are worth 33.33 each. The card has 16.66 left for them, and the other 50.00 is
    // exactly the balance.
    EXPECT_EQ(rest.credit, dec("66.66"));
    EXPECT_EQ(rest.refund, dec("16.66"));
    EXPECT_EQ(rest.notes[0], "$50.00 of the return settles INV-1's balance due; only what was paid, $16.66, goes back.");

    DocumentRecord unpaid = invoice();
    unpaid.balance = dec("100.00");
    // Nothing was paid on this invoice, so none of the card's payment was applied to it.
    EXPECT_EQ(demo.plan(unpaid, draftOf("r-4", {}), std::nullopt).tenders[0].applied, Decimal());
}

// An exchange of everything on a half-paid invoice credited its whole total toward the
// replacement: the customer left with it having paid half, nothing more collected.
TEST(DemoRefundsPlan, AnExchangeCreditsOnlyWhatWasPaidAndTheReturnSettlesTheBalance)
{
    struct Case {
        const char* name;
        const char* balance;
        std::initializer_list<std::pair<const char*, const char*>> quantities;
        const char* credit;
        const char* owed;
        std::size_t notes;
    };
    // The replacement costs 120 in each case, and what is owed is 120 less the credit: a line of
    // 33.34 leaves 86.66. A return worth more than was paid is credited only up to the payment, so
    // everything on the half-paid invoice credits 50.00 and leaves 70.00. The second note appears
    // in the cases where a balance is settled.
    const Case cases[] = {
        {"everything, half paid", "50.00", {{"L1", "3"}, {"L2", "3"}, {"L3", "3"}}, "50.00", "70.00", 2},
        {"a line, half paid", "50.00", {{"L1", "3"}}, "33.34", "86.66", 1},
        {"everything, paid in full", "0", {{"L1", "3"}, {"L2", "3"}, {"L3", "3"}}, "100.00", "20.00", 1},
        {"everything, unpaid", "100.00", {{"L1", "3"}, {"L2", "3"}, {"L3", "3"}}, "0", "120.00", 2},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        DemoRefunds demo;
        DocumentRecord record = invoice();
        record.balance = dec(each.balance);
        RefundDraft draft = draftOf("ab-cd-ef", each.quantities);
        draft.kind = SquareRefund::Kind::exchange;
        draft.exchangeQuoteID = "Q1";
        draft.exchangeQuoteNumber = "QT-9";
        const RefundPlan plan = demo.plan(record, draft, Decimal(120));
        EXPECT_EQ(plan.credit, dec(each.credit));
        // An exchange pays nothing back; its whole credit goes toward the replacement.
        EXPECT_EQ(plan.refund, Decimal());
        EXPECT_EQ(plan.exchange, (RefundPlan::Exchange{"QT-9", 120, dec(each.owed)}));
        EXPECT_EQ(plan.coverProblem(), std::nullopt);
        ASSERT_EQ(plan.notes.size(), each.notes);
        // The part settled is the invoice total less the credit, which holds because the cases
        // with two notes return everything.
        if (each.notes == 2) {
            const Decimal settled = dec("100.00") - dec(each.credit);
            EXPECT_EQ(plan.notes[0], Format::price(settled, "USD", 2) + " of the return settles INV-1's balance due; "
                                     "only what was paid, " + Format::price(dec(each.credit), "USD", 2) +
                                     ", is credited toward the replacement.");
        }
        demo.start(record, draft, plan, now);
        EXPECT_EQ(demo.owed.at("ab-cd-ef"), dec(each.owed));
        // One check is enough to reach collecting, since money is still owed on the replacement.
        EXPECT_EQ(demo.check("ab-cd-ef", now).state, State::collecting);
    }

    // What an earlier exchange spent is not credited again.
    DemoRefunds demo;
    DocumentRecord record = invoice();
    record.balance = dec("50.00");
    RefundDraft first = draftOf("r-1", {{"L1", "3"}});
    first.kind = SquareRefund::Kind::exchange;
    first.exchangeQuoteID = "Q1";
    first.exchangeQuoteNumber = "QT-9";
    // Uses up 33.34 of the 50.00 that was paid.
    demo.start(record, first, demo.plan(record, first, Decimal(120)), now);
    RefundDraft second = draftOf("r-2", {{"L2", "3"}});
    second.kind = first.kind;
    second.exchangeQuoteID = first.exchangeQuoteID;
    second.exchangeQuoteNumber = first.exchangeQuoteNumber;
    // L2 is worth 33.33, but only 50.00 - 33.34 = 16.66 of the payment is left to credit.
    EXPECT_EQ(demo.plan(record, second, Decimal(120)).credit, dec("16.66"));
}

// INV-001 exchanged whole settled its balance; a goodwill refund after it then settled that
// balance again, took a credit note against nothing due, and the invoice kept showing its balance.
TEST(DemoRefundsPlan, WhatAReturnSettledIsShownAndNeverSettledAgain)
{
    // One return of the pair: whether it is a refund or an exchange, what comes back and how much
    // goodwill is added.
    struct Step {
        SquareRefund::Kind kind;
        std::initializer_list<std::pair<const char*, const char*>> quantities;
        const char* charges;
    };
    // credit, refund, settles and covered describe the plan of the second step; the two shown
    // values are the balance due after each step.
    struct Case {
        const char* name;
        Step first;
        const char* shownAfterFirst;
        Step second;
        const char* credit;
        const char* refund;
        const char* settles;  // "" for no note
        bool covered;
        const char* shownAfterSecond;
    };
    using enum SquareRefund::Kind;
    // The invoice starts with 50.00 paid and 50.00 due. Two lines are worth 66.67, so the first
    // step uses up the payment, settles 16.67 and leaves 33.33 due. Goodwill of 40 then settles
    // that 33.33 and would pay back 6.67 that the card no longer has, so it is refused and the
    // balance stays. Returning the third line instead settles the 33.33 exactly and pays nothing
    // back. A single line, 33.34, fits within the payment: the balance stays at 50.00 and 16.66 is
    // left for goodwill of 10.
    const Case cases[] = {
        {"an exchange of everything, then goodwill", {exchange, {{"L1", "3"}, {"L2", "3"}, {"L3", "3"}}, "0"},
         "0", {refund, {}, "10"}, "10.00", "10.00", "", false, "0"},
        {"a refund of everything, then goodwill", {refund, {{"L1", "3"}, {"L2", "3"}, {"L3", "3"}}, "0"},
         "0", {refund, {}, "10"}, "10.00", "10.00", "", false, "0"},
        {"an exchange of two lines, then goodwill", {exchange, {{"L1", "3"}, {"L2", "3"}}, "0"},
         "33.33", {refund, {}, "40"}, "40.00", "6.67", "33.33", false, "33.33"},
        {"a refund of two lines, then the third", {refund, {{"L1", "3"}, {"L2", "3"}}, "0"},
         "33.33", {refund, {{"L3", "3"}}, "0"}, "33.33", "0", "33.33", true, "0"},
        {"an exchange of two lines, then a refund of the third", {exchange, {{"L1", "3"}, {"L2", "3"}}, "0"},
         "33.33", {refund, {{"L3", "3"}}, "0"}, "33.33", "0", "33.33", true, "0"},
        {"an exchange of a line, then goodwill", {exchange, {{"L1", "3"}}, "0"},
         "50.00", {refund, {}, "10"}, "10.00", "10.00", "", true, "50.00"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TemporaryFolder folder;
        const auto file = folder.path() / std::string(DemoRefunds::fileName);
        // The invoice as the panel shows it: half paid, less what the returns settled.
        const auto shown = [](const DemoRefunds& demo) {
            // The balance is worked out again on each call from what the demo has settled so far,
            // so the record has to be taken anew after a start. It stops at 0.
            DocumentRecord record = invoice();
            record.balance = std::max(dec("50.00") - demo.settledOf("I1"), Decimal());
            return record;
        };
        // Builds either step, with the quote filled in only for an exchange, which needs one.
        const auto draftFor = [](const std::string& id, const Step& step) {
            RefundDraft draft = draftOf(id, step.quantities);
            draft.charges = dec(step.charges);
            draft.kind = step.kind;
            if (step.kind == exchange) {
                draft.exchangeQuoteID = "Q1";
                draft.exchangeQuoteNumber = "QT-9";
            }
            return draft;
        };
        DemoRefunds demo;
        const RefundDraft first = draftFor("r-1", each.first);
        // The replacement total is passed for refunds too, where it has no bearing on what is
        // expected. The loop after it runs the refund to its end, because an open one would block
        // the second start on this invoice.
        demo.start(shown(demo), first, demo.plan(shown(demo), first, Decimal(120)), now);
        while (demo.open("I1")) demo.check("r-1", now);
        demo.save(file);
        // What was settled outlives a restart.
        demo = DemoRefunds::load(file);
        EXPECT_EQ(shown(demo).balance, dec(each.shownAfterFirst));

        const RefundDraft second = draftFor("r-2", each.second);
        const RefundPlan plan = demo.plan(shown(demo), second, std::nullopt);
        EXPECT_EQ(plan.credit, dec(each.credit));
        EXPECT_EQ(plan.refund, dec(each.refund));
        const std::string settles = each.settles;
        // Searches by wording instead of position, since the note is there only when something is
        // settled.
        const auto settledNote = std::ranges::find_if(plan.notes, [](const std::string& note) {
            return note.find("settles INV-1's balance due") != std::string::npos;
        });
        if (settles.empty())
            EXPECT_EQ(settledNote, plan.notes.end());
        else
            EXPECT_TRUE(settledNote != plan.notes.end() && settledNote->starts_with(Format::price(dec(each.settles), "USD", 2)));
        EXPECT_EQ(plan.coverProblem() == std::nullopt, each.covered);
        if (each.covered) {
            demo.start(shown(demo), second, plan, now);
            while (demo.open("I1")) demo.check("r-2", now);
        } else {
            // A refused start leaves no trace: the latest refund is still the first one, and the
            // balance shown below hasn't moved.
            EXPECT_EQ(failure([&] { demo.start(shown(demo), second, plan, now); }),
                      "The sale's payments don't cover this refund.");
            EXPECT_FALSE(demo.latest("I1")->id == "r-2");
        }
        EXPECT_EQ(shown(demo).balance, dec(each.shownAfterSecond));
        // An invoice on which nothing was settled has no entry, so the expected map stays empty
        // while 50.00 is still due.
        std::map<std::string, Decimal> settled;
        if (dec(each.shownAfterSecond) < dec("50.00")) settled["I1"] = dec("50.00") - dec(each.shownAfterSecond);
        EXPECT_EQ(demo.settledByInvoice(), settled);
    }
}

// Signed in, a plan crediting more than the sale's payments hold is said before Start.
TEST(RefundPlanCover, AnExchangeCreditBeyondThePaymentsIsSaid)
{
    // Filled in by hand, because DemoRefunds caps an exchange's credit at what was paid and
    // wouldn't make such a plan. The one payment holds 378.00, half of the credit.
    RefundPlan plan;
    plan.mode = SquareRefund::Mode::exchange;
    plan.credit = dec("756.00");
    plan.exchange = RefundPlan::Exchange{"QT-2", dec("756.00"), Decimal()};
    plan.tenders.push_back({"P1", SquareRefund::TenderKind::card, dec("378.00"), dec("378.00"), true, Decimal()});
    EXPECT_EQ(plan.coverProblem(), std::optional<std::string>("The Planwright credits $756.00 toward the replacement, "
                                                              "but the sale's payments hold only $378.00: $378.00 of "
                                                              "that credit was never paid. Choose fewer units or a "
                                                              "smaller shipping or goodwill amount."));
    // A credit equal to what the payments hold is covered; the limit itself is allowed.
    plan.credit = dec("378.00");
    EXPECT_EQ(plan.coverProblem(), std::nullopt);
    // A plan listing none of the payments holds nothing to credit from.
    RefundPlan unlisted = plan;
    unlisted.tenders.clear();
    EXPECT_EQ(unlisted.coverProblem(),
              std::optional<std::string>("The Planwright credits $378.00 toward the replacement, but lists none of "
                                         "the sale's payments it would come from, so the credit isn't given. Refresh "
                                         "the invoice to ask again."));
    // With nothing credited, the missing payments don't matter.
    unlisted.credit = Decimal();
    EXPECT_EQ(unlisted.coverProblem(), std::nullopt);

    // A refund names what can go back, not what was asked.
    RefundPlan refund;
    // The payment can give back 567.00 of the 1134.00, so back() stops there and the message names
    // the other 567.00.
    refund.credit = refund.refund = dec("1134.00");
    refund.tenders.push_back({"P1", SquareRefund::TenderKind::card, dec("567.00"), dec("567.00"), true, Decimal()});
    EXPECT_EQ(refund.back(), dec("567.00"));
    EXPECT_EQ(refund.coverProblem(),
              std::optional<std::string>("The sale's payments don't cover this refund. $567.00 of it can't go back. "
                                         "Choose fewer units or a smaller shipping or goodwill amount."));
}

TEST(DemoRefundsStart, ChecksInOrder)
{
    DemoRefunds demo;
    const DocumentRecord record = invoice();
    // Plans against the demo as it is at the time of the call, so a plan made later counts the
    // refunds started before it.
    const auto plan = [&](const RefundDraft& draft) { return demo.plan(record, draft, std::nullopt); };

    EXPECT_EQ(failure([&] { demo.start(record, draftOf("r", {}), plan(draftOf("r", {})), now); }),
              "Choose what to refund.");
    // No quote is chosen, and the plan is made without a replacement total.
    RefundDraft exchange = draftOf("r", {{"L1", "1"}});
    exchange.kind = SquareRefund::Kind::exchange;
    EXPECT_EQ(failure([&] { demo.start(record, exchange, plan(exchange), now); }), "Choose the replacement quote.");
    RefundPlan short_ = plan(draftOf("r", {{"L1", "1"}}));
    // One unit refunds 11.11, so leaving 1 on the card makes the plan fall short. The trailing
    // underscore is there because short is a keyword.
    short_.tenders[0].refundable = 1;
    EXPECT_EQ(failure([&] { demo.start(record, draftOf("r", {{"L1", "1"}}), short_, now); }),
              "The sale's payments don't cover this refund.");
    // The plan comes from an empty draft and refunds nothing, so its payments cover it and the
    // refusal has to come from the draft's own lines. The next case, with 4 units of a line of 3,
    // works the same way.
    EXPECT_EQ(failure([&] { demo.start(record, draftOf("r", {{"L9", "1"}}), plan(draftOf("r", {})), now); }),
              "A line chosen is no longer on this sale. Choose again.");
    EXPECT_EQ(failure([&] { demo.start(record, draftOf("r", {{"L1", "4"}}), plan(draftOf("r", {})), now); }),
              "At most 3 of Base can be refunded.");
    // None of the refused starts above may leave a refund behind.
    EXPECT_TRUE(demo.refunds.empty());

    const RefundDraft draft = draftOf("r-1", {{"L1", "1"}});
    const SquareRefund started = demo.start(record, draft, plan(draft), now);
    // Money goes back to a card here, so the refund first waits for the provider.
    EXPECT_EQ(started.state, State::awaitingProvider);
    EXPECT_EQ(started.stateTitle, "Waiting for Square to complete the refund");
    EXPECT_EQ(started.amount, dec("11.11"));
    // The unit isn't marked as never collected, so nothing comes off the invoice.
    EXPECT_EQ(started.freed, Decimal());
    EXPECT_EQ(started.tenders.size(), 1U);
    EXPECT_EQ(started.tenders[0].status, "PENDING");
    EXPECT_EQ(started.waiting, "Waiting for Square to complete the refund.");
    EXPECT_EQ(started.createdAt, "2026-05-09T06:13:20Z");
    // The request ID decides: starting it again a minute later returns the first refund with its
    // times unchanged and adds no second one.
    EXPECT_EQ(demo.start(record, draft, plan(draft), now.advanced(60)), started);
    EXPECT_EQ(demo.refunds.size(), 1U);

    demo.check("r-1", now);
    demo.check("r-1", now);  // a review would stop the next start the same way
    // Set by hand, as the checks above lead to completed. A refund under review still counts as in
    // progress and blocks the invoice.
    demo.refunds[0].state = State::review;
    EXPECT_EQ(failure([&] { demo.start(record, draftOf("r-2", {{"L2", "1"}}), plan(draftOf("r-2", {{"L2", "1"}})), now); }),
              "Invoice INV-1 already has a refund in progress. Finish it first.");
    demo.refunds[0].state = State::completed;
    EXPECT_EQ(demo.start(record, draftOf("r-2", {{"L2", "1"}}), plan(draftOf("r-2", {{"L2", "1"}})), now).id, "r-2");
    // New refunds go to the front of the list.
    EXPECT_EQ(demo.refunds[0].id, "r-2");
}

TEST(DemoRefundsCheck, AnExchangeOwingMoreGoesThroughCollecting)
{
    DemoRefunds demo;
    const DocumentRecord record = invoice();
    RefundDraft draft = draftOf("ab-cd-ef", {{"L1", "3"}, {"L2", "3"}, {"L3", "3"}});
    // The three units of L1 came back and those of L2 were never collected; L3 is exchanged with
    // neither mark.
    draft.set("L1", Field::returned, 3);
    draft.set("L2", Field::uncollected, 3);
    draft.kind = SquareRefund::Kind::exchange;
    draft.exchangeQuoteID = "Q1";
    draft.exchangeQuoteNumber = "QT-9";
    const RefundPlan plan = demo.plan(record, draft, Decimal(150));
    EXPECT_EQ(plan.refund, Decimal());
    // The whole invoice credits 100 toward a replacement of 150, which leaves 50 to collect.
    EXPECT_EQ(plan.exchange, (RefundPlan::Exchange{"QT-9", 150, 50}));

    const SquareRefund started = demo.start(record, draft, plan, now);
    // No money goes back to a card, so the exchange skips the wait for the provider and has no
    // tenders.
    EXPECT_EQ(started.state, State::recording);
    EXPECT_TRUE(started.tenders.empty());
    EXPECT_EQ(started.exchangeQuoteID, "Q1");
    // Only the never-collected units come off the invoice.
    EXPECT_EQ(started.freed, dec("33.33"));
    // What is still owed is kept beside the refunds under the request ID, where check() can find
    // it.
    EXPECT_EQ(demo.owed, (std::map<std::string, Decimal>{{"ab-cd-ef", 50}}));
    // A recording refund shows its steps in the card as the server's would.
    EXPECT_FALSE(started.progress().empty());

    const SquareRefund collecting = demo.check("ab-cd-ef", now.advanced(1));
    EXPECT_EQ(collecting.state, State::collecting);
    // The ending comes from the request ID "ab-cd-ef": its first four letters without dashes, in
    // capitals. The numbers below share it, so they are the same on each run.
    EXPECT_EQ(collecting.checkoutID, "demo-checkout-ABCD");
    EXPECT_EQ(collecting.salesReturnNumber, "RMA-DEMO-ABCD");
    EXPECT_EQ(collecting.creditNoteNumber, "CN-DEMO-ABCD");
    EXPECT_EQ(collecting.exchangeInvoiceNumber, "INV-DEMO-ABCD");
    EXPECT_EQ(collecting.waiting, "Collecting the difference on Square Register (Checkouts).");
    EXPECT_EQ(collecting.stateTitle, "Collecting the difference on Register");

    const SquareRefund completed = demo.check("ab-cd-ef", now.advanced(2));
    EXPECT_EQ(completed.state, State::completed);
    EXPECT_EQ(completed.waiting, std::nullopt);
    // The time passed to the last check, two seconds after the start.
    EXPECT_EQ(completed.updatedAt, "2026-05-09T06:13:22Z");
    // A completed refund stays completed however often it is checked.
    EXPECT_EQ(demo.check("ab-cd-ef", now.advanced(3)).state, State::completed);
    EXPECT_EQ(failure([&] { demo.check("gone", now); }), "This demo refund no longer exists.");
}

TEST(DemoRefundsFile, WrittenWholeAndReadBack)
{
    // The file is edited and read with jq below, so a machine without it fails here with a clear
    // reason.
    ASSERT_EQ(missingProgram("jq", "jq"), "");
    TemporaryFolder folder;
    // The storage folder isn't made by the test, so save() has to create it. Loading before that
    // finds no file and gives an empty demo.
    const auto file = folder.path() / "storage" / std::string(DemoRefunds::fileName);
    EXPECT_EQ(DemoRefunds::load(file), DemoRefunds{});

    DemoRefunds demo;
    RefundDraft draft = draftOf("r-1", {{"L1", "1"}});
    draft.kind = SquareRefund::Kind::exchange;
    // The third member names the claims that were there before this refund; start() keeps them
    // under the request ID in claimsBefore.
    const DemoRefunds::Paid paid{Decimal(100), Decimal(), std::vector<std::string>{"SQ-1", "SQ-2"}};
    // One unit of L1 credits 11.11 toward the replacement of 40, which leaves the 28.89 read from
    // the file further down.
    demo.start(invoice(), draft, demo.plan(invoice(), draft, Decimal(40), std::nullopt, paid), now, paid);
    demo.save(file);

    EXPECT_EQ(DemoRefunds::load(file), demo);
    EXPECT_EQ(DemoRefunds::load(file).claimsBefore.at("r-1"), (std::vector<std::string>{"SQ-1", "SQ-2"}));
    // Written before the claims each refund came after were kept, it still reads, with none of them.
    commandOutput("jq -c 'del(.claimsBefore)' '" + file.string() + "' > '" + file.string() + ".old' && mv '" +
                  file.string() + ".old' '" + file.string() + "'");
    // Equality covers claimsBefore too, so it has to be cleared for the comparison to show that
    // the rest was read unchanged.
    DemoRefunds older = demo;
    older.claimsBefore.clear();
    EXPECT_EQ(DemoRefunds::load(file), older);
    // Writes over the edited file, so the checks below read what save() wrote and not what jq
    // left.
    demo.save(file);
    EXPECT_EQ(commandOutput("jq -c '[.owed, .refunds[0].invoiceID, .refunds[0].state, (.refunds | length)]' '" +
                            file.string() + "'"),
              "[{\"r-1\":28.89},\"I1\",\"recording\",1]\n");
    // Only the owner may read or write the file, as it holds customers' refunds.
    EXPECT_EQ(commandOutput("stat -c %a '" + file.string() + "'"), "600\n");

    // A file with nothing but an empty refund list loads as an empty demo; the members it lacks
    // take their defaults.
    commandOutput("printf '{\"refunds\":[]}' > '" + file.string() + "'");
    EXPECT_EQ(DemoRefunds::load(file), DemoRefunds{});
}

}  // namespace
}  // namespace tarnel::testing
