#pragma once

#include "support/LoopbackServer.h"
#include "app/models/PlanwrightPaymentModel.h"
#include "core/planwright/PlanwrightSignIn.h"
#include "core/planwright/SignInBrowser.h"
#include "core/planwright/SignInCallbackSource.h"
#include "core/storage/InMemoryKeychain.h"
#include "core/storage/PlanwrightCredentialStore.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace tarnel::testing {

// A browser that "opens" the sign-in page by handing the application the callback the loopback
// Planwright would redirect to at once, or, when `answers` is false, by leaving the page open.
class LoopbackBrowser final : public SignInBrowser, public SignInCallbackSource {
public:
    explicit LoopbackBrowser(std::string base) : base_(std::move(base)) {}

    bool open(const std::string& url) override;
    void listen(Receiver receiver) override { receiver_ = std::move(receiver); }

    std::atomic<bool> answers = true;
    std::atomic<int> opened = 0;

private:
    std::string base_;
    Receiver receiver_;
};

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
    // Builds the session; `preview` makes it a PR preview build.
    PlanwrightPaymentModel& start(std::optional<std::string> preview = std::nullopt);
    // Answers the browser's code with these tokens and the account with `accountBody`.
    void answerSignIn(const std::string& access, const std::string& refresh, const std::string& scope = everyGrant);
    void answerAccount(const std::string& email, const std::string& organizationID = "100",
                       const std::string& organizationName = "North Shop");
    // Runs a sign-in to its end.
    void signIn();
    // The refresh tokens the server was asked to revoke, in order.
    std::vector<std::string> revoked() const;
    // Lets every answer that has come back reach the session: waits for the thread pool to finish
    // its work and delivers what it posted. Only while no work waits on the browser or a held answer.
    static void settle();

    LoopbackServer server;
    InMemoryKeychain keychain;
    PlanwrightCredentialStore credentials{keychain};
    LoopbackBrowser browser{server.baseURL()};
    PlanwrightSignIn signInPage{browser, browser};
    std::unique_ptr<PlanwrightPaymentModel> session;
};

}  // namespace tarnel::testing
