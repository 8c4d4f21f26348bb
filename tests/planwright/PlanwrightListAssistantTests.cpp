/*
 * Checks the adapter that lets list features ask the Planwright's assistant, from its own rules up
 * to whole runs of ListAssist, ListPicture and ListPages. The adapter compares the session's
 * present state with the generation and name it was handed out with, and asks only if they still
 * fit. The session then sends through a real client to the scripted server. A busy answer is tried
 * once more after a wait on the test's clock, unless a stream had started or the caller has
 * cancelled. Tests that replace the client must rebuild the session, which refers to the old one.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/assistant/ListAssist.h"
#include "core/assistant/ListPages.h"
#include "core/assistant/ListPicture.h"
#include "core/planwright/PlanwrightAssistantEndpoint.h"
#include "core/planwright/PlanwrightListAssistant.h"
#include "core/planwright/TransportError.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

// Set as the only answer for a path, it serves every request there, so a retry meets a busy server
// again.
const Answer busyAnswer = Answer::json(503, R"({"error":"Busy right now.","code":"busy"})");

// The session's part as the adapter sees it, sending through a real client.
class ClientSession : public PlanwrightAssistantSession {
public:
    explicit ClientSession(PlanwrightClient& client) : client_(client) {}

    State assistantState() override { return state; }
    std::string askAssistant(const PlanwrightAssistantRequest& request, const ListAssistant::OnText& onText,
                             std::stop_token stop) override
    {
        // Counted before anything is sent, so zero means that the adapter never got as far as the
        // session.
        ++asked;
        try {
            return PlanwrightAssistantEndpoint::assistant(client_, request, onText, stop);
        } catch (...) {
            // Runs after the request has failed but before the adapter sees the error, which lets
            // a test cancel at exactly that point.
            if (afterFailure) afterFailure();
            throw;
        }
    }

    // Matches what handedOut() uses by default, so an assistant isn't stale until a test changes
    // this state.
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

    // Without a task the request goes out as "list", as the first test shows.
    static AssistRequest request(std::optional<std::string> task = std::nullopt)
    {
        AssistRequest request;
        request.instructions = "Read.";
        request.catalog = "B12";
        request.message = "two B12";
        request.task = std::move(task);
        return request;
    }

    // Catches only AssistantFailure, the error for a stale assistant. Errors from the server are
    // of other types and pass through.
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
    // Each row changes the session's state after the assistant was handed out. A new generation or
    // a withdrawn AI counts as a changed sign-in, and the task picks the wording: drafting,
    // reading the picture or reading the lines. A changed name has messages of its own.
    // "Brimmoral's AI" is the name used when the account gives none, so a change to it reads as a
    // changed account, not as another assistant.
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
    // The opposite change is allowed: an assistant handed out under the general name still works
    // once the account gives a name.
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
    // The first try and one retry. When that is busy too, its error reaches the caller as it is.
    EXPECT_EQ(requestsTo(assistantPath).size(), 2u);
    EXPECT_EQ(clock.waits(), (std::vector<std::chrono::nanoseconds>{std::chrono::seconds(2)}));
}

TEST_F(PlanwrightListAssistantTest, BusyAfterTheStreamStartedIsNotRetried)
{
    makeClient(signedIn(), true);
    // The session built by the fixture refers to the client that makeClient has just replaced.
    session = std::make_shared<ClientSession>(client());
    server.on("POST", assistantPath,
              Answer::events({{"event: error\ndata: {\"code\":\"busy\",\"error\":\"Busy\"}\n\n", nullptr}}));
    // Part of an answer may already have been shown by then, and a second try would send its text
    // again from the start.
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
        // Cancels before handing over to the manual clock, so the wait begins with the stop
        // already requested.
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
        // The caller gets a cancellation and not the busy error that led to the wait.
        EXPECT_TRUE(error.isCancellation());
    }
    EXPECT_EQ(requestsTo(assistantPath).size(), 1u);
}

TEST_F(PlanwrightListAssistantTest, CancelledBeforeTheWaitPassesTheBusyErrorOn)
{
    server.on("POST", assistantPath, busyAnswer);
    std::stop_source stop;
    // Here the stop comes before the adapter has decided to wait. No wait begins, and the caller
    // gets the busy error itself, unlike in the test above.
    session->afterFailure = [&] { stop.request_stop(); };
    EXPECT_THROW(handedOut().ask(request(), stop.get_token()), PlanwrightError);
    EXPECT_EQ(requestsTo(assistantPath).size(), 1u);
}

}  // namespace
}  // namespace tarnel::testing

namespace tarnel::testing {
namespace {

std::string wholeAnswer(const std::string& text)
{
    // The text is often JSON itself, so it goes through writeJson, which escapes its quotes and
    // line breaks.
    return writeJson(Json{{"text", text}});
}

std::string deltaEvent(const std::string& text)
{
    // The blank line at the end closes the event; without it a reader would keep waiting for more
    // data.
    return "event: delta\ndata: " + writeJson(Json{{"text", text}}) + "\n\n";
}

TEST_F(PlanwrightListAssistantTest, TheListAssistAsksTheServerAndRetriesUnknownSKUsOnce)
{
    // The first answer gives L1 a SKU that isn't in the catalog and L2 a good one. The second
    // corrects L1 alone and sits inside a code fence, which the reader must strip.
    server.on("POST", assistantPath,
              {Answer::json(200, wholeAnswer(R"({"lines":[{"id":"L1","sku":"ZZ30","reason":"a"},)"
                                             R"({"id":"L2","sku":"B12","reason":"b"}]})")),
               Answer::json(200, wholeAnswer(R"(```json
{"lines":[{"id":"L1","sku":"W3036","reason":"again"}]}
```)"))});
    InventoryItem b12;
    b12.id = b12.sku = "B12";
    InventoryItem w3036 = b12;
    w3036.id = w3036.sku = "W3036";
    const CabinetListReview review("mystery q1 call 555-123-4567\nmystery q2", {b12, w3036}, {}, std::nullopt);
    auto assistant = handedOut();
    const auto answer = ListAssist::ask(review, assistant, [](int) { return true; });
    ASSERT_TRUE(answer);
    // The two answers are merged: L1 comes from the second, while L2 keeps its reading from the
    // first.
    EXPECT_EQ(answer->readings.at(0).item->sku, "W3036");
    EXPECT_EQ(answer->readings.at(1).item->sku, "B12");
    const auto sent = requestsTo(assistantPath);
    ASSERT_EQ(sent.size(), 2u);
    const Json first = parsedJson(sent[0].body);
    EXPECT_EQ(first.at("task"), "list");
    EXPECT_EQ(first.at("instructions"), ListAssist::instructions);
    EXPECT_EQ(first.at("schema"), *ListAssist::schema());
    EXPECT_NE(first.at("catalog").get<std::string>().find("W3036 | "), std::string::npos);
    const std::string message = first.at("messages").at(0).at("content").get<std::string>();
    EXPECT_NE(message.find("L1 (line 1): mystery q1"), std::string::npos) << message;
    // The phone number in the first line is taken out before the list is sent.
    EXPECT_EQ(message.find("555"), std::string::npos);
    EXPECT_NE(parsedJson(sent[1].body).at("messages").at(0).at("content").get<std::string>().find(
                  "Your last answer used SKUs that aren't in the catalog: ZZ30."),
              std::string::npos);
}

TEST_F(PlanwrightListAssistantTest, AStreamedPictureAnswerReadsLikeAWholeOne)
{
    makeClient(signedIn(), true);
    session = std::make_shared<ClientSession>(client());
    const std::string text = R"({"lines":["B30 x2","W3036 x3"],"note":"the last line is faint"})";
    server.on("POST", assistantPath,
              Answer::events({{deltaEvent(text.substr(0, 20)), nullptr},
                              {deltaEvent(text.substr(20)), nullptr},
                              {"event: done\ndata: " + writeJson(Json{{"text", text}, {"stopReason", "end_turn"}}) +
                                   "\n\n",
                               nullptr}}));
    const AssistImage picture{"image/jpeg", "/9j/4AAQSkZJRg=="};
    std::string streamed;
    const std::string answer = handedOut().ask(ListPicture::request(picture, {}),
                                               [&](const std::string& part) { streamed += part; }, {});
    EXPECT_EQ(streamed, text);
    const ListPictureReading reading = ListPicture::read(answer, "Helper");
    // The lines are joined with a line break and counted, and the note gains a capital letter and
    // a full stop.
    EXPECT_EQ(reading, (ListPictureReading{"B30 x2\nW3036 x3", 2, "The last line is faint."}));
    const Json sent = parsedJson(requestsTo(assistantPath).at(0).body);
    EXPECT_EQ(sent.at("task"), "picture");
    EXPECT_EQ(sent.at("image"), parsedJson(R"({"mediaType":"image/jpeg","data":"/9j/4AAQSkZJRg=="})"));
    EXPECT_EQ(sent.at("messages").at(0).at("content"), "Write out the cabinet list in this picture.");
}

TEST_F(PlanwrightListAssistantTest, PDFPagesAreReadOneRequestAPage)
{
    // The second page gives no lines, only a note. That is a valid reading, so the run goes on and
    // the summary mentions the page.
    server.on("POST", assistantPath,
              {Answer::json(200, wholeAnswer(R"({"lines":["B30"],"note":null})")),
               Answer::json(200, wholeAnswer(R"({"lines":[],"note":"Only a signature."})"))});
    const ListPDF pdf{{ListPage{1, AssistImage{"image/jpeg", "AAAA"}}, ListPage{2, AssistImage{"image/jpeg", "BBBB"}}},
                      2, {}};
    auto assistant = handedOut();
    const auto reading = ListPages::read(pdf, {}, assistant);
    ASSERT_TRUE(reading);
    EXPECT_EQ(ListPages::summary(*reading, pdf, assistant.name()),
              "Helper read 1 line from page 1 of the PDF. Page 2 had no list on it. Page 2: Only a signature. Check it "
              "against the PDF before matching.");
    const auto sent = requestsTo(assistantPath);
    ASSERT_EQ(sent.size(), 2u);
    // The second request carries the second page's picture, so pages are sent one by one in their
    // order.
    EXPECT_EQ(parsedJson(sent[1].body).at("image").at("data"), "BBBB");
}

}  // namespace
}  // namespace tarnel::testing
