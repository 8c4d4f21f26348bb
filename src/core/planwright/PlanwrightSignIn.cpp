#include "core/planwright/PlanwrightSignIn.h"

#include "core/common/TarnelError.h"
#include "core/planwright/TransportError.h"
#include "core/planwright/WebAddress.h"

#include <algorithm>
#include <atomic>

namespace tarnel {

struct PlanwrightSignIn::Attempt {
    std::string state;
    std::string page;
    // The browser found nothing to open the page with; set once.
    std::atomic<bool> unopened = false;
    bool ended = false;
    std::optional<std::string> url;
    std::exception_ptr error;
    // Requested when the attempt ends, which wakes the wait.
    std::stop_source wake;
};

namespace {

// The "state" item of a callback address, decoded; nothing when it has none or is no address.
std::optional<std::string> callbackState(const std::string& url)
{
    const auto address = WebAddress::parse(url);
    const auto items = address ? address->queryItems() : std::nullopt;
    if (!items) return std::nullopt;
    const auto found = std::find_if(items->begin(), items->end(), [](const auto& item) { return item.first == "state"; });
    if (found == items->end()) return std::nullopt;
    return found->second;
}

std::exception_ptr signInFailure(const char* sentence) { return std::make_exception_ptr(TarnelError(sentence)); }

}  // namespace

PlanwrightSignIn::PlanwrightSignIn(SignInBrowser& browser, SignInCallbackSource& callbacks, Clock& clock)
    : browser_(browser), callbacks_(callbacks), clock_(clock)
{
    callbacks_.listen([this](const std::string& url) { deliver(url); });
}

PlanwrightSignIn::~PlanwrightSignIn()
{
    callbacks_.listen(nullptr);
    cancel();
    // A sign-in waits on another thread: it wakes up cancelled and still takes this object's lock.
    std::unique_lock lock(mutex_);
    left_.wait(lock, [this] { return inside_ == 0; });
}

std::string PlanwrightSignIn::authenticate(const std::string& authorizationURL, const std::string& state,
                                           std::stop_token stop)
{
    auto attempt = std::make_shared<Attempt>();
    attempt->state = state;
    attempt->page = authorizationURL;
    {
        std::lock_guard lock(mutex_);
        if (running_) throw TarnelError("A Planwright sign-in is already in progress.");
        running_ = attempt;
        ++inside_;
    }
    // On every way out; the last use of this object, told to the destructor under the lock.
    struct Leaving {
        PlanwrightSignIn& signIn;
        const std::shared_ptr<Attempt>& attempt;
        ~Leaving()
        {
            std::lock_guard lock(signIn.mutex_);
            if (signIn.running_ == attempt) signIn.running_.reset();
            --signIn.inside_;
            signIn.left_.notify_all();
        }
    };
    {
        const Leaving leaving{*this, attempt};
        const std::stop_callback onStop(stop, [this, attempt] {
            finish(attempt, std::nullopt, std::make_exception_ptr(TransportError(TransportError::Code::cancelled)));
        });
        // The user may still open the page by hand: the wait goes on, with the page to show.
        const auto notOpened = [weak = std::weak_ptr<Attempt>(attempt), watch = watch_] {
            const auto unopened = weak.lock();
            if (unopened && !unopened->unopened.exchange(true)) watch->tell();
        };
        // A sign-in stopped before its wait began (its thread came late) opens no page.
        if (!stop.stop_requested() && !browser_.open(authorizationURL, notOpened)) notOpened();
        // A wait that runs its full length is the time-out; an ended attempt wakes it early.
        if (clock_.waitFor(timeout, attempt->wake.get_token())) {
            finish(attempt, std::nullopt, signInFailure("The Planwright sign-in timed out. Please try again."));
        }
    }
    if (attempt->error) std::rethrow_exception(attempt->error);
    return *attempt->url;
}

void PlanwrightSignIn::cancel()
{
    std::shared_ptr<Attempt> attempt;
    {
        std::lock_guard lock(mutex_);
        attempt = running_;
    }
    if (attempt) finish(attempt, std::nullopt, std::make_exception_ptr(TransportError(TransportError::Code::cancelled)));
}

std::optional<std::string> PlanwrightSignIn::unopenedPage() const
{
    std::lock_guard lock(mutex_);
    if (!running_ || running_->ended || !running_->unopened) return std::nullopt;
    return running_->page;
}

void PlanwrightSignIn::watchUnopened(std::function<void()> changed)
{
    std::lock_guard lock(watch_->mutex);
    watch_->changed = std::move(changed);
}

void PlanwrightSignIn::Watch::tell()
{
    std::lock_guard lock(mutex);
    if (changed) changed();
}

PlanwrightSignIn::Delivery PlanwrightSignIn::deliver(const std::string& url)
{
    std::shared_ptr<Attempt> attempt;
    {
        std::lock_guard lock(mutex_);
        if (!running_ || running_->ended) return Delivery::dropped;
        // Any program may open the application's addresses; only the redirect of this attempt
        // may end it.
        if (callbackState(url) != running_->state) return Delivery::refused;
        attempt = running_;
    }
    finish(attempt, url, nullptr);
    return Delivery::accepted;
}

void PlanwrightSignIn::finish(const std::shared_ptr<Attempt>& attempt, std::optional<std::string> url,
                              std::exception_ptr error)
{
    {
        std::lock_guard lock(mutex_);
        if (attempt->ended) return;
        attempt->ended = true;
        attempt->url = std::move(url);
        attempt->error = std::move(error);
        // The next sign-in may start at once; this one's caller still collects its result.
        if (running_ == attempt) running_.reset();
    }
    attempt->wake.request_stop();
    // Its page is no longer one to open.
    if (attempt->unopened) watch_->tell();
}

}  // namespace tarnel
