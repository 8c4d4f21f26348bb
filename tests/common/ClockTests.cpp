#include "core/common/Clock.h"
#include "support/HeldClock.h"

#include <thread>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using namespace std::chrono_literals;

TEST(Clock, ManualClockMovesOnlyWhenToldAndRecordsWaits)
{
    ManualClock clock(Date::fromReferenceSeconds(100));
    EXPECT_EQ(clock.now(), Date::fromReferenceSeconds(100));
    EXPECT_TRUE(clock.waitFor(750ms, {}));
    clock.advance(2s);
    EXPECT_EQ(clock.now(), Date::fromReferenceSeconds(102.75));
    EXPECT_EQ(clock.waits(), (std::vector<std::chrono::nanoseconds>{750ms}));

    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_FALSE(clock.waitFor(1s, stopped.get_token()));
    EXPECT_EQ(clock.now(), Date::fromReferenceSeconds(102.75));
}

// A wait for a deadline keeps that deadline however the time moves before the wait begins: the
// alarms of the views wait this way on a thread that may start late.
TEST(Clock, AWaitUntilADeadlineKeepsItWhateverTheTimeDidBefore)
{
    testing::HeldClock clock;
    const Clock::Instant deadline = clock.monotonic() + 50s;
    clock.advance(50s);
    EXPECT_TRUE(clock.waitUntil(deadline, {}));

    bool came = false;
    std::thread waiter([&] { came = clock.waitUntil(deadline + 5s, {}); });
    ASSERT_TRUE(clock.waitForSleepers(1));
    clock.advance(4s);
    ASSERT_TRUE(clock.waitForSleepers(1));
    clock.advance(1s);
    waiter.join();
    EXPECT_TRUE(came);

    ManualClock manual;
    EXPECT_TRUE(manual.waitUntil(manual.monotonic() + 3s, {}));
    EXPECT_EQ(manual.waits(), (std::vector<std::chrono::nanoseconds>{3s}));
}

TEST(Clock, SystemWaitWakesWhenStopIsRequested)
{
    std::stop_source stop;
    std::thread requester([&] { stop.request_stop(); });
    // An hour-long wait that returns only because stop was requested.
    EXPECT_FALSE(Clock::system().waitFor(1h, stop.get_token()));
    requester.join();
}

TEST(Date, ConvertsBetweenEpochs)
{
    EXPECT_EQ(Date::fromUnixSeconds(978307200).referenceSeconds, 0);
    EXPECT_EQ(Date::fromReferenceSeconds(1.5).unixSeconds(), 978307201.5);
    EXPECT_EQ(Date::fromReferenceSeconds(10).advanced(2.5s).secondsSince(Date::fromReferenceSeconds(10)), 2.5);
    const Date date = Date::fromReferenceSeconds(123456.25);
    EXPECT_EQ(Date::fromTimePoint(date.timePoint()), date);
}

}  // namespace
}  // namespace tarnel
