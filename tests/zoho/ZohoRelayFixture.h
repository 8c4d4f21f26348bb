#pragma once

#include "core/common/Clock.h"
#include "core/common/Json.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/zoho/ZohoClient.h"
#include "core/zoho/ZohoTransport.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tarnel::testing {

// The real relay transport, noting when each call went out on the Zoho client's clock.
class StartLog final : public ZohoTransport {
public:
    StartLog(std::shared_ptr<ZohoTransport> inner, const Clock& clock) : inner_(std::move(inner)), clock_(clock) {}

    ZohoRelayResponse zoho(const ZohoRelayRequest& request, std::stop_token stop) override;
    std::vector<Date> starts() const;
    // Blocks until `count` calls have gone out; false after ten seconds.
    bool waitForStarts(std::size_t count) const;

private:
    std::shared_ptr<ZohoTransport> inner_;
    const Clock& clock_;
    mutable std::mutex mutex_;
    mutable std::condition_variable started_;
    std::vector<Date> starts_;
};

// A Planwright client of the loopback server, signed in with every grant, that plays the relay:
// each scripted answer is the server's envelope around Zoho's status, body and Retry-After.
class ZohoRelayTest : public ::testing::Test {
protected:
    static constexpr const char* relayPath = "/api/tarnel/zoho";
    static constexpr const char* organization = "20071234";

    ZohoRelayTest();

    // The Zoho client over the relay, on `clock` unless given another.
    ZohoClient& client(Clock* zohoClock = nullptr);

    // Zoho's answer inside the relay's envelope; `body` is JSON text or empty for none.
    static Answer zohoAnswer(int status, const std::string& body, std::optional<std::string> retryAfter = {});
    // A relayed PDF document.
    static Answer pdfAnswer(const std::string& bytes, int status = 200);
    // Scripts the relay's answers to reads (GET) or writes (POST), in turn; the last repeats.
    void readsAnswer(std::vector<Answer> answers);
    void writesAnswer(std::vector<Answer> answers);

    // Runs `operation` while the relay holds back `answer` to `method` ("GET" or "POST"), stops it
    // once the relay has the request, and returns what it threw.
    std::exception_ptr stoppedOnTheWay(Answer answer, const std::string& method,
                                       const std::function<void(std::stop_token)>& operation);

    // Requests the relay received, in order.
    std::vector<ReceivedRequest> relayed() const;
    // The same requests as "GET <Zoho path>" or "POST <Zoho path>".
    std::vector<std::string> methodsAndPaths() const;

    LoopbackServer server;
    ManualClock signInClock;
    ManualClock clock;
    std::shared_ptr<PlanwrightClient> planwright;
    std::shared_ptr<StartLog> starts;
    std::unique_ptr<ZohoClient> zoho;
};

Json parsed(std::string_view text);

// Runs `operation` and returns the exception it throws (or null when it returns).
template <class Operation>
std::exception_ptr failureOf(Operation&& operation)
{
    try {
        operation();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// The sentence of a thrown error, with its type named when it is not `Expected`.
template <class Expected>
::testing::AssertionResult failsWith(const std::exception_ptr& error, const std::string& sentence)
{
    if (!error) return ::testing::AssertionFailure() << "nothing was thrown";
    try {
        std::rethrow_exception(error);
    } catch (const Expected& caught) {
        if (caught.what() == sentence) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "sentence was: " << caught.what();
    } catch (const std::exception& other) {
        return ::testing::AssertionFailure() << "another error: " << typeid(other).name() << ": " << other.what();
    }
}

bool isCancellation(const std::exception_ptr& error);

// The thrown error when it is an `Error`.
template <class Error>
std::optional<Error> caught(const std::exception_ptr& error)
{
    try {
        if (error) std::rethrow_exception(error);
    } catch (const Error& found) {
        return found;
    } catch (...) {
    }
    return std::nullopt;
}

}  // namespace tarnel::testing
