#include "core/common/Clock.h"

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
