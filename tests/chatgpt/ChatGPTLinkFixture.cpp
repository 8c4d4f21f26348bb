/*
 * Lets a test drive a ChatGPTLink by hand, with a job queue and a clock that move only when the
 * test says so. A request blocks on a thread of its own and its outcome is posted as a job;
 * runUntil runs the jobs on the thread that calls it, so the link's completion callbacks stay off
 * the request threads. mutex_ guards jobs_ and events_, which those threads also touch. Timers are
 * only recorded, and advance fires them in order of their due time.
 */
#include "ChatGPTLinkFixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace tarnel::testing {

LinkTest::LinkTest() : play_(server, [this] { note(); })
{
    server.on("POST", tokenPath, Answer::json(200, tokenBody("access-2", "refresh-2", everyGrant)));
    makeClient(signedIn());
}

LinkTest::~LinkTest()
{
    // Held answers are let go first: a thread still waiting for one would not end, and join would
    // block.
    play_.release();
    for (auto& thread : threads_) thread.join();
}

void LinkTest::post(std::function<void()> job)
{
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        ++events_;
    }
    changed_.notify_all();
}

// Adds no job, but wakes runUntil so that a condition on received requests is looked at again.
void LinkTest::note()
{
    {
        const std::lock_guard lock(mutex_);
        ++events_;
    }
    changed_.notify_all();
}

ChatGPTLink& LinkTest::makeLink(const std::function<void(ChatGPTLink::Options&)>& adjust)
{
    ChatGPTLink::Options options(
        [this](std::string method, ChatGPTLink::Options::Query query, std::shared_ptr<const Json> body,
               std::function<void(ChatGPTLink::Options::Outcome)> done) {
            if (failNextRequest) {
                ChatGPTLink::Options::Outcome outcome;
                // Emptied before it is called, so one request fails and the next goes out as
                // usual. This outcome is not counted in replies.
                outcome.error = std::exchange(failNextRequest, {})();
                post([done, outcome] { done(outcome); });
                return;
            }
            // Captured by value, because the thread outlives this call; the shared pointer keeps
            // the body alive.
            threads_.emplace_back([this, method, query, body, done] {
                ChatGPTLink::Options::Outcome outcome;
                try {
                    auto answer = client().screenLink(method, query, body.get());
                    outcome.reply = {answer.status, answer.json};
                } catch (...) {
                    // An exception that left the thread would end the whole test program.
                    outcome.error = std::current_exception();
                }
                post([this, done, outcome] {
                    ++replies;
                    done(outcome);
                });
            });
        },
        [this] { return account; }, [this] { return generation; },
        [this](ChatGPTCommand command, std::string by, std::function<bool()> stillValid,
               std::function<void(ChatGPTAnswer)> done) {
            runs.push_back({command, by, stillValid, done});
            if (answerAtOnce) done(ChatGPTAnswer{.ok = true, .note = std::nullopt, .state = panel()});
        },
        [this] { return panel(); }, [this](const ChatGPTStatus& status) { statuses.push_back(status); },
        [this](double seconds, std::function<void()> done) {
            timers.push_back({seconds, now.advanced(seconds), std::move(done)});
        },
        [this](std::function<void()> job) { post(std::move(job)); });
    options.now = [this] { return now; };
    // Applied last, so a test can override any option set above, the clock included.
    if (adjust) adjust(options);
    link_ = ChatGPTLink::make(std::move(options));
    return *link_;
}

bool LinkTest::runUntil(const std::function<bool()>& done)
{
    std::unique_lock lock(mutex_);
    while (true) {
        while (!jobs_.empty()) {
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            // Unlocked while the job runs, since a job may call post, which takes the same mutex.
            lock.unlock();
            job();
            lock.lock();
        }
        // Read before done() is asked. An event that comes in during the check then differs from
        // seen, and the wait below returns at once instead of missing it.
        const auto seen = events_;
        lock.unlock();
        if (done()) return true;
        lock.lock();
        // Woken by a posted job or by a request reaching the server; the limit only ends a test that
        // would otherwise hang.
        if (!changed_.wait_for(lock, std::chrono::seconds(30), [&] { return events_ != seen; })) {
            lock.unlock();
            return done();
        }
    }
}

void LinkTest::advance(double seconds)
{
    const auto end = now.advanced(seconds);
    while (true) {
        // Runs what is already queued before looking for a timer, since a job may set one.
        runUntil([] { return true; });
        Timer* due = nullptr;
        for (auto& timer : timers) {
            // The earliest due timer goes first, and of two due together the one made first. With
            // advance(5) from 0, a timer due at 1 that sets another of 2 seconds has that one fire
            // too, at 3.
            if (!timer.fired && timer.due <= end && (due == nullptr || timer.due < due->due)) due = &timer;
        }
        if (due == nullptr) break;
        due->fired = true;
        // The clock never steps back, even for a timer that was already overdue.
        now = std::max(now, due->due);
        // Copied out first, because the job may add timers and due may then no longer point to
        // this one.
        auto job = due->done;
        job();
    }
    now = end;
    runUntil([] { return true; });
}

std::vector<double> LinkTest::takeWaits()
{
    std::vector<double> waits;
    // waitsTaken_ stays where it stopped, so a wait is handed out once, whether or not its timer
    // has fired.
    for (; waitsTaken_ < timers.size(); ++waitsTaken_) waits.push_back(timers[waitsTaken_].seconds);
    return waits;
}

std::optional<double> LinkTest::nextWait()
{
    const auto pending = [&] {
        return std::any_of(timers.begin(), timers.end(), [](const Timer& t) { return !t.fired; });
    };
    if (!runUntil(pending)) return std::nullopt;
    // Gives the unfired timer that was made first, which need not be the one due first.
    for (const auto& t : timers) {
        if (!t.fired) return t.seconds;
    }
    return std::nullopt;
}

std::vector<ReceivedRequest> LinkTest::sent(const std::string& method) const { return play_.received(method); }

std::vector<Json> LinkTest::bodies(const std::string& method) const { return play_.bodies(method); }

std::vector<Json> LinkTest::acknowledgements() const
{
    std::vector<Json> found;
    for (auto& body : bodies("PATCH")) {
        // Acknowledgements and state reports are both PATCH requests; the "ack" key alone tells
        // them apart, here and in reports().
        if (body.contains("ack")) found.push_back(std::move(body));
    }
    return found;
}

std::vector<Json> LinkTest::reports() const
{
    std::vector<Json> found;
    for (auto& body : bodies("PATCH")) {
        if (!body.contains("ack")) found.push_back(std::move(body));
    }
    return found;
}

ChatGPTState LinkTest::panel() const
{
    std::vector<ChatGPTRow> rows;
    // Rows count from 1, so row 2 is "h2", "Item 2", and a panelCount of 0 gives no rows.
    for (int n = 1; n <= panelCount; ++n)
        rows.push_back({n, "h" + std::to_string(n), "Item " + std::to_string(n), "", ""});
    return ChatGPTState(SearchMode::items, "B30", panelCount, 1, rows, std::nullopt, std::nullopt, std::nullopt, true,
                        true);
}

}  // namespace tarnel::testing
