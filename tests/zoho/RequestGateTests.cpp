// Request spacing, hand-offs and the slot a caller hands back.
#include "core/planwright/TransportError.h"
#include "core/zoho/RequestGate.h"
#include "core/zoho/RequestHandoff.h"
#include "core/zoho/ZohoRequestErrors.h"
#include "support/HeldClock.h"
#include "zoho/ZohoRelayFixture.h"

#include <future>
#include <thread>

namespace tarnel::testing {
namespace {

using std::chrono::milliseconds;
// Checks that requests start at least 750 milliseconds apart, first on RequestGate and
// RequestHandoff by themselves and then through the relayed client that uses both. The gate tests
// compare the instants returned by slot() with a clock the test moves by hand, so no real spacing
// is waited out. Tests with several callers run them on threads of their own and wait for the
// expected number of sleepers before each next step, because that fixes the arrival order. The
// client tests look at the recorded starts and the relayed requests to show which calls really
// went out.
constexpr milliseconds spacing{750};

// A slot asked for on a thread of its own.
std::future<Clock::Instant> slotLater(RequestGate& gate, std::stop_token stop = {})
{
    // The future's destructor waits for its task, so a waiter has to be woken by the clock or by a
    // stop before the future goes out of scope. The gate is captured by reference and must outlive
    // the task; the stop token is copied.
    return std::async(std::launch::async, [&gate, stop] { return gate.slot(stop); });
}

TEST(RequestGateTest, TheFirstCallStartsAtOnceAndTheNextWaitsItsSpacing)
{
    ManualClock clock;
    RequestGate gate(clock);
    const Clock::Instant t = clock.monotonic();
    // With no earlier grant to keep away from, the slot is the present moment and the clock is
    // never asked to wait.
    EXPECT_EQ(gate.slot({}), t);
    EXPECT_TRUE(clock.waits().empty());
    EXPECT_EQ(gate.slot({}), t + spacing);
    EXPECT_EQ(clock.waits(), (std::vector<std::chrono::nanoseconds>{spacing}));
    // The second grant left the clock at t + 750 ms, so it now stands at t + 5750 ms, well past
    // the next possible start at t + 1500 ms. The third call therefore starts at once and the
    // count of waits stays at one.
    clock.advance(std::chrono::seconds(5));
    EXPECT_EQ(gate.slot({}), clock.monotonic());
    EXPECT_EQ(clock.waits().size(), 1u);
}

TEST(RequestGateTest, CallsAtOneMomentStartInArrivalOrderSpacedApart)
{
    HeldClock clock;
    RequestGate gate(clock);
    const Clock::Instant t = clock.monotonic();
    EXPECT_EQ(gate.slot({}), t);
    auto second = slotLater(gate);
    // Seeing the second caller asleep before the third is launched fixes who came first; otherwise
    // the thread scheduler would decide.
    ASSERT_TRUE(clock.waitForSleepers(1));
    auto third = slotLater(gate);
    ASSERT_TRUE(clock.waitForSleepers(2));
    EXPECT_EQ(gate.waitingForSlot(), 2u);

    clock.advance(spacing);
    EXPECT_EQ(second.get(), t + spacing);
    // The third caller has to be asleep again before the clock moves on, and its start is then t +
    // 1500 ms, two spacings after the first.
    ASSERT_TRUE(clock.waitForSleepers(1));
    clock.advance(spacing);
    EXPECT_EQ(third.get(), t + 2 * spacing);
    EXPECT_EQ(gate.waitingForSlot(), 0u);
}

TEST(RequestGateTest, AWaiterWhoGivesUpMovesTheOnesBehindItUp)
{
    HeldClock clock;
    RequestGate gate(clock);
    const Clock::Instant t = clock.monotonic();
    gate.slot({});
    std::stop_source giveUp;
    auto second = slotLater(gate, giveUp.get_token());
    ASSERT_TRUE(clock.waitForSleepers(1));
    auto third = slotLater(gate);
    ASSERT_TRUE(clock.waitForSleepers(2));

    // The stop reaches the second caller in its sleep, with the clock still at t. It leaves with a
    // TransportError and its place at t + 750 ms becomes free.
    giveUp.request_stop();
    EXPECT_THROW(second.get(), TransportError);
    ASSERT_TRUE(clock.waitForSleepers(1));
    EXPECT_EQ(gate.waitingForSlot(), 1u);
    // One spacing is enough for the third caller now. Had the abandoned place stayed booked, it
    // would have slept until t + 1500 ms.
    clock.advance(spacing);
    EXPECT_EQ(third.get(), t + spacing);

    // The freed place goes to the next newcomer.
    auto fourth = slotLater(gate);
    ASSERT_TRUE(clock.waitForSleepers(1));
    clock.advance(spacing);
    EXPECT_EQ(fourth.get(), t + 2 * spacing);
}

TEST(RequestGateTest, AGrantHandedBackDelaysNobody)
{
    ManualClock clock;
    RequestGate gate(clock);
    const Clock::Instant t = clock.monotonic();
    const Clock::Instant unused = gate.slot({});
    // The caller names its grant by the instant slot() returned. Once that is handed back, the
    // next call gets t itself instead of t + 750 ms, without a wait.
    gate.release(unused);
    EXPECT_EQ(gate.slot({}), t);
    EXPECT_TRUE(clock.waits().empty());
}

TEST(RequestGateTest, AStepOfTheWallClockLeavesTheSpacingAlone)
{
    ManualClock clock;
    RequestGate gate(clock);
    const Clock::Instant t = clock.monotonic();
    gate.slot({});
    // The wall clock jumps an hour ahead and later two hours back, while the gate measures on the
    // monotonic clock. Both waits stay exactly 750 ms; a gate reading wall time would skip the
    // first or stretch the second.
    clock.set(clock.now().advanced(3600));
    EXPECT_EQ(gate.slot({}), t + spacing);
    clock.set(clock.now().advanced(-7200));
    EXPECT_EQ(gate.slot({}), t + 2 * spacing);
    EXPECT_EQ(clock.waits(), (std::vector<std::chrono::nanoseconds>{spacing, spacing}));
}

TEST(RequestHandoffTest, GoesOutOrIsWithdrawnAndNeverBoth)
{
    // Whichever of send() and withdraw() comes first decides for good. Repeating the winning call
    // still answers true, the other one answers false, so a caller can ask again without changing
    // the outcome.
    RequestHandoff sent;
    EXPECT_FALSE(sent.isSent());
    EXPECT_TRUE(sent.send());
    EXPECT_TRUE(sent.isSent());
    EXPECT_FALSE(sent.withdraw());
    EXPECT_TRUE(sent.send());

    RequestHandoff withdrawn;
    EXPECT_TRUE(withdrawn.withdraw());
    EXPECT_TRUE(withdrawn.withdraw());
    EXPECT_FALSE(withdrawn.send());
    EXPECT_FALSE(withdrawn.isSent());
}

class ZohoSpacingTest : public ZohoRelayTest {
protected:
    static InventoryItem item(const std::string& id)
    {
        InventoryItem item;
        item.id = id;
        item.name = "Base " + id;
        return item;
    }

    // A live read of one item on a thread of its own.
    std::future<void> readLater(const std::string& id, std::shared_ptr<RequestHandoff> handoff = nullptr,
                                bool background = false)
    {
        // The id is copied because the caller's string may be gone before the thread reads it. A
        // failure of the read is kept in the future and thrown by get().
        return std::async(std::launch::async, [this, id, handoff, background] {
            zoho->detail(item(id), organization, false, background, false, {}, handoff);
        });
    }

    void answerItems()
    {
        readsAnswer({zohoAnswer(200, R"({"code":0,"item":{"item_id":"1","name":"Base"}})")});
    }
};

TEST_F(ZohoSpacingTest, AWithdrawnHandoffSendsNothingAndMovesTheNextCallUp)
{
    HeldClock held;
    client(&held);
    const Date t = held.now();
    // Two answers for three reads: the withdrawn read of item 2 must never reach the relay, so
    // item 3 takes the second answer.
    readsAnswer({zohoAnswer(200, R"({"code":0,"item":{"item_id":"1","name":"Base"}})"),
                 zohoAnswer(200, R"({"code":0,"item":{"item_id":"3","name":"Base"}})")});

    auto first = readLater("1");
    ASSERT_TRUE(starts->waitForStarts(1));
    auto withdrawn = std::make_shared<RequestHandoff>();
    auto second = readLater("2", withdrawn);
    ASSERT_TRUE(held.waitForSleepers(1));
    auto third = readLater("3");
    ASSERT_TRUE(held.waitForSleepers(2));
    EXPECT_EQ(zoho->requestsWaitingForSlot(), 2u);
    first.get();

    // The withdrawal comes while the second read still sleeps for its slot. After one spacing it
    // ends as a cancellation, and the third read starts at that same moment, t + 0.75 s, instead
    // of t + 1.5 s.
    EXPECT_TRUE(withdrawn->withdraw());
    held.advance(spacing);
    EXPECT_TRUE(isCancellation(failureOf([&] { second.get(); })));
    third.get();

    EXPECT_EQ(starts->starts(), (std::vector<Date>{t, t.advanced(0.75)}));
    ASSERT_EQ(relayed().size(), 2u);
    EXPECT_EQ(relayed()[1].queryItems()[1].second, "items/3");
}

TEST_F(ZohoSpacingTest, AHandoffIsSentOnceItsCallIsAdmitted)
{
    client();
    answerItems();
    auto handoff = std::make_shared<RequestHandoff>();
    zoho->detail(item("1"), organization, false, false, false, {}, handoff);
    EXPECT_TRUE(handoff->isSent());
    EXPECT_FALSE(handoff->withdraw());
}

TEST_F(ZohoSpacingTest, ACallAdmittedIntoAPauseHandsItsSlotBack)
{
    HeldClock held;
    client(&held);
    const Date t = held.now();
    auto slow = std::make_shared<Gate>();
    Answer limited = zohoAnswer(429, "");
    // The 429 answer is held back until the test opens it, which keeps the first read in flight
    // while the second one queues.
    limited.holdUntil = slow;
    readsAnswer({limited, zohoAnswer(200, R"({"code":0,"item":{"item_id":"3","name":"Base"}})")});

    // Two background reads: the first meets the rate limit while the second waits for its turn.
    auto first = readLater("1", nullptr, true);
    ASSERT_TRUE(slow->waitUntilReached());
    auto second = readLater("2", nullptr, true);
    ASSERT_TRUE(held.waitForSleepers(1));
    slow->open();
    // Collecting the first failure before the clock moves makes sure the rate limit is known by
    // the time the second read gets its slot. That read is then refused with ZohoRequestsPaused
    // and sends nothing.
    EXPECT_THROW(first.get(), ZohoRequestsLimited);
    held.advance(spacing);
    EXPECT_THROW(second.get(), ZohoRequestsPaused);

    // A foreground read right then goes at once: the refused call's start never happened.
    auto third = readLater("3");
    // These ten seconds are real time, as the held clock stands still. If the slot had not come
    // back, the third read would be asleep; moving the clock then lets get() return, so the test
    // fails on the check below instead of hanging.
    const bool atOnce = third.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!atOnce) held.advance(spacing);
    third.get();
    EXPECT_TRUE(atOnce);
    EXPECT_EQ(starts->starts(), (std::vector<Date>{t, t.advanced(0.75)}));
}

}  // namespace
}  // namespace tarnel::testing
