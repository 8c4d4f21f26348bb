#include "core/common/Processors.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(Processors, RunsEveryShareOnceAndReturnsWhenAllAreDone)
{
    for (const std::size_t count : {0, 1, 2, 7, 64}) {
        std::vector<std::atomic<int>> runs(count);
        onThreads(count, [&runs](std::size_t index) { ++runs[index]; });
        for (std::size_t index = 0; index < count; ++index) EXPECT_EQ(runs[index].load(), 1) << count << " " << index;
    }
}

TEST(Processors, HandsOutEachIndexOnceAcrossTurns)
{
    // Around the few indexes a thread takes at a time, and past the threads allowed.
    for (const std::size_t count : {0, 1, 7, 8, 9, 100, 1'000}) {
        std::vector<std::atomic<int>> runs(count);
        eachOnThreads(count, 4, 8, [&runs](std::size_t index) { ++runs[index]; });
        for (std::size_t index = 0; index < count; ++index) EXPECT_EQ(runs[index].load(), 1) << count << " " << index;
    }
}

TEST(Processors, GivesTheFirstFailureOnlyOnceEveryShareIsDone)
{
    // This thread's own share fails first; the others finish only after it has.
    std::atomic<bool> failed = false;
    std::atomic<int> finished = 0;
    try {
        onThreads(6, [&failed, &finished](std::size_t index) {
            if (index == 0) {
                failed = true;
                throw std::runtime_error("share 0");
            }
            while (!failed) std::this_thread::yield();
            ++finished;
        });
        FAIL() << "the failure was lost";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "share 0");
    }
    EXPECT_EQ(finished.load(), 5);
}

TEST(Processors, SharesThatSplitTheirWorkAgainFinish)
{
    // Every worker may be busy with an outer share that waits for its own: those wait for no one.
    std::atomic<int> runs = 0;
    onThreads(usableProcessors() + 2, [&runs](std::size_t) {
        onThreads(usableProcessors() + 2, [&runs](std::size_t) {
            eachOnThreads(32, 4, 8, [&runs](std::size_t) { ++runs; });
        });
    });
    const auto shares = static_cast<int>(usableProcessors() + 2);
    EXPECT_EQ(runs.load(), shares * shares * 32);
}

TEST(Processors, RunsAShareBesideThisThreadsOwnWhereAProcessorAllows)
{
    if (usableProcessors() < 2) GTEST_SKIP() << "one processor: every share runs on the calling thread";
    std::mutex lock;
    std::condition_variable met;
    bool second = false;
    bool metInTime = false;
    onThreads(2, [&](std::size_t index) {
        std::unique_lock hold(lock);
        if (index == 1) {
            second = true;
            met.notify_all();
        } else {
            // The second share must start while this one still runs: on a worker, not after it here.
            metInTime = met.wait_for(hold, std::chrono::seconds(30), [&second] { return second; });
        }
    });
    EXPECT_TRUE(metInTime);
}

}  // namespace
}  // namespace tarnel
