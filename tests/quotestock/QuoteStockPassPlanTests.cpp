/*
 * Checks the plan of one pass that reads stock again: which items it takes and in what order,
 * whether it starts, how many requests it may spend, how long it holds and what a failed read does
 * to it. A plan is routine or forced, and most rules differ between the two. candidates gives the
 * whole list at the start, while wanted asks about a single item against the state of that moment.
 * The fixture tests therefore change a field and build the state anew before they ask again.
 */
#include "StockTestSupport.h"

#include "core/quotestock/QuoteStockPassPlan.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarnel {
namespace {

using stocktest::ids;
using stocktest::item;
using stocktest::line;
using stocktest::morning;
using Failure = QuoteStockPassPlan::ReadFailure;
using Outcome = QuoteStockPassPlan::FailureOutcome;
using Then = Outcome::Then;

// A quote of six lines whose items were read 1000 s to 50 s ago, the assembled one sold from its
// unassembled counterpart.
struct PassFixture : ::testing::Test {
    QuoteStockCatalog catalog{std::vector<InventoryItem>{
        item("fresh", "F1", morning.advanced(-50)), item("a", "A1", morning.advanced(-400)),
        item("b", "B1", morning.advanced(-1000)), item("wsx", "B12_WSx", morning.advanced(-700)),
        item("ws", "B12_WS", morning.advanced(-800)), item("c", "C1", morning.advanced(-600)),
        item("d", "D1", morning.advanced(-500))}};
    // "ws" has no line here; it gets into a pass only as the counterpart of "wsx".
    std::vector<QuoteDraftLine> lines{line("fresh"), line("a"), line("b"), line("wsx"), line("c"), line("d")};
    InventoryItemDetails details;
    std::map<std::string, Date> failedAt;
    // For each item and basis, this number is compared with the one the plan was given as its
    // second argument.
    std::map<std::string, std::map<StockBasis, std::int64_t>> readAnswered;

    // Passing another `now` ages or freshens all items at once without touching their read times.
    QuoteStockPassState state(Date now = morning) const
    {
        return {catalog, lines, details, StockBasis::physical, now, failedAt, readAnswered};
    }
};

TEST_F(PassFixture, RoutinePassReadsStaleItemsOldestFirst)
{
    const QuoteStockPassPlan routine(false, 0);
    const auto candidates = routine.candidates(state());
    // The ages run 1000, 800, 700, 600, 500 and 400 s. The counterpart is ranked by its own age,
    // so "ws" comes before "wsx". "fresh" at 50 s is left out.
    EXPECT_EQ(ids(candidates), (std::vector<std::string>{"b", "ws", "wsx", "c", "d", "a"}));
    EXPECT_TRUE(routine.starts(candidates));
    // The third argument is the budget. With nothing to spend, a routine pass doesn't start even
    // though items are waiting.
    EXPECT_FALSE(QuoteStockPassPlan(false, 0, 0).starts(candidates));
    EXPECT_EQ(routine.budget(), 4);

    // Every item read 300 s ago or later: no pass.
    EXPECT_TRUE(routine.candidates(state(morning.advanced(-700))).empty());
    // At that time "b", the oldest, is exactly 300 s old and so not yet stale. An empty list
    // starts no pass.
    EXPECT_FALSE(routine.starts(routine.candidates(state(morning.advanced(-700)))));
}

TEST_F(PassFixture, ForcedPassReadsEveryItemInLineOrder)
{
    const QuoteStockPassPlan forced(true, 0);
    const auto candidates = forced.candidates(state(morning.advanced(-401)));
    // Age plays no part here: "fresh" is included, and "ws" directly follows the item it belongs
    // to.
    EXPECT_EQ(ids(candidates), (std::vector<std::string>{"fresh", "a", "b", "wsx", "ws", "c", "d"}));
    // A forced pass starts without any budget, but it still needs at least one item.
    EXPECT_TRUE(QuoteStockPassPlan(true, 0, 0).starts(candidates));
    EXPECT_FALSE(forced.starts({}));
}

TEST_F(PassFixture, RecentFailuresHoldBackOnlyARoutinePass)
{
    // "b" failed 200 s ago and is still waiting, while 301 s is long enough for "c" to be tried
    // again.
    failedAt = {{"b", morning.advanced(-200)}, {"c", morning.advanced(-301)}};
    EXPECT_EQ(ids(QuoteStockPassPlan(false, 0).candidates(state())),
              (std::vector<std::string>{"ws", "wsx", "c", "d", "a"}));
    EXPECT_FALSE(QuoteStockPassPlan(false, 0).wanted("b", state()));
    EXPECT_TRUE(QuoteStockPassPlan(true, 0).wanted("b", state()));
}

TEST_F(PassFixture, AnItemAnsweredSinceThePassWasAskedForIsSkipped)
{
    // The plans below were asked for at 7. An answer at 8 covers "b", but 6 is too early for "a".
    // The answer for "c" is late enough but belongs to the other basis, so it doesn't count for a
    // physical pass.
    readAnswered = {
        {"b", {{StockBasis::physical, 8}}}, {"a", {{StockBasis::physical, 6}}}, {"c", {{StockBasis::accounting, 9}}}};
    // Being forced doesn't override this rule: an answer that came after the request is new enough
    // for both kinds.
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force);
        const QuoteStockPassPlan plan(force, 7);
        const auto candidates = ids(plan.candidates(state()));
        EXPECT_EQ(std::ranges::count(candidates, "b"), 0);
        EXPECT_EQ(std::ranges::count(candidates, "a"), 1);
        EXPECT_EQ(std::ranges::count(candidates, "c"), 1);
        EXPECT_FALSE(plan.wanted("b", state()));
        EXPECT_TRUE(plan.wanted("a", state()));
    }
}

TEST_F(PassFixture, AnItemThatLeftTheQuoteIsNoLongerWanted)
{
    const QuoteStockPassPlan forced(true, 0);
    EXPECT_TRUE(forced.wanted("c", state()));
    std::erase_if(lines, [](const QuoteDraftLine& each) { return each.sourceItemID == "c"; });
    EXPECT_FALSE(forced.wanted("c", state()));
    // An item read meanwhile by another read is no longer stale for a routine pass.
    details["d"] = item("d", "D1", morning.advanced(-5));
    // The catalog still has the read of 500 s ago; the newer details take its place.
    EXPECT_FALSE(QuoteStockPassPlan(false, 0).wanted("d", state()));
}

TEST(QuoteStockPassBudget, OnlySentRequestsSpendARoutinePassesBudget)
{
    QuoteStockPassPlan routine(false, 3);
    // An entry that ended without sending a request costs nothing, so the budget stays at 4.
    routine.entryEnded(false);
    EXPECT_EQ(routine.budget(), 4);
    for (int read = 0; read < 4; ++read) {
        // Checked before each of the four sent requests, so the budget may run out only after the
        // last one.
        EXPECT_FALSE(routine.budgetSpent());
        routine.entryEnded(true);
    }
    EXPECT_TRUE(routine.budgetSpent());

    QuoteStockPassPlan forced(true, 3, 0);
    forced.entryEnded(true);
    // The budget starts at 0 and a request was sent, yet a forced pass doesn't count as spent.
    EXPECT_FALSE(forced.budgetSpent());
}

TEST(QuoteStockPassHold, OneHoldForAllHeldItemsFromTheFirstThatComesRoundAgain)
{
    QuoteStockPassPlan forced(true, 0);
    // No hold is running yet, and an item that isn't held doesn't begin one, so there is no time
    // to wait for.
    EXPECT_EQ(forced.turnWithin(false, morning), std::nullopt);
    // The first held item starts the 5 s hold, and its end is fixed from this moment.
    EXPECT_EQ(forced.turnWithin(true, morning), 5.0);
    EXPECT_EQ(forced.heldUntil(), morning.advanced(5));
    // A second held item shares what is left of the same hold.
    EXPECT_EQ(forced.turnWithin(true, morning.advanced(3.5)), 1.5);
    // Once the hold runs, the flag no longer matters: 4 s in, 1 s is left for an item that isn't
    // held too.
    EXPECT_EQ(forced.turnWithin(false, morning.advanced(4)), 1.0);
    // Past the end the wait is 0 and not -4.
    EXPECT_EQ(forced.turnWithin(true, morning.advanced(9)), 0.0);
}

TEST(QuoteStockPassRestart, CarriesBudgetAskedAndHoldOn)
{
    QuoteStockPassPlan routine(false, 12, 3);
    // Called for its effect: it starts the hold that the restarted plans are checked for.
    routine.turnWithin(true, morning);
    // A true second argument takes one request off the budget, from 3 to 2. With false, as below,
    // all 3 remain.
    const auto again = routine.restarted(false, true);
    EXPECT_FALSE(again.force());
    EXPECT_EQ(again.asked(), 12);
    EXPECT_EQ(again.budget(), 2);
    EXPECT_EQ(again.heldUntil(), morning.advanced(5));

    const auto queued = routine.restarted(false, false);
    EXPECT_EQ(queued.budget(), 3);

    const auto forced = routine.restarted(true, false);
    EXPECT_TRUE(forced.force());
    // Turning a routine pass into a forced one drops the hold instead of carrying it over.
    EXPECT_EQ(forced.heldUntil(), std::nullopt);
    // A forced pass stays forced when a routine request restarts it.
    EXPECT_TRUE(QuoteStockPassPlan(true, 0).restarted(false, false).force());
}

TEST_F(PassFixture, OnlyFailuresOfItemsStillOnTheQuoteCount)
{
    // The lambda captures the fixture by reference, so later calls see the lines erased and added
    // below.
    const auto failed = [&](const std::map<std::string, Date>& failures, const std::set<std::string>& refused) {
        return QuoteStockPassPlan::refreshFailed(catalog, lines, details, failures, refused);
    };
    EXPECT_FALSE(failed({}, {}));
    EXPECT_TRUE(failed({{"a", morning}}, {}));
    EXPECT_TRUE(failed({}, {"ws"}));  // the counterpart of a line's item counts too
    EXPECT_FALSE(failed({{"gone", morning}}, {"removed"}));
    std::erase_if(lines, [](const QuoteDraftLine& each) { return each.sourceItemID == "a"; });
    EXPECT_FALSE(failed({{"a", morning}}, {}));
    lines.push_back(line("a"));
    // The same failure counts again once its item is back: the lines filter failures at each call.
    EXPECT_TRUE(failed({{"a", morning}}, {}));
}

// Each failure is put to a routine and a forced plan, whose outcomes may differ.
struct FailureCase {
    const char* name;
    Failure failure;
    Outcome routine;
    Outcome forced;
};

TEST(QuoteStockPassFailures, WhatAFailedReadDoesToThePass)
{
    using Kind = Failure::Kind;
    // The first flag outranks the last: a withdrawn request moves on to the next entry, but stops
    // the pass if that flag is set too. A superseded turn isn't treated as a real limit and also
    // moves on. The two kinds of pass part in two rows: when requests are paused, a routine pass
    // finishes while a forced one goes on, and at a rate limit both finish but only the forced
    // outcome sets the last flag.
    const FailureCase cases[] = {
        {"withdrawn queued request", {Kind::cancelled, false, false, true}, {Then::nextEntry}, {Then::nextEntry}},
        {"cancelled", {Kind::cancelled, false, false, false}, {Then::stop}, {Then::stop}},
        {"withdrawn while the pass was cancelled", {Kind::cancelled, true, false, true}, {Then::stop}, {Then::stop}},
        {"superseded turn", {Kind::requestsLimited, false, true, false}, {Then::nextEntry}, {Then::nextEntry}},
        {"requests paused",
         {Kind::requestsPaused, false, false, false},
         {Then::finish},
         {Then::nextEntry, false, true, false}},
        {"rate limited",
         {Kind::requestsLimited, false, false, false},
         {Then::finish, true, false, false},
         {Then::finish, true, false, true}},
        {"any other error", {Kind::other, false, false, false}, {Then::nextEntry, true}, {Then::nextEntry, true}},
        {"error after the pass ended", {Kind::other, true, false, false}, {Then::endUntouched}, {Then::endUntouched}},
    };
    for (const FailureCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(QuoteStockPassPlan(false, 0).afterFailure(row.failure), row.routine);
        EXPECT_EQ(QuoteStockPassPlan(true, 0).afterFailure(row.failure), row.forced);
    }
}

}  // namespace
}  // namespace tarnel
