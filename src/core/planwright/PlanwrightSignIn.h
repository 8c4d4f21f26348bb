#pragma once

#include "core/common/Clock.h"
#include "core/planwright/SignInBrowser.h"
#include "core/planwright/SignInCallbackSource.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

namespace tarnel {

// The browser part of signing in to the Planwright: opens the authorization page and waits for
// the redirect back to the application. One sign-in runs at a time; the first event that ends it
// (the redirect, `cancel`, the caller's stop, the time-out) wins and later ones are dropped. A page
// no browser opened ends nothing: the sign-in waits on, and `unopenedPage` gives its address for
// the user to open by hand.
class PlanwrightSignIn {
public:
    static constexpr std::chrono::seconds timeout{600};

    enum class Delivery {
        accepted,  // it ended the running sign-in
        refused,   // it does not answer the running sign-in (another state), which waits on
        dropped,   // no sign-in was running
    };

    PlanwrightSignIn(SignInBrowser& browser, SignInCallbackSource& callbacks, Clock& clock = Clock::system());
    // Ends a running sign-in as cancelled and returns once its `authenticate` has returned.
    ~PlanwrightSignIn();
    PlanwrightSignIn(const PlanwrightSignIn&) = delete;
    PlanwrightSignIn& operator=(const PlanwrightSignIn&) = delete;

    // Opens `authorizationURL` and blocks until the redirect that carries `state` arrives; returns
    // that address. Throws TarnelError with the sign-in's sentences, and TransportError(cancelled)
    // after `cancel` or `stop`.
    std::string authenticate(const std::string& authorizationURL, const std::string& state,
                             std::stop_token stop = {});
    // Ends a running sign-in as cancelled; does nothing when none runs.
    void cancel();
    // The address of the running sign-in's page when the browser could not open it.
    std::optional<std::string> unopenedPage() const;
    // Called, on any thread, when `unopenedPage` changes; replaces the one before.
    void watchUnopened(std::function<void()> changed);
    // A callback address as the callback source hands it over.
    Delivery deliver(const std::string& url);

private:
    struct Attempt;
    // Who hears of a page that did not open; shared with the browser's late report, which may
    // come after this object is gone.
    struct Watch {
        std::mutex mutex;
        std::function<void()> changed;
        void tell();
    };

    void finish(const std::shared_ptr<Attempt>& attempt, std::optional<std::string> url, std::exception_ptr error);

    SignInBrowser& browser_;
    SignInCallbackSource& callbacks_;
    Clock& clock_;
    mutable std::mutex mutex_;
    std::shared_ptr<Attempt> running_;
    std::shared_ptr<Watch> watch_ = std::make_shared<Watch>();
    // Callers still inside `authenticate`; the destructor waits until none is.
    int inside_ = 0;
    std::condition_variable left_;
};

}  // namespace tarnel
