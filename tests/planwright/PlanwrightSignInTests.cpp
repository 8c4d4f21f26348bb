#include "core/common/Clock.h"
#include "core/common/TarnelError.h"
#include "core/planwright/OAuthProof.h"
#include "core/planwright/PlanwrightSignIn.h"
#include "core/planwright/TransportError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tarnel {
namespace {

constexpr const char* page = "https://planwright.example/oauth/authorize?state=S1";

// A browser that notes each page it was asked to open and lets the test wait for it.
class RecordingBrowser final : public SignInBrowser {
public:
    bool open(const std::string& url, NotOpened notOpened) override
    {
        {
            std::lock_guard lock(mutex_);
            opened_.push_back(url);
            notOpened_ = std::move(notOpened);
        }
        changed_.notify_all();
        return opens;
    }
    // The opener's late report that no browser took the last page.
    void reportNotOpened()
    {
        NotOpened report;
        {
            std::lock_guard lock(mutex_);
            report = notOpened_;
        }
        report();
    }
    bool waitForOpened(std::size_t count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return opened_.size() >= count; });
    }

    bool opens = true;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> opened_;
    NotOpened notOpened_;
};

// Counts what the sign-in tells of its unopened page, and lets the test wait for a count.
class UnopenedWatch {
public:
    explicit UnopenedWatch(PlanwrightSignIn& signIn)
    {
        signIn.watchUnopened([this] {
            {
                std::lock_guard lock(mutex_);
                ++told_;
            }
            changed_.notify_all();
        });
    }
    bool waitForTold(int count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return told_ >= count; });
    }
    int told()
    {
        std::lock_guard lock(mutex_);
        return told_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int told_ = 0;
};

// The application's URL scheme as the test drives it.
class TestCallbacks final : public SignInCallbackSource {
public:
    void listen(Receiver receiver) override { receiver_ = std::move(receiver); }
    void arrive(const std::string& url)
    {
        if (receiver_) receiver_(url);
    }
    bool listening() const { return static_cast<bool>(receiver_); }

private:
    Receiver receiver_;
};

std::string callback(const std::string& state) { return "com.brimmoral.tarnel://planwright/callback?code=C&state=" + state; }

std::string failureOf(std::future<std::string>& waiting)
{
    try {
        waiting.get();
    } catch (const TarnelError& error) {
        return error.what();
    } catch (const TransportError& error) {
        return error.isCancellation() ? "cancelled" : error.what();
    }
    return "returned";
}

TEST(OAuthProof, VerifierAndStateAre43UrlSafeCharactersAndDiffer)
{
    const OAuthProof proof;
    for (const std::string& text : {proof.verifier, proof.state, proof.challenge()}) {
        EXPECT_EQ(text.size(), 43u);
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos)
            << text;
    }
    EXPECT_NE(proof.verifier, proof.state);
    EXPECT_NE(OAuthProof().verifier, proof.verifier);
    EXPECT_EQ(proof.challenge(), proof.challenge());
}

TEST(OAuthProof, ChallengeIsTheS256TransformOfTheVerifier)
{
    // The example of RFC 7636, appendix B.
    const OAuthProof proof("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk", "state");
    EXPECT_EQ(proof.challenge(), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

class SignInTest : public ::testing::Test {
protected:
    std::future<std::string> started(PlanwrightSignIn& signIn, std::stop_token stop = {})
    {
        auto waiting = std::async(std::launch::async, [&signIn, stop] { return signIn.authenticate(page, "S1", stop); });
        EXPECT_TRUE(browser.waitForOpened(++opened));
        return waiting;
    }

    RecordingBrowser browser;
    TestCallbacks callbacks;
    std::size_t opened = 0;
};

TEST_F(SignInTest, TheRedirectDeliveredWhileWaitingEndsTheSignIn)
{
    PlanwrightSignIn signIn(browser, callbacks);
    auto waiting = started(signIn);
    callbacks.arrive(callback("S1"));
    EXPECT_EQ(waiting.get(), callback("S1"));
}

TEST_F(SignInTest, ASecondSignInWhileOneRunsIsRefusedAndTheFirstGoesOn)
{
    PlanwrightSignIn signIn(browser, callbacks);
    auto waiting = started(signIn);
    try {
        signIn.authenticate(page, "S2");
        ADD_FAILURE() << "a second sign-in started";
    } catch (const TarnelError& error) {
        EXPECT_STREQ(error.what(), "A Planwright sign-in is already in progress.");
    }
    EXPECT_EQ(signIn.deliver(callback("S1")), PlanwrightSignIn::Delivery::accepted);
    EXPECT_EQ(waiting.get(), callback("S1"));
}

TEST_F(SignInTest, ACallbackOfAnotherStateIsRefusedAndTheSignInWaitsOn)
{
    PlanwrightSignIn signIn(browser, callbacks);
    auto waiting = started(signIn);
    EXPECT_EQ(signIn.deliver(callback("forged")), PlanwrightSignIn::Delivery::refused);
    EXPECT_EQ(signIn.deliver("com.brimmoral.tarnel://planwright/callback?code=C"), PlanwrightSignIn::Delivery::refused);
    EXPECT_EQ(signIn.deliver(callback("S1")), PlanwrightSignIn::Delivery::accepted);
    EXPECT_EQ(waiting.get(), callback("S1"));
    // The first event wins: a later one finds nothing running.
    EXPECT_EQ(signIn.deliver(callback("S1")), PlanwrightSignIn::Delivery::dropped);
}

TEST_F(SignInTest, ACallbackWithNoSignInRunningIsDropped)
{
    ManualClock clock;
    PlanwrightSignIn signIn(browser, callbacks, clock);
    EXPECT_EQ(signIn.deliver(callback("S1")), PlanwrightSignIn::Delivery::dropped);
    // The next sign-in does not take it up: it waits, here until its time-out.
    EXPECT_THROW(signIn.authenticate(page, "S1"), TarnelError);
}

TEST_F(SignInTest, TheWaitEndsAfterSixHundredSeconds)
{
    ManualClock clock;
    PlanwrightSignIn signIn(browser, callbacks, clock);
    try {
        signIn.authenticate(page, "S1");
        ADD_FAILURE() << "no time-out";
    } catch (const TarnelError& error) {
        EXPECT_STREQ(error.what(), "The Planwright sign-in timed out. Please try again.");
    }
    EXPECT_EQ(clock.waits(), (std::vector<std::chrono::nanoseconds>{std::chrono::seconds(600)}));
    EXPECT_EQ(signIn.deliver(callback("S1")), PlanwrightSignIn::Delivery::dropped);
}

TEST_F(SignInTest, CancelAndTheCallersStopEndTheSignInAsCancelled)
{
    PlanwrightSignIn signIn(browser, callbacks);
    signIn.cancel();  // nothing runs: nothing happens

    auto cancelled = started(signIn);
    signIn.cancel();
    EXPECT_EQ(failureOf(cancelled), "cancelled");

    std::stop_source stop;
    auto stopped = started(signIn, stop.get_token());
    stop.request_stop();
    EXPECT_EQ(failureOf(stopped), "cancelled");
}

// With no browser to open the page, the sign-in waits on and gives the page's address, which
// the user may open by hand: the redirect still signs in, and a cancel still ends it.
TEST_F(SignInTest, APageNoBrowserOpenedWaitsOnWithItsAddress)
{
    browser.opens = false;
    PlanwrightSignIn signIn(browser, callbacks);
    UnopenedWatch watch(signIn);
    auto waiting = started(signIn);
    ASSERT_TRUE(watch.waitForTold(1));
    EXPECT_EQ(signIn.unopenedPage(), std::optional<std::string>(page));
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    callbacks.arrive(callback("S1"));
    EXPECT_EQ(waiting.get(), callback("S1"));
    EXPECT_EQ(signIn.unopenedPage(), std::nullopt);
    EXPECT_EQ(watch.told(), 2);

    // The opener started, then said it found no browser: the same, until the cancel.
    browser.opens = true;
    auto cancelled = started(signIn);
    EXPECT_EQ(signIn.unopenedPage(), std::nullopt);
    browser.reportNotOpened();
    ASSERT_TRUE(watch.waitForTold(3));
    EXPECT_EQ(signIn.unopenedPage(), std::optional<std::string>(page));
    signIn.cancel();
    EXPECT_EQ(failureOf(cancelled), "cancelled");
    EXPECT_EQ(signIn.unopenedPage(), std::nullopt);
    EXPECT_EQ(watch.told(), 4);
    // A report that comes after its sign-in ended changes nothing.
    browser.reportNotOpened();
    EXPECT_EQ(signIn.unopenedPage(), std::nullopt);
    EXPECT_EQ(watch.told(), 4);
}

// The system clock, slow to come back from a wait that was ended early, as a busy machine may be.
class SlowWakingClock final : public Clock {
public:
    Date now() const override { return Clock::system().now(); }
    Instant monotonic() const override { return Clock::system().monotonic(); }
    bool waitFor(std::chrono::nanoseconds duration, std::stop_token stop) override
    {
        const bool full = Clock::system().waitFor(duration, stop);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        woke = true;
        return full;
    }
    std::atomic<bool> woke = false;
};

// The application may end while the browser page is still open: the waiting thread must be done
// with the sign-in before it is gone.
TEST_F(SignInTest, EndingWhileASignInWaitsCancelsItAndWaitsForItToReturn)
{
    SlowWakingClock clock;
    auto signIn = std::make_unique<PlanwrightSignIn>(browser, callbacks, clock);
    auto waiting = started(*signIn);
    signIn.reset();
    EXPECT_TRUE(clock.woke);
    EXPECT_EQ(failureOf(waiting), "cancelled");
}

TEST_F(SignInTest, StopsListeningWhenGone)
{
    {
        PlanwrightSignIn signIn(browser, callbacks);
        EXPECT_TRUE(callbacks.listening());
    }
    EXPECT_FALSE(callbacks.listening());
}

}  // namespace
}  // namespace tarnel
