#include "core/common/Processors.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace tarnel {
namespace {

// Threads kept for the life of the process, at most one fewer than the usable processors, started
// as calls first need them: work split across threads is handed to them instead of to threads
// started for it, which would each pay for their start and for the caches a thread fills as it
// first works.
class Workers {
public:
    static Workers& shared()
    {
        // Never destroyed: a worker may still wait on it while the process exits.
        static Workers* const workers = new Workers(usableProcessors() - 1);
        return *workers;
    }

    // Starts workers until `wanted` run, as far as the processors allow and threads can be had;
    // the shares no worker takes wait for their callers, which run them themselves.
    void ensure(std::size_t wanted)
    {
        const std::lock_guard hold(lock_);
        while (started_ < std::min(wanted, most_)) {
            try {
                std::thread([this] { work(); }).detach();
                ++started_;
            } catch (const std::system_error&) {
                most_ = started_;
            }
        }
    }

    // Hands `run` to the first worker free; `call` names the call it is a share of.
    void hand(const void* call, std::function<void()> run)
    {
        {
            const std::lock_guard hold(lock_);
            waiting_.push_back({call, std::move(run)});
        }
        ready_.notify_one();
    }

    // Runs on the calling thread one share of `call` that no worker has taken yet, if one waits.
    bool runOneOf(const void* call)
    {
        std::function<void()> run;
        {
            const std::lock_guard hold(lock_);
            const auto found = std::find_if(waiting_.begin(), waiting_.end(),
                                            [call](const Share& share) { return share.call == call; });
            if (found == waiting_.end()) return false;
            run = std::move(found->run);
            waiting_.erase(found);
        }
        run();
        return true;
    }

private:
    explicit Workers(std::size_t most) : most_(most) {}

    struct Share {
        const void* call = nullptr;
        std::function<void()> run;
    };

    void work()
    {
        for (;;) {
            std::function<void()> run;
            {
                std::unique_lock hold(lock_);
                ready_.wait(hold, [this] { return !waiting_.empty(); });
                run = std::move(waiting_.front().run);
                waiting_.pop_front();
            }
            run();
        }
    }

    std::mutex lock_;
    std::condition_variable ready_;
    std::deque<Share> waiting_;
    std::size_t most_;
    std::size_t started_ = 0;
};

// What one call of `onThreads` waits for: its shares still running and the first exception thrown.
struct Outstanding {
    std::mutex lock;
    std::condition_variable done;
    std::size_t left = 0;
    std::exception_ptr failure;

    void finish(std::exception_ptr thrown)
    {
        const std::lock_guard hold(lock);
        if (thrown && !failure) failure = thrown;
        if (--left == 0) done.notify_all();
    }
};

}  // namespace

std::size_t usableProcessors()
{
    static const std::size_t count = [] {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (::sched_getaffinity(0, sizeof set, &set) != 0)
            return std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
        return std::max<std::size_t>(static_cast<std::size_t>(CPU_COUNT(&set)), 1);
    }();
    return count;
}

void onThreads(std::size_t count, const std::function<void(std::size_t)>& work)
{
    if (count == 0) return;
    Workers& workers = Workers::shared();
    workers.ensure(count - 1);
    Outstanding outstanding;
    outstanding.left = count;
    const auto share = [&work, &outstanding](std::size_t index) {
        std::exception_ptr thrown;
        try {
            work(index);
        } catch (...) {
            thrown = std::current_exception();
        }
        outstanding.finish(thrown);
    };
    for (std::size_t index = 1; index < count; ++index)
        workers.hand(&outstanding, [&share, index] { share(index); });
    share(0);
    // The shares no worker has taken yet run here: busy or missing workers never leave this call
    // waiting, also when it runs on a worker itself.
    while (workers.runOneOf(&outstanding)) {
    }
    {
        std::unique_lock hold(outstanding.lock);
        outstanding.done.wait(hold, [&outstanding] { return outstanding.left == 0; });
    }
    if (outstanding.failure) std::rethrow_exception(outstanding.failure);
}

void eachOnThreads(std::size_t count, std::size_t perThread, std::size_t mostThreads,
                   const std::function<void(std::size_t)>& each)
{
    constexpr std::size_t perTurn = 8;
    const std::size_t threads =
        std::clamp<std::size_t>(count / std::max<std::size_t>(perThread, 1), 1,
                                std::max<std::size_t>(std::min(mostThreads, usableProcessors()), 1));
    std::atomic<std::size_t> next = 0;
    onThreads(threads, [count, &each, &next](std::size_t) {
        for (std::size_t first = next.fetch_add(perTurn); first < count; first = next.fetch_add(perTurn)) {
            const std::size_t last = std::min(count, first + perTurn);
            for (std::size_t index = first; index < last; ++index) each(index);
        }
    });
}

}  // namespace tarnel
