// Answers of any size: what a server (or a proxy in between) sends can never fill the memory.
#include "core/common/Clock.h"
#include "core/planwright/AnswerStream.h"
#include "core/planwright/CurlByteStreamTransport.h"
#include "core/planwright/CurlRequestTransport.h"
#include "core/planwright/TransportError.h"
#include "support/PlanwrightClientFixture.h"
#include "support/LoopbackServer.h"
#include "support/PeakMemory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace tarnel::testing {
namespace {

constexpr std::size_t megabyte = std::size_t{1} << 20;
// What one aborted answer may add to the process at its peak.
constexpr std::size_t memoryBound = 64 * megabyte;

HTTPRequest get(const std::string& url, std::size_t answerLimit)
{
    HTTPRequest request;
    request.url = url;
    request.answerLimit = answerLimit;
    return request;
}

// Runs `work` and returns how far the process's peak memory rose above what it held before.
std::size_t peakGrowth(const std::function<void()>& work)
{
    PeakMemory::reset();
    const std::size_t rest = PeakMemory::residentBytes();
    work();
    const std::size_t peak = PeakMemory::peakBytes();
    return peak > rest ? peak - rest : 0;
}

TEST(AnswerLimit, AnEndlessAnswerIsAbortedAtTheLimitAndMemoryStaysBounded)
{
    LoopbackServer server;
    server.on("GET", "/endless", Answer::endless(std::string(64 * 1024, 'x'), "application/json"));
    ManualClock clock;
    CurlRequestTransport transport(clock);

    TransportError::Code code = TransportError::Code::failed;
    const auto growth = peakGrowth(
        [&] { code = failureCode([&] { transport.send(get(server.url("/endless"), 4 * megabyte), {}); }); });

    EXPECT_EQ(code, TransportError::Code::answerTooLarge);
    EXPECT_LT(growth, memoryBound);
    RecordProperty("peakGrowthBytes", std::to_string(growth));
}

TEST(AnswerLimit, AnAnnouncedLengthPastTheLimitIsRefusedBeforeTheBody)
{
    LoopbackServer server;
    server.on("GET", "/large", Answer::json(200, std::string(2 * megabyte, ' ') + "{}"));
    ManualClock clock;
    CurlRequestTransport transport(clock);

    EXPECT_EQ(failureCode([&] { transport.send(get(server.url("/large"), megabyte), {}); }),
              TransportError::Code::answerTooLarge);
    EXPECT_EQ(transport.send(get(server.url("/large"), 3 * megabyte), {}).response.status, 200);
}

TEST(AnswerLimit, TheStreamingCarrierStopsAnEndlessLineAndMemoryStaysBounded)
{
    LoopbackServer server;
    server.on("POST", "/api/tarnel/assistant",
              Answer::endless("event: delta\ndata: " + std::string(64 * 1024, 'x'), "text/event-stream"));
    ManualClock clock;
    CurlByteStreamTransport transport(clock);
    AnswerStream stream(nullptr, 256 * 1024);
    HTTPRequest request = get(server.url("/api/tarnel/assistant"), HTTPRequest::jsonAnswerLimit);
    request.method = "POST";

    bool unreadable = false;
    const auto growth = peakGrowth([&] {
        try {
            transport.stream(
                request, [&](const HTTPResponse& response) { stream.head(response); },
                [&](std::string_view chunk) { stream.take(chunk); }, {});
        } catch (const AnswerStream::Unreadable&) {
            unreadable = true;
        }
    });

    EXPECT_TRUE(unreadable);
    EXPECT_TRUE(stream.unreadable());
    EXPECT_LT(growth, memoryBound);
    RecordProperty("peakGrowthBytes", std::to_string(growth));
}

TEST(AnswerLimit, TheStreamingCarrierKeepsItsWholeBodyWithinTheLimitToo)
{
    LoopbackServer server;
    server.on("GET", "/endless", Answer::endless(std::string(1023, 'x') + "\n", "text/plain"));
    ManualClock clock;
    CurlByteStreamTransport transport(clock);

    EXPECT_EQ(failureCode([&] { transport.stream(get(server.url("/endless"), megabyte), {}, {}, {}); }),
              TransportError::Code::answerTooLarge);
}

class ClientAnswerLimit : public ClientTest {};

TEST_F(ClientAnswerLimit, PastTheLimitTheRequestFailsWithItsCarriersSentence)
{
    const char* path = "/api/tarnel/records";
    server.on("GET", path, Answer::endless(std::string(64 * 1024, ' '), "application/json"));
    server.on("POST", "/api/tarnel/assistant",
              Answer::endless("event: delta\ndata: " + std::string(64 * 1024, 'x'), "text/event-stream"));
    makeClient(signedIn(), true);

    try {
        client().send("GET", path, PlanwrightClient::Scope::records);
        ADD_FAILURE() << "an endless answer was read";
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error, PlanwrightError::unavailable("The Planwright did not answer. Try again."));
    }

    PlanwrightClient::SendOptions streamed;
    streamed.stream = std::make_shared<AnswerStream>([](const std::string&) {});
    try {
        client().send("POST", "/api/tarnel/assistant", PlanwrightClient::Scope::assistant, streamed);
        ADD_FAILURE() << "an endless line was read";
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error, PlanwrightError::unreadableStream());
    }
}

TEST_F(ClientAnswerLimit, APDFMayBeLargerThanAJSONAnswer)
{
    const char* path = "/api/tarnel/zoho";
    const std::string large(HTTPRequest::jsonAnswerLimit + 1, '%');
    server.on("GET", path, {Answer::text(200, large, "application/pdf"), Answer::text(200, large, "application/pdf")});

    PlanwrightClient::SendOptions pdf;
    pdf.pdf = true;
    const Json result = client().send("GET", path, PlanwrightClient::Scope::zoho, pdf);
    EXPECT_EQ(result.at(PlanwrightClient::relayedPDFKey).get_binary().size(), large.size());
    try {
        client().send("GET", path, PlanwrightClient::Scope::zoho);
        ADD_FAILURE() << "a JSON request took a PDF's size";
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error, PlanwrightError::unavailable("The Planwright did not answer. Try again."));
    }
}

}  // namespace
}  // namespace tarnel::testing
