#pragma once

#include "core/common/Clock.h"
#include "core/leadcapture/KeychainLeadloomTokens.h"
#include "core/leadcapture/LeadloomCaptureClient.h"
#include "core/leadcapture/LeadloomCaptureError.h"
#include "core/leadcapture/LeadloomCaptureToken.h"
#include "core/leadcapture/LeadloomTokenExchange.h"
#include "core/planwright/CurlRequestTransport.h"
#include "core/planwright/TransportError.h"
#include "core/storage/CredentialKeychain.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarnel::testing {

// A well-formed lead-service token whose 43 characters repeat `fill`.
inline std::string leadToken(char fill) { return std::string(LeadloomCaptureToken::prefix()) + std::string(43, fill); }

// The exchange's 200 answer for `token`.
inline Answer exchangeAnswer(const std::string& token, int expiresIn = 3600)
{
    return Answer::json(200, R"({"access_token":")" + token + R"(","token_type":"Bearer","expires_in":)"
                                 + std::to_string(expiresIn) + R"(,"scope":"capture"})");
}

// The failure `run` threw as a LeadloomCaptureError; a failed expectation when it threw none.
inline LeadloomCaptureError captureFailure(const std::function<void()>& run)
{
    try {
        run();
    } catch (const LeadloomCaptureError& error) {
        return error;
    }
    ADD_FAILURE() << "no LeadloomCaptureError";
    return LeadloomCaptureError(LeadloomCaptureError::Kind::unexpected, "none");
}

// What `run` threw: a LeadloomCaptureError, or none for the transport's cancellation; a failed
// expectation when it threw neither.
inline std::optional<LeadloomCaptureError> failureOrCancellation(const std::function<void()>& run)
{
    try {
        run();
        ADD_FAILURE() << "no failure";
    } catch (const LeadloomCaptureError& error) {
        return error;
    } catch (const TransportError& error) {
        EXPECT_TRUE(error.isCancellation());
    }
    return std::nullopt;
}

// The loopback server playing the lead service, and a client of it over libcurl on a manual clock,
// its token in `keychain`.
class LeadloomService {
public:
    explicit LeadloomService(std::shared_ptr<CredentialKeychain> keys) : keychain(std::move(keys)) {}

    LeadloomCaptureClient client(std::string baseURL = {})
    {
        return LeadloomCaptureClient({baseURL.empty() ? server.baseURL() : baseURL, store, exchange, transport,
                                      [this] { return clock.now(); }, [] { return std::string("TarnelCapture-TEST"); },
                                      [this] { return current.load(); }});
    }

    LoopbackServer server;
    ManualClock clock;
    std::shared_ptr<CredentialKeychain> keychain;
    std::shared_ptr<KeychainLeadloomTokens> store = std::make_shared<KeychainLeadloomTokens>(keychain);
    std::shared_ptr<CurlRequestTransport> transport =
        std::make_shared<CurlRequestTransport>(clock, std::chrono::seconds(120));
    std::atomic<int> subjectCalls{0};
    std::shared_ptr<LeadloomTokenExchange> exchange =
        std::make_shared<LeadloomTokenExchange>([this](std::stop_token) {
            ++subjectCalls;
            return std::string("brimmoral-access-token");
        });
    std::atomic<bool> current{true};

    // Scripts `answer` on `method` `path` to wait, once the request is read, at the gate returned.
    std::shared_ptr<Gate> held(const std::string& method, const std::string& path, Answer answer)
    {
        auto hold = std::make_shared<Gate>();
        answer.holdUntil = hold;
        server.on(method, path, std::move(answer));
        return hold;
    }
};

}  // namespace tarnel::testing
