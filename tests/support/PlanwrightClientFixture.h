#pragma once

#include "core/common/Clock.h"
#include "core/common/Json.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightTransports.h"
#include "core/planwright/TransportError.h"
#include "core/records/RecordEditError.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tarnel::testing {

// What the client asked its save and saveProblem operations to do.
class SaveLog {
public:
    // Every save, in order: a connection, or none for a removal.
    std::vector<std::optional<PlanwrightConnection>> saves() const;
    std::vector<std::optional<std::string>> problems() const;
    // The next saves fail with this description until it is cleared.
    void failWith(std::optional<std::string> description);

    PlanwrightClient::Save save();
    PlanwrightClient::SaveProblem saveProblem();

private:
    mutable std::mutex mutex_;
    std::vector<std::optional<PlanwrightConnection>> saves_;
    std::vector<std::optional<std::string>> problems_;
    std::optional<std::string> failure_;
};

// The live request transport, noting each request as the client handed it over.
class RecordingTransport final : public RequestTransport {
public:
    TransportAnswer send(const HTTPRequest& request, std::stop_token stop) override;
    std::vector<HTTPRequest> requests() const;

private:
    std::shared_ptr<RequestTransport> live_ = PlanwrightTransports::live();
    mutable std::mutex mutex_;
    std::vector<HTTPRequest> requests_;
};

inline constexpr const char* tokenPath = "/api/oauth/token";
inline constexpr const char* assistantPath = "/api/tarnel/assistant";

// A token endpoint answer.
std::string tokenBody(const std::string& access, const std::string& refresh, const std::string& scope,
                      const std::string& expiresIn = "3600");

// A client of the loopback server on a manual clock, signed in with every grant and a token that
// is good for an hour.
class ClientTest : public ::testing::Test {
protected:
    ClientTest();

    PlanwrightConnection signedIn(double secondsLeft = 3600) const;
    // Builds the client; `stream` gives it the live byte-stream transport as well.
    PlanwrightClient& makeClient(PlanwrightConnection connection, bool stream = false);
    PlanwrightClient& client();

    // Requests the server received on `path`.
    std::vector<ReceivedRequest> requestsTo(const std::string& path) const;

    static constexpr const char* everyGrant = "payments assistant designs.read sales.orders zoho leadloom.capture";

    LoopbackServer server;
    ManualClock clock;
    std::shared_ptr<RecordingTransport> transport = std::make_shared<RecordingTransport>();
    SaveLog log;
    std::unique_ptr<PlanwrightClient> client_;
};

Json parsedJson(std::string_view text);

// The sentence of the PlanwrightError or TarnelError `call` throws; "returned" when it returns.
std::string failureText(const std::function<void()>& call);

// What a call ended with: "returned", the PlanwrightError's case, description, [code] and (status),
// or "other failure" for any other exception.
std::string planwrightOutcome(const std::function<void()>& call);
// The RecordEditError `save` throws; a test failure when it throws none.
RecordEditError recordEditFailure(const std::function<void()>& save);
// A 403 refusal for a missing scope, with `body`.
Answer scopeRefusal(const std::string& body = "{}");
// The code of the TransportError `work` throws; a test failure when it returns.
TransportError::Code failureCode(const std::function<void()>& work);

// Money reads the way the sentences were written: US dollars in an English locale, while it lives.
class EnglishLocale {
public:
    EnglishLocale();
    ~EnglishLocale();
    EnglishLocale(const EnglishLocale&) = delete;
    EnglishLocale& operator=(const EnglishLocale&) = delete;

private:
    std::optional<std::string> saved_;
};

}  // namespace tarnel::testing
