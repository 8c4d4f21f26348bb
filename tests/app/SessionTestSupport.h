#pragma once

#include "WindowThreadKeychain.h"
#include "app/models/Blocking.h"
#include "app/models/sellers/QuoteSellers.h"
#include "app/models/session/CheckoutService.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "core/planwright/PlanwrightSignIn.h"
#include "core/planwright/SignInBrowser.h"
#include "core/planwright/SignInCallbackSource.h"
#include "core/storage/PlanwrightCredentialStore.h"
#include "support/LoopbackServer.h"
#include "support/Patience.h"
#include "support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDeadlineTimer>
#include <QTest>

#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace tarnel::testing {

// The redirect the loopback Planwright at `base` makes after a sign-in begun at `authorizationURL`.
std::string callbackFor(const std::string& authorizationURL, const std::string& base);

// A browser that "opens" the sign-in page by handing the application the callback the loopback
// Planwright would redirect to at once, or, when `answers` is false, by leaving the page open.
class LoopbackBrowser final : public SignInBrowser, public SignInCallbackSource {
public:
    explicit LoopbackBrowser(std::string base) : base_(std::move(base)) {}

    bool open(const std::string& url, NotOpened notOpened) override;
    void listen(Receiver receiver) override { receiver_ = std::move(receiver); }

    std::atomic<bool> answers = true;
    // False: no browser opens the page, which stays unanswered.
    std::atomic<bool> opens = true;
    std::atomic<int> opened = 0;

private:
    std::string base_;
    Receiver receiver_;
};

// What a task of the session gave: its value or what it threw, if it ended within the bound.
template <class T>
struct Finished {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    bool ended = false;
    std::optional<Value> value;
    std::exception_ptr error;

    // The thrown error's description; empty when nothing was thrown.
    std::string errorText() const
    {
        if (!error) return {};
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& thrown) {
            return thrown.what();
        } catch (...) {
            return "(not a std::exception)";
        }
    }
    // Whether the error thrown is of type E.
    template <class E>
    bool threw() const
    {
        if (!error) return false;
        try {
            std::rethrow_exception(error);
        } catch (const E&) {
            return true;
        } catch (...) {
            return false;
        }
    }
};

namespace detail {
template <class T>
QCoro::Task<> collect(QCoro::Task<T> task, std::shared_ptr<Finished<T>> into)
{
    auto call = outcomeOf(std::move(task));
    auto got = co_await call;
    if (auto failure = blocking::failure(got)) {
        into->error = failure;
    } else if constexpr (std::is_void_v<T>) {
        into->value.emplace();
    } else {
        into->value = std::move(blocking::value(got));
    }
    into->ended = true;
}
}  // namespace detail

// Delivers everything already handed to this thread's event loop: after it, a model has taken in
// every answer that had come back, so a check that something did not happen is not early.
inline void deliverPosted()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Starts `task` on this thread's event loop; what it gave fills in as the loop runs. For a test
// that checks a task still waits once it has seen what the task waits on.
template <class T>
std::shared_ptr<const Finished<T>> started(QCoro::Task<T> task)
{
    auto into = std::make_shared<Finished<T>>();
    detail::collect(std::move(task), into);
    return into;
}

// Drives `task` on this thread's event loop until it ends; only a hang makes it give up.
// QCoro::waitFor is not used: in this QCoro version it never returns when the awaited task throws.
template <class T>
Finished<T> finish(QCoro::Task<T> task)
{
    const auto into = started(std::move(task));
    (void)QTest::qWaitFor([&into] { return into->ended; }, hangPatienceMs);
    return *into;
}

// Runs this thread's event loop until an answer waits at `gate`; false only on a hang. The
// request may be sent only after the models take further turns (the relay also asks the GUI
// thread before each send whether its sign-in is current), so the loop must keep running.
inline bool reached(const std::shared_ptr<Gate>& gate)
{
    return QTest::qWaitFor([&gate] { return gate->reached(); }, hangPatienceMs);
}

// One session on the loopback Planwright, with an in-memory keyring and the loopback browser.
class SessionFixture {
public:
    static constexpr const char* everyGrant = "payments assistant designs.read sales.orders zoho leadloom.capture";
    static constexpr const char* accountPath = "/api/tarnel/account";
    static constexpr const char* revokePath = "/api/oauth/revoke";

    SessionFixture();
    ~SessionFixture();

    // A connection to the loopback server with every grant, its tokens named after `name`.
    PlanwrightConnection connection(const std::string& name) const;
    // Stores `connection` in the keyring as a sign-in left from an earlier run.
    void store(const PlanwrightConnection& connection);
    // Builds the session; `preview` makes it a PR preview build. The browser part of its sign-ins
    // is `signInBrowser`, or else the fixture's loopback browser.
    PlanwrightPaymentModel& start(std::optional<std::string> preview = std::nullopt,
                                  PlanwrightSignIn* signInBrowser = nullptr);
    // Builds the session on `stored` rather than on the fixture's keyring, without waiting for its
    // read of the stored sign-in.
    PlanwrightPaymentModel& begin(const PlanwrightCredentialStore& stored,
                                  std::optional<std::string> preview = std::nullopt,
                                  PlanwrightSignIn* signInBrowser = nullptr);
    // Builds the session on `settings` over the fixture's store of the sellers, which follows it.
    PlanwrightPaymentModel& make(PlanwrightPaymentModel::Settings settings);
    // Waits until the model has read the stored sign-in and tidied an older token away after it.
    static void restored(const PlanwrightPaymentModel& model);
    // Waits until the stored sign-in is read (the older token may still be being tidied away).
    static void signInRead(const PlanwrightPaymentModel& model);
    // Answers the browser's code with these tokens and the account with `accountBody`.
    void answerSignIn(const std::string& access, const std::string& refresh, const std::string& scope = everyGrant);
    void answerAccount(const std::string& email, const std::string& organizationID = "100",
                       const std::string& organizationName = "North Shop");
    // Runs a sign-in to its end.
    void signIn();
    // Configures the session for the organization with a Zoho client on the session's transport.
    void configure(const std::string& organizationID = "200", const std::string& organizationName = "South Shop");
    // How many requests the server has received on `path`.
    std::size_t requestsTo(const std::string& path) const;
    // The refresh tokens the server was asked to revoke, in order.
    std::vector<std::string> revoked() const;
    // Lets every answer that has come back reach the session: waits for the thread pool to finish
    // its work while delivering what it posts (a worker may be waiting for an answer from this
    // thread). False when work still ran after `bound`, which only a hang reaches by default.
    static bool settle(std::chrono::milliseconds bound = hangPatience);
    // The same while `held` workers wait on answers held at a gate: it waits for the others.
    static bool settleAround(int held, std::chrono::milliseconds bound = hangPatience);
    // An answer that waits until the test opens its gate; the fixture opens it at the latest when
    // it ends, so no worker is left waiting on it.
    std::shared_ptr<Gate> hold(Answer& answer);

    LoopbackServer server;
    // The storage folder, where older versions left their payment-link files.
    TemporaryFolder storage;
    WindowThreadKeychain keychain;
    PlanwrightCredentialStore credentials{keychain};
    LoopbackBrowser browser{server.baseURL()};
    PlanwrightSignIn signInPage{browser, browser};
    // The store of the quotes' sellers every session of the fixture asks, with no model's records;
    // its claims are kept in a folder of its own.
    TemporaryFolder sellersFolder;
    QuoteSellers sellers{sellersFolder.path()};
    std::unique_ptr<PlanwrightPaymentModel> session;

private:
    std::vector<std::shared_ptr<Gate>> holds_;
};

// A session signed in with the account's organization configured: customers may be edited.
PlanwrightPaymentModel& editingSession(SessionFixture& fixture);

// Checkouts on their own demo data, with no session behind them.
CheckoutService demoCheckoutService();

}  // namespace tarnel::testing
