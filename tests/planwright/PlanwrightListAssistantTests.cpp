#include "support/PlanwrightClientFixture.h"

#include "core/planwright/PlanwrightAssistantEndpoint.h"
#include "core/planwright/PlanwrightListAssistant.h"
#include "core/planwright/TransportError.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

const Answer busyAnswer = Answer::json(503, R"({"error":"Busy right now.","code":"busy"})");

// The session's part as the adapter sees it, sending through a real client.
class ClientSession : public PlanwrightAssistantSession {
public:
    explicit ClientSession(PlanwrightClient& client) : client_(client) {}

    State assistantState() override { return state; }
    std::string askAssistant(const PlanwrightAssistantRequest& request, const ListAssistant::OnText& onText,
                             std::stop_token stop) override
    {
        ++asked;
        try {
            return PlanwrightAssistantEndpoint::assistant(client_, request, onText, stop);
        } catch (...) {
            if (afterFailure) afterFailure();
            throw;
        }
    }

    State state{"generation-1", true, "Helper"};
    int asked = 0;
    std::function<void()> afterFailure;

private:
    PlanwrightClient& client_;
};

class PlanwrightListAssistantTest : public ClientTest {
protected:
    PlanwrightListAssistantTest() : session(std::make_shared<ClientSession>(client())) {}

    PlanwrightListAssistant handedOut(const std::string& name = "Helper")
    {
        return PlanwrightListAssistant(session, "generation-1", name, clock);
    }

    static AssistRequest request(std::optional<std::string> task = std::nullopt)
    {
        AssistRequest request;
        request.instructions = "Read.";
        request.catalog = "B12";
        request.message = "two B12";
        request.task = std::move(task);
        return request;
    }

    std::string failure(PlanwrightListAssistant assistant, const AssistRequest& asked)
    {
        try {
            assistant.ask(asked);
        } catch (const AssistantFailure& failure) {
            return failure.message();
        }
        ADD_FAILURE() << "no AssistantFailure";
        return {};
    }

    std::shared_ptr<ClientSession> session;
};

TEST_F(PlanwrightListAssistantTest, SendsTheRequestAsOneUserMessage)
{
    server.on("POST", assistantPath, Answer::json(200, R"({"text":"[]"})"));
    EXPECT_EQ(handedOut().ask(request()), "[]");
    EXPECT_EQ(handedOut().frozen()->name(), "Helper");
    const Json sent = parsedJson(requestsTo(assistantPath).at(0).body);
    EXPECT_EQ(sent.at("task"), "list");
    EXPECT_EQ(sent.at("messages"), parsedJson(R"([{"role":"user","content":"two B12"}])"));
    EXPECT_FALSE(sent.contains("stream"));
    EXPECT_FALSE(sent.contains("image"));
}

TEST_F(PlanwrightListAssistantTest, StaleAssistantsSendNothing)
{
    struct Row {
        const char* name;
        PlanwrightAssistantSession::State state;
        std::string handedOutName;
        std::optional<std::string> task;
        std::string expected;
    };
    const Row rows[] = {
        {"signed in again",
         {"generation-2", true, "Helper"},
         "Helper",
         "draft",
         "The Planwright sign-in changed while Helper was drafting. Draft again."},
        {"AI withdrawn",
         {"generation-1", false, "Helper"},
         "Helper",
         "picture",
         "The Planwright sign-in changed while Helper was reading the picture. Ask again."},
        {"signed in again, list",
         {"generation-2", true, "Helper"},
         "Helper",
         "quote",
         "The Planwright sign-in changed while Helper was reading the lines. Ask again."},
        {"account names none now",
         {"generation-1", true, "Brimmoral's AI"},
         "Helper",
         "draft",
         "The Planwright account changed while Helper was answering. Draft again."},
        {"another assistant",
         {"generation-1", true, "Other"},
         "Helper",
         std::nullopt,
         "The Planwright now answers with Other, not Helper. Ask again."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        session->state = row.state;
        EXPECT_EQ(failure(handedOut(row.handedOutName), request(row.task)), row.expected);
    }
    EXPECT_EQ(session->asked, 0);

    server.on("POST", assistantPath, Answer::json(200, R"({"text":"ok"})"));
    session->state = {"generation-1", true, "Named later"};
    EXPECT_EQ(handedOut("Brimmoral's AI").ask(request()), "ok");
}

TEST_F(PlanwrightListAssistantTest, BusyIsRetriedOnceAfterTwoSeconds)
{
    server.on("POST", assistantPath, busyAnswer);
    try {
        handedOut().ask(request());
        FAIL() << "no error";
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error, PlanwrightError::declined("Busy right now.", "busy", 503));
    }
    EXPECT_EQ(requestsTo(assistantPath).size(), 2u);
    EXPECT_EQ(clock.waits(), (std::vector<std::chrono::nanoseconds>{std::chrono::seconds(2)}));
}

TEST_F(PlanwrightListAssistantTest, BusyAfterTheStreamStartedIsNotRetried)
{
    makeClient(signedIn(), true);
    session = std::make_shared<ClientSession>(client());
    server.on("POST", assistantPath,
              Answer::events({{"event: error\ndata: {\"code\":\"busy\",\"error\":\"Busy\"}\n\n", nullptr}}));
    EXPECT_THROW(handedOut().ask(request(), [](const std::string&) {}, {}), PlanwrightError);
    EXPECT_EQ(requestsTo(assistantPath).size(), 1u);
    EXPECT_TRUE(clock.waits().empty());
}

// A clock on which the caller gives up while the adapter waits.
class CancelledWhileWaiting final : public Clock {
public:
    explicit CancelledWhileWaiting(std::stop_source& caller) : caller_(caller) {}
    Date now() const override { return clock_.now(); }
    Instant monotonic() const override { return clock_.monotonic(); }
    bool waitFor(std::chrono::nanoseconds duration, std::stop_token stop) override
    {
        caller_.request_stop();
        return clock_.waitFor(duration, stop);
    }

private:
    std::stop_source& caller_;
    ManualClock clock_;
};

TEST_F(PlanwrightListAssistantTest, CancelledDuringTheWaitSendsNoSecondRequest)
{
    server.on("POST", assistantPath, busyAnswer);
    std::stop_source stop;
    CancelledWhileWaiting waiting(stop);
    PlanwrightListAssistant assistant(session, "generation-1", "Helper", waiting);
    try {
        assistant.ask(request(), stop.get_token());
        FAIL() << "no error";
    } catch (const TransportError& error) {
        EXPECT_TRUE(error.isCancellation());
    }
    EXPECT_EQ(requestsTo(assistantPath).size(), 1u);
}

TEST_F(PlanwrightListAssistantTest, CancelledBeforeTheWaitPassesTheBusyErrorOn)
{
    server.on("POST", assistantPath, busyAnswer);
    std::stop_source stop;
    session->afterFailure = [&] { stop.request_stop(); };
    EXPECT_THROW(handedOut().ask(request(), stop.get_token()), PlanwrightError);
    EXPECT_EQ(requestsTo(assistantPath).size(), 1u);
}

}  // namespace
}  // namespace tarnel::testing
