#include "core/common/Clock.h"
#include "core/planwright/AnswerStream.h"
#include "core/planwright/AssistantStreamEvent.h"
#include "core/planwright/CurlByteStreamTransport.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tarnel {
namespace {

TEST(AssistantStreamEvent, ReadsTheMeaningOfAnEvent)
{
    using Case = AssistantStreamEvent::Case;
    struct Row {
        const char* event;
        const char* data;
        std::optional<Case> meaning;
    };
    const std::string tooDeep =
        R"({"text":"Hello","deep":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const Row rows[] = {
        {"delta", R"({"text":"Hel"})", Case::delta},
        {"done", tooDeep.c_str(), Case::unreadable},
        {"delta", R"({"text":""})", Case::delta},
        {"delta", R"({"text":5})", Case::unreadable},
        {"delta", R"({})", Case::unreadable},
        {"delta", R"("text")", Case::unreadable},
        {"delta", "not json", Case::unreadable},
        {"done", R"({"text":"Hello","stopReason":"end_turn"})", Case::done},
        {"done", "[1]", Case::unreadable},
        {"error", R"({"code":"busy","error":"Busy."})", Case::error},
        {"error", "", Case::unreadable},
        {"message", R"({"text":"x"})", std::nullopt},
        {"Delta", R"({"text":"x"})", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.event) + " " + row.data);
        const auto meaning = AssistantStreamEvent::from({row.event, row.data});
        ASSERT_EQ(meaning.has_value(), row.meaning.has_value());
        if (meaning) {
            EXPECT_EQ(meaning->eventCase(), *row.meaning);
        }
    }
    EXPECT_EQ(AssistantStreamEvent::from({"delta", R"({"text":"Hel"})"})->text(), "Hel");
    EXPECT_EQ(*AssistantStreamEvent::from({"error", R"({"code":"busy"})"})->object(), Json({{"code", "busy"}}));
}

TEST(AssistantStreamEvent, MapsErrorCodesToStatuses)
{
    EXPECT_EQ(AssistantStreamEvent::errorStatus("busy"), 503);
    EXPECT_EQ(AssistantStreamEvent::errorStatus("not_configured"), 503);
    EXPECT_EQ(AssistantStreamEvent::errorStatus("timeout"), 504);
    EXPECT_EQ(AssistantStreamEvent::errorStatus("rate_limited"), 429);
    EXPECT_EQ(AssistantStreamEvent::errorStatus("BUSY"), 502);
    EXPECT_EQ(AssistantStreamEvent::errorStatus(""), 502);
    EXPECT_EQ(AssistantStreamEvent::errorStatus("other"), 502);
}

TEST(AssistantStreamEvent, RecognisesAnEventStreamContentType)
{
    EXPECT_TRUE(AssistantStreamEvent::isEventStream("text/event-stream"));
    EXPECT_TRUE(AssistantStreamEvent::isEventStream(" Text/Event-Stream\t; charset=utf-8"));
    EXPECT_FALSE(AssistantStreamEvent::isEventStream("application/json"));
    EXPECT_FALSE(AssistantStreamEvent::isEventStream("text/event-streams"));
    EXPECT_FALSE(AssistantStreamEvent::isEventStream(""));
    EXPECT_FALSE(AssistantStreamEvent::isEventStream(std::nullopt));
}

class AnswerStreamTest : public ::testing::Test {
protected:
    static HTTPResponse eventStream(int status = 200, const char* type = "text/event-stream")
    {
        HTTPResponse response;
        response.status = status;
        response.headers.set("Content-Type", type);
        return response;
    }

    std::vector<std::string> texts;
    AnswerStream stream{[this](const std::string& text) { texts.push_back(text); }};
};

TEST_F(AnswerStreamTest, PassesTextChunksOnAndKeepsTheDoneAnswer)
{
    stream.head(eventStream());
    stream.take("event: delta\n");
    stream.take("data: {\"text\":\"Hel\"}\n\n");
    stream.take("event: delta\ndata: {\"text\":\"\"}\n\nevent: delta\ndata: {\"text\":\"lo\"}\n\n");
    stream.take("event: done\ndata: {\"text\":\"Hello\"}\n\n");

    EXPECT_TRUE(stream.started());
    EXPECT_EQ(texts, (std::vector<std::string>{"Hel", "", "lo"}));
    ASSERT_TRUE(stream.done());
    EXPECT_EQ(*stream.done(), Json({{"text", "Hello"}}));
    EXPECT_FALSE(stream.error());
    EXPECT_FALSE(stream.unreadable());
}

TEST_F(AnswerStreamTest, NothingAfterTheDoneEventCounts)
{
    stream.head(eventStream());
    stream.take("event: done\ndata: {\"n\":1}\n\nevent: delta\ndata: {\"text\":\"late\"}\n\n");
    stream.take("event: error\ndata: {\"code\":\"busy\"}\n\n");

    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(*stream.done(), Json({{"n", 1}}));
    EXPECT_FALSE(stream.error());
}

TEST_F(AnswerStreamTest, KeepsTheErrorAnswer)
{
    stream.head(eventStream());
    stream.take("event: error\ndata: {\"code\":\"busy\",\"error\":\"Busy.\"}\n\n");

    ASSERT_TRUE(stream.error());
    EXPECT_EQ(stream.error()->at("code"), "busy");
    EXPECT_FALSE(stream.done());
}

TEST_F(AnswerStreamTest, AnUnreadableEventFailsOnceAfterTheTextBeforeIt)
{
    stream.head(eventStream());

    EXPECT_THROW(stream.take("event: delta\ndata: {\"text\":\"a\"}\n\nevent: delta\ndata: {\"text\":1}\n\n"),
                 AnswerStream::Unreadable);
    EXPECT_EQ(texts, std::vector<std::string>{"a"});
    EXPECT_TRUE(stream.unreadable());
    EXPECT_NO_THROW(stream.take("event: delta\ndata: nonsense\n\n"));
    EXPECT_EQ(texts, std::vector<std::string>{"a"});
}

TEST_F(AnswerStreamTest, OnlyA200EventStreamStarts)
{
    struct Row {
        int status;
        const char* type;
        bool starts;
    };
    const Row rows[] = {{200, "text/event-stream", true},
                        {200, " TEXT/Event-Stream ; charset=utf-8", true},
                        {201, "text/event-stream", false},
                        {200, "application/json", false},
                        {401, "text/event-stream", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.status) + " " + row.type);
        std::vector<std::string> seen;
        AnswerStream fresh([&seen](const std::string& text) { seen.push_back(text); });
        fresh.head(eventStream(row.status, row.type));
        bool threw = false;
        try {
            fresh.take("event: delta\ndata: {\"text\":\"a\"}\n\nevent: delta\ndata: 1\n\n");
        } catch (const AnswerStream::Unreadable&) {
            threw = true;
        }

        EXPECT_EQ(threw, row.starts);
        EXPECT_EQ(fresh.started(), row.starts);
        EXPECT_EQ(seen.size(), row.starts ? 1u : 0u);
        EXPECT_EQ(fresh.unreadable(), row.starts);
    }
}

TEST_F(AnswerStreamTest, ChunksBeforeTheHeadAreIgnored)
{
    stream.take("event: delta\ndata: {\"text\":\"a\"}\n\n");

    EXPECT_FALSE(stream.started());
    EXPECT_TRUE(texts.empty());
}

// The stream as the client wires it: the transport's head and chunks go straight into the stream.
TransportAnswer streamFrom(testing::LoopbackServer& server, AnswerStream& stream)
{
    ManualClock clock;
    CurlByteStreamTransport transport(clock);
    HTTPRequest request;
    request.method = "POST";
    request.url = server.url("/api/tarnel/assistant");
    request.body = R"({"stream":true})";
    return transport.stream(
        request, [&](const HTTPResponse& response) { stream.head(response); },
        [&](std::string_view chunk) { stream.take(chunk); }, {});
}

TEST(AnswerStreamOverTheNetwork, ShowsEachChunkBeforeTheRestArrives)
{
    testing::LoopbackServer server;
    auto rest = std::make_shared<testing::Gate>();
    std::vector<std::string> texts;
    std::size_t shownBeforeTheRest = 0;
    server.on(
        "POST", "/api/tarnel/assistant",
        testing::Answer::events({{"\xEF\xBB\xBF: hello\r\nevent: delta\r\ndata: {\"text\":\"Two \"}\r\n\r\n", nullptr},
                                 {"event: delta\ndata: {\"text\":\"doors\"}\n\n", nullptr},
                                 {"event: done\ndata: {\"text\":\"Two doors\"}\n\n", rest}}));
    AnswerStream stream([&](const std::string& text) {
        texts.push_back(text);
        if (texts.size() == 2) {
            shownBeforeTheRest = texts.size();
            rest->open();
        }
    });

    streamFrom(server, stream);

    EXPECT_EQ(shownBeforeTheRest, 2u);
    EXPECT_EQ(texts, (std::vector<std::string>{"Two ", "doors"}));
    ASSERT_TRUE(stream.done());
    EXPECT_EQ(stream.done()->at("text"), "Two doors");
}

TEST(AnswerStreamOverTheNetwork, AnUnreadableEventStopsTheTransfer)
{
    testing::LoopbackServer server;
    auto never = std::make_shared<testing::Gate>();
    server.on("POST", "/api/tarnel/assistant",
              testing::Answer::events(
                  {{"event: delta\ndata: {\"text\":7}\n\n", nullptr}, {"event: done\ndata: {}\n\n", never}}));
    AnswerStream stream(nullptr);

    EXPECT_THROW(streamFrom(server, stream), AnswerStream::Unreadable);
    EXPECT_TRUE(stream.started());
    EXPECT_TRUE(stream.unreadable());
    EXPECT_FALSE(stream.done());
}

TEST(AnswerStreamOverTheNetwork, ARefusedAnswerIsLeftWholeForTheRequest)
{
    testing::LoopbackServer server;
    server.on("POST", "/api/tarnel/assistant", testing::Answer::json(403, R"({"error":"No.","code":"x"})"));
    AnswerStream stream(nullptr);

    const auto answer = streamFrom(server, stream);

    EXPECT_FALSE(stream.started());
    EXPECT_EQ(answer.response.status, 403);
    EXPECT_EQ(answer.body, R"({"error":"No.","code":"x"})");
}

}  // namespace
}  // namespace tarnel
