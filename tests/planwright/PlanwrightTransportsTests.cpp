/*
 * Drives the libcurl transports against small local servers and checks what arrives there, what
 * comes back as an answer and which failures become error codes. A transfer that has to be
 * disturbed runs on its own thread, while the test moves a manual clock, opens gates or requests a
 * stop, so long time-outs cost no real waiting. The usual order is to script the answer, start the
 * transfer, wait until it has reached a gate or delivered a chunk, act, and then read the future.
 * Stream tests also record the head and the chunks as they are handed over and compare them with
 * the returned body.
 */
#include "core/common/Clock.h"
#include "core/planwright/CurlByteStreamTransport.h"
#include "core/planwright/CurlRequestTransport.h"
#include "core/planwright/CurlTransfer.h"
#include "core/planwright/RequestTicket.h"
#include "core/planwright/TransportError.h"
#include "support/PlanwrightClientFixture.h"
#include "support/DroppingServer.h"
#include "support/LoopbackServer.h"
#include "support/RawReplyServer.h"

#include <gtest/gtest.h>

#include <future>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnel {
namespace {

using namespace std::chrono_literals;
using testing::Answer;
using testing::failureCode;
using testing::Gate;
using testing::LoopbackServer;

HTTPRequest get(const std::string& url)
{
    HTTPRequest request;
    request.url = url;
    return request;
}

// Runs `work` on a thread of its own, so the test can act on the transfer while it runs.
template <class Work>
auto running(Work work)
{
    // The launch policy matters: without it the work might be put off until get(), and a test
    // waiting for a gate would wait for a transfer that never started. The returned future also
    // waits for the work when it is destroyed, so the locals the work refers to must be declared
    // before it.
    return std::async(std::launch::async, std::move(work));
}

// Collects what a byte-stream transfer hands over, and lets the test wait for a chunk.
class StreamRecorder {
public:
    ByteStreamTransport::Head head()
    {
        // The callbacks keep a pointer to the recorder, so it has to outlive the transfer that
        // uses them.
        return [this](const HTTPResponse& response) {
            std::lock_guard lock(mutex_);
            heads_.push_back(response.status);
            events_.push_back("head");
        };
    }
    ByteStreamTransport::Chunk chunk()
    {
        return [this](std::string_view bytes) {
            {
                std::lock_guard lock(mutex_);
                chunks_.emplace_back(bytes);
                events_.push_back("chunk");
            }
            // Notifies after the lock is released, so the woken test thread can take the mutex at
            // once.
            changed_.notify_all();
        };
    }
    // Waits for at least this many chunks, for up to ten seconds of real time whatever the manual
    // clock says. It returns false when they don't come, so callers assert on the result.
    bool waitForChunks(std::size_t count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return chunks_.size() >= count; });
    }
    // Returns a copy made under the lock, because the transfer's thread may add chunks while the
    // test is still comparing.
    std::vector<std::string> chunks() const
    {
        std::lock_guard lock(mutex_);
        return chunks_;
    }
    std::vector<int> heads() const
    {
        std::lock_guard lock(mutex_);
        return heads_;
    }
    std::vector<std::string> events() const
    {
        std::lock_guard lock(mutex_);
        return events_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> chunks_;
    std::vector<int> heads_;
    // Heads and chunks in one common sequence. The two lists above can't show that the head came
    // before the first chunk.
    std::vector<std::string> events_;
};

class RequestTransportTest : public ::testing::Test {
protected:
    // Scripts a 200 answer on GET `path` that waits at the returned gate.
    std::shared_ptr<Gate> heldAnswer(const std::string& path)
    {
        auto hold = std::make_shared<Gate>();
        Answer slow = Answer::json(200, "{}");
        slow.holdUntil = hold;
        // The server's answer and the test share the gate. Through it the test learns that the
        // request has arrived, and the answer stays back until the test opens it.
        server.on("GET", path, slow);
        return hold;
    }

    LoopbackServer server;
    ManualClock clock;
    // Declared after the clock it is built with. Members are destroyed in reverse, so the
    // transport goes before its clock.
    CurlRequestTransport transport{clock};
};

TEST_F(RequestTransportTest, ReturnsARedirectAsTheAnswerWithoutFollowingIt)
{
    server.on("GET", "/start", Answer::redirect(302, server.url("/elsewhere")));
    // The target of the redirect would answer too, so a transport that followed it would show a
    // 200 and a second request instead of failing in some other way.
    server.on("GET", "/elsewhere", Answer::json(200, "{}"));

    const auto answer = transport.send(get(server.url("/start")), {});

    EXPECT_EQ(answer.response.status, 302);
    EXPECT_EQ(answer.response.headers.value("location"), server.url("/elsewhere"));
    EXPECT_EQ(answer.body, "Moved");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/start");
}

TEST_F(RequestTransportTest, SendsTheMethodHeadersQueryAndBodyAsGiven)
{
    struct Case {
        const char* method;
        std::string body;
    };
    const Case cases[] = {{"POST", R"({"a":1})"}, {"PUT", "raw bytes"}, {"DELETE", ""}, {"GET", ""}, {"POST", ""}};
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string(item.method) + " " + item.body);
        // A new server and transport for each case, so the one recorded request belongs to this
        // case and no connection is carried over.
        LoopbackServer fresh;
        CurlRequestTransport freshTransport(clock);
        fresh.on(item.method, "/api/tarnel/thing", Answer::json(200, R"({"ok":true})"));
        // The query holds an escaped space that must arrive as "a%20b", neither decoded nor
        // escaped a second time.
        HTTPRequest request = get(fresh.url("/api/tarnel/thing?organizationId=1&estimateId=a%20b"));
        request.method = item.method;
        request.headers.set("Authorization", "Bearer token");
        request.headers.set("Accept", "application/json");
        if (!item.body.empty()) request.headers.set("Content-Type", "application/json");
        request.body = item.body;

        const auto answer = freshTransport.send(request, {});

        EXPECT_EQ(answer.response.status, 200);
        EXPECT_EQ(answer.body, R"({"ok":true})");
        ASSERT_EQ(fresh.requests().size(), 1u);
        const auto received = fresh.requests().at(0);
        EXPECT_EQ(received.method, item.method);
        EXPECT_EQ(received.query, "organizationId=1&estimateId=a%20b");
        EXPECT_EQ(received.body, item.body);
        EXPECT_EQ(received.headers.value("Authorization"), "Bearer token");
        EXPECT_EQ(received.headers.value("Accept"), "application/json");
        EXPECT_FALSE(received.headers.value("Expect"));
        EXPECT_FALSE(received.headers.value("Cookie"));
        // libcurl adds a form Content-Type to a POST by itself unless told otherwise. The POST row
        // with an empty body catches this, since the test sets no such header there.
        if (item.body.empty()) {
            EXPECT_FALSE(received.headers.value("Content-Type"));
        }
    }
}

TEST_F(RequestTransportTest, NeverSendsExpectContinueForALargeBody)
{
    server.on("POST", "/big", Answer::json(200, "{}"));
    HTTPRequest request = get(server.url("/big"));
    request.method = "POST";
    // libcurl announces large uploads with "Expect: 100-continue" and waits for the server's
    // consent. A body of 200'000 bytes is meant to bring that out, and it must arrive whole
    // without the header.
    request.body = std::string(200'000, 'x');

    const auto answer = transport.send(request, {});

    EXPECT_EQ(answer.response.status, 200);
    EXPECT_EQ(server.requests().at(0).body.size(), 200'000u);
    EXPECT_FALSE(server.requests().at(0).headers.value("Expect"));
}

TEST_F(RequestTransportTest, ReturnsEveryStatusAsAnAnswer)
{
    // Error statuses are no transport failures: they come back as answers for the caller to judge.
    // 204 has an empty body because HTTP allows none with it.
    for (const int status : {200, 201, 204, 301, 400, 401, 403, 404, 409, 429, 500, 502, 503, 504}) {
        SCOPED_TRACE(status);
        const std::string path = "/status/" + std::to_string(status);
        server.on("GET", path, Answer::json(status, status == 204 ? "" : R"({"error":"x"})"));

        const auto answer = transport.send(get(server.url(path)), {});

        EXPECT_EQ(answer.response.status, status);
        EXPECT_EQ(answer.body, status == 204 ? "" : R"({"error":"x"})");
        EXPECT_EQ(answer.response.headers.value("Content-Type"), "application/json");
    }
}

TEST_F(RequestTransportTest, ServesManyThreadsAtOnce)
{
    server.on("GET", "/account", Answer::json(200, R"({"email":"a@b.c"})"));
    std::vector<std::future<int>> senders;
    for (int thread = 0; thread < 8; ++thread)
        senders.push_back(running([&] {
            int answered = 0;
            // Each comparison adds 0 or 1, so a thread returns how many of its answers were right
            // and the checks stay on the test thread. Eight threads with five rounds make the 40
            // requests.
            for (int round = 0; round < 5; ++round)
                answered += transport.send(get(server.url("/account")), {}).body == R"({"email":"a@b.c"})";
            return answered;
        }));

    for (auto& sender : senders) EXPECT_EQ(sender.get(), 5);
    EXPECT_EQ(server.requests().size(), 40u);
}

// The transfers of one transport share their connections: reads one after another go on one,
// and threads at once open far fewer connections than they send requests.
TEST(RequestTransportConnections, RequestsOfOneTransportReuseItsConnections)
{
    LoopbackServer kept(LoopbackServer::Connections::keptOpen);
    kept.on("GET", "/account", Answer::json(200, R"({"email":"a@b.c"})"));
    ManualClock clock;
    CurlRequestTransport shared(clock);
    for (int round = 0; round < 3; ++round) EXPECT_EQ(shared.send(get(kept.url("/account")), {}).response.status, 200);
    const auto sequential = kept.requests();
    ASSERT_EQ(sequential.size(), 3u);
    // The remote port is the client's end of the connection, so equal ports mean that the same
    // connection was used again.
    EXPECT_EQ(sequential[1].remotePort, sequential[0].remotePort);
    EXPECT_EQ(sequential[2].remotePort, sequential[0].remotePort);

    std::vector<std::future<int>> senders;
    for (int thread = 0; thread < 4; ++thread)
        senders.push_back(running([&] {
            int answered = 0;
            for (int round = 0; round < 10; ++round)
                answered += shared.send(get(kept.url("/account")), {}).response.status == 200;
            return answered;
        }));
    for (auto& sender : senders) EXPECT_EQ(sender.get(), 10);
    std::set<int> connections;
    for (const auto& request : kept.requests()) connections.insert(request.remotePort);
    // The 3 requests made one after another plus 4 threads with 10 each.
    EXPECT_EQ(kept.requests().size(), 43u);
    // A connection goes back to the pool only when its transfer has ended, so a thread can open
    // one while another's is on its way back; still far fewer than one per request.
    EXPECT_LT(connections.size(), 20u);
}

TEST_F(RequestTransportTest, TimesOutWhenNoDataArrivesForTheRequestTimeOut)
{
    const auto hold = heldAnswer("/slow");

    auto sending = running([&] { return failureCode([&] { transport.send(get(server.url("/slow")), {}); }); });
    // The clock may move only once the request is at the server. Moved earlier, the advance could
    // fall before the transfer's starting time and would not count towards its time-out.
    ASSERT_TRUE(hold->waitUntilReached());
    clock.advance(HTTPRequest::defaultTimeout);

    EXPECT_EQ(sending.get(), TransportError::Code::timedOut);
}

// The request's own time-out is the only one: the carrier has no shorter limit of its own.
TEST_F(RequestTransportTest, ARequestWaitsItsWholeTimeOut)
{
    const auto hold = heldAnswer("/slow");

    auto sending = running([&] { return transport.send(get(server.url("/slow")), {}).response.status; });
    ASSERT_TRUE(hold->waitUntilReached());
    clock.advance(HTTPRequest::defaultTimeout - 1s);
    // Waits until the clock has been read again, so the transfer has had the chance to notice the
    // new time. Opening the gate at once could let the answer win before a limit that is too short
    // had shown itself.
    ASSERT_TRUE(clock.waitForReads(3));
    hold->open();

    EXPECT_EQ(sending.get(), 200);
}

// Time-outs run on the monotonic reading: a changed system clock ends no transfer.
TEST_F(RequestTransportTest, AStepOfTheWallClockDoesNotTimeOutARunningTransfer)
{
    const auto hold = heldAnswer("/slow");

    auto sending = running([&] { return transport.send(get(server.url("/slow")), {}).response.status; });
    ASSERT_TRUE(hold->waitUntilReached());
    clock.set(clock.now().advanced(3600));
    // Here too the answer is released only after further clock reads; a time-out measured on the
    // wall clock would have ended the transfer by then.
    ASSERT_TRUE(clock.waitForReads(3));
    hold->open();

    EXPECT_EQ(sending.get(), 200);
}

TEST_F(RequestTransportTest, TimesOutAfterTheRequestsOwnTimeOut)
{
    const auto hold = heldAnswer("/slow");
    HTTPRequest request = get(server.url("/slow"));
    request.timeout = 5s;

    auto sending = running([&] { return failureCode([&] { transport.send(request, {}); }); });
    ASSERT_TRUE(hold->waitUntilReached());
    // Moves the clock by exactly the request's limit, so reaching the limit already counts as
    // timed out.
    clock.advance(5s);

    EXPECT_EQ(sending.get(), TransportError::Code::timedOut);
}

TEST_F(RequestTransportTest, ADroppedConnectionIsAFailureNotAShortAnswer)
{
    Answer cut = Answer::json(200, std::string(100, 'x'));
    // The body of 100 bytes is cut after 10, when the status 200 has already been received. Judged
    // by the status alone, the fragment would pass for a complete answer.
    cut.dropAfter = 10;
    server.on("GET", "/cut", cut);

    EXPECT_EQ(failureCode([&] { transport.send(get(server.url("/cut")), {}); }), TransportError::Code::connectionLost);
}

// libcurl sends a request again, on its own, when a kept-open connection closes before any answer;
// a write may then be carried out twice. Writes therefore never go on a kept-open connection.
TEST_F(RequestTransportTest, AWriteIsNeverSentAgainAfterAKeptConnectionDrops)
{
    for (const char* method : {"POST", "PUT", "PATCH", "DELETE"}) {
        SCOPED_TRACE(method);
        testing::DroppingServer dropping;
        CurlRequestTransport fresh(clock);
        // The read comes first to leave behind an open connection that the write could be tempted
        // to use.
        EXPECT_EQ(fresh.send(get(dropping.baseURL() + "/first"), {}).response.status, 200);

        HTTPRequest write = get(dropping.baseURL() + "/write");
        write.method = method;
        write.body = R"({"amount":1})";
        try {
            fresh.send(write, {});
        } catch (const TransportError&) {
            // Failing is fine; sending twice is not.
        }
        // One read and one write. A count of 3 would mean that the write was sent a second time.
        EXPECT_EQ(dropping.requests(), 2);
    }
}

TEST_F(RequestTransportTest, AClosedPortCannotBeConnectedTo)
{
    EXPECT_EQ(failureCode([&] { transport.send(get(LoopbackServer::closedPortURL() + "/x"), {}); }),
              TransportError::Code::cannotConnect);
}

TEST_F(RequestTransportTest, RefusesAddressesThatAreNotHTTP)
{
    // libcurl itself can handle ftp and file addresses, so the refusal has to come from the
    // transport. The last row is no address at all.
    for (const char* url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "not an address"}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(failureCode([&] { transport.send(get(url), {}); }), TransportError::Code::badURL);
    }
}

TEST_F(RequestTransportTest, BrokenAnswersAreFailuresAndOddOnesAreAnswers)
{
    using Code = TransportError::Code;
    struct Case {
        const char* name;
        std::string reply;
        std::optional<Code> failure;  // none: an answer with `status`
        int status;
    };
    // The replies are sent byte for byte. "short body" promises 10 bytes and delivers 3, which is
    // a lost connection, whereas a reply without a length is complete when the server closes. A
    // well-formed status that nobody has defined, such as 599, is still an answer.
    const Case cases[] = {
        {"closed without a word", "", Code::connectionLost, 0},
        {"not HTTP", "hello there\r\n\r\n", Code::badServerResponse, 0},
        {"bad status line", "HTTP/1.1 abc\r\n\r\n", Code::badServerResponse, 0},
        {"short body", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", Code::connectionLost, 0},
        {"broken chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", Code::connectionLost, 0},
        {"body up to the close", "HTTP/1.1 200 OK\r\n\r\nbody", std::nullopt, 200},
        {"unknown status", "HTTP/1.1 599 Odd\r\nContent-Length: 0\r\n\r\n", std::nullopt, 599},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        testing::RawReplyServer raw(item.reply);
        CurlByteStreamTransport streams(clock);
        // Each reply goes through both transports, which must agree on the outcome. The stream
        // call passes empty callbacks, so it also shows that a caller may leave them out.
        for (const bool streamed : {false, true}) {
            SCOPED_TRACE(streamed ? "stream" : "request");
            const auto request = get(raw.baseURL() + "/x");
            try {
                const auto answer = streamed ? streams.stream(request, {}, {}, {}) : transport.send(request, {});
                EXPECT_FALSE(item.failure) << "reported as an answer with status " << answer.response.status;
                EXPECT_EQ(answer.response.status, item.status);
            } catch (const TransportError& error) {
                // For rows that expect an answer the optional is empty, so an error fails the
                // comparison and its detail is printed.
                EXPECT_EQ(std::optional(error.code()), item.failure) << error.detail();
            }
        }
    }
}

TEST_F(RequestTransportTest, AStopRequestedBeforeSendingSendsNothing)
{
    std::stop_source stop;
    stop.request_stop();

    EXPECT_EQ(failureCode([&] { transport.send(get(server.url("/x")), stop.get_token()); }),
              TransportError::Code::cancelled);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(RequestTransportTest, InvalidatingTheTicketAbortsARunningTransfer)
{
    const auto hold = heldAnswer("/orders");
    RequestTicket ticket;

    auto sending =
        running([&] { return failureCode([&] { ticket.handOver(transport, get(server.url("/orders")), {}); }); });
    ASSERT_TRUE(hold->waitUntilReached());
    // No stop token was passed and the clock stands still, so invalidating the ticket is the only
    // thing that can end this held transfer. The single recorded request shows that it really was
    // under way.
    ticket.invalidate();

    EXPECT_EQ(sending.get(), TransportError::Code::cancelled);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(RequestTransportTest, AClosedTicketNeverReachesTheServer)
{
    RequestTicket ticket;
    // Invalidated before it is used, the ticket refuses with the same code as an aborted transfer,
    // but nothing is sent.
    ticket.invalidate();

    EXPECT_EQ(failureCode([&] { ticket.handOver(transport, get(server.url("/orders")), {}); }),
              TransportError::Code::cancelled);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(RequestTransportTest, TheCallersStopStillCancelsATicketedTransfer)
{
    const auto hold = heldAnswer("/orders");
    RequestTicket ticket;
    std::stop_source stop;

    auto sending = running(
        [&] { return failureCode([&] { ticket.handOver(transport, get(server.url("/orders")), stop.get_token()); }); });
    ASSERT_TRUE(hold->waitUntilReached());
    stop.request_stop();

    EXPECT_EQ(sending.get(), TransportError::Code::cancelled);
    // The caller's stop ends this one transfer and leaves the ticket valid, whereas invalidating a
    // ticket closes it for later requests too.
    EXPECT_TRUE(ticket.isCurrent());
}

TEST_F(RequestTransportTest, ATicketedRedirectIsReturnedNotFollowed)
{
    server.on("GET", "/orders", Answer::redirect(302, "/login"));
    RequestTicket ticket;

    const auto answer = ticket.handOver(transport, get(server.url("/orders")), {});

    EXPECT_EQ(answer.response.status, 302);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(CurlTransfer, TimesOutWhenTheWholeTransferTakesTooLongEvenWhileDataMoves)
{
    LoopbackServer server;
    ManualClock clock;
    auto second = std::make_shared<Gate>();
    auto third = std::make_shared<Gate>();
    server.on("GET", "/events", Answer::events({{"a\n", nullptr}, {"b\n", second}, {"c\n", third}}));
    StreamRecorder recorder;
    const CurlTransfer::Sinks sinks{recorder.head(), recorder.chunk()};

    auto sending = running([&] {
        // The limits are 25 seconds without data and 30 seconds in all. After 20 seconds the
        // second piece arrives and the wait for data starts again; 11 more make 31 in all but only
        // 11 without data, so only the limit on the whole transfer can have ended it.
        return failureCode([&] { CurlTransfer::run(get(server.url("/events")), {25s, 30s}, clock, sinks, {}); });
    });
    ASSERT_TRUE(recorder.waitForChunks(1));
    clock.advance(20s);
    second->open();
    // The second chunk must be in before the clock moves again. Otherwise 31 seconds without data
    // would trip the other limit, which gives the same code.
    ASSERT_TRUE(recorder.waitForChunks(2));
    clock.advance(11s);

    EXPECT_EQ(sending.get(), TransportError::Code::timedOut);
}

// Sets up a stream transport with a recorder. GoogleTest builds the fixture anew for each test, so
// the recorder starts empty.
class ByteStreamTransportTest : public ::testing::Test {
protected:
    // Blocks until the stream has ended, so it suits tests that don't interfere midway; the others
    // call the transport on a thread of their own.
    TransportAnswer stream(const std::string& path)
    {
        return transport.stream(get(server.url(path)), recorder.head(), recorder.chunk(), {});
    }

    LoopbackServer server;
    ManualClock clock;
    CurlByteStreamTransport transport{clock};
    StreamRecorder recorder;
};

TEST_F(ByteStreamTransportTest, HandsALongLineOverIn4096ByteChunks)
{
    const std::string body(10'000, 'x');
    server.on("GET", "/long", Answer::text(200, body));

    const auto answer = stream("/long");

    std::vector<std::size_t> sizes;
    for (const auto& chunk : recorder.chunks()) sizes.push_back(chunk.size());
    // Without a line end the chunks are cut by size: 4096 + 4096 + 1808 = 10'000. The sizes don't
    // depend on how the network split the data, and the returned body is whole all the same.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{4096, 4096, 1808}));
    EXPECT_EQ(answer.body, body);
}

TEST_F(ByteStreamTransportTest, EndsAChunkAtEveryCarriageReturnAndLineFeed)
{
    server.on("GET", "/lines", Answer::text(200, "a\r\nb"));

    const auto answer = stream("/lines");

    // Either character ends a chunk, so a CR LF pair gives "a\r" and then "\n" alone. The "b" has
    // no line end and is handed over when the body is finished. A reader of lines has to put up
    // with that lone "\n".
    EXPECT_EQ(recorder.chunks(), (std::vector<std::string>{"a\r", "\n", "b"}));
    EXPECT_EQ(answer.body, "a\r\nb");
}

TEST_F(ByteStreamTransportTest, AnEmptyBodyGivesTheHeadAndNoChunk)
{
    server.on("GET", "/empty", Answer::text(200, ""));

    const auto answer = stream("/empty");

    // The head is reported even when no byte follows, so a caller can rely on it to learn the
    // status.
    EXPECT_EQ(recorder.heads(), std::vector<int>{200});
    EXPECT_TRUE(recorder.chunks().empty());
    EXPECT_EQ(answer.body, "");
}

TEST_F(ByteStreamTransportTest, HandsEventsOverWhileTheAnswerIsStillArriving)
{
    auto rest = std::make_shared<Gate>();
    server.on(
        "POST", "/api/tarnel/assistant",
        Answer::events({{"event: delta\ndata: {\"text\":\"Hel\"}\n\n", nullptr}, {"event: done\ndata: {}\n\n", rest}}));
    HTTPRequest request = get(server.url("/api/tarnel/assistant"));
    request.method = "POST";
    request.body = R"({"stream":true})";

    auto sending = running([&] { return transport.stream(request, recorder.head(), recorder.chunk(), {}); });
    // The first event is handed over while the server still holds the rest back.
    ASSERT_TRUE(recorder.waitForChunks(3));
    EXPECT_EQ(recorder.chunks(), (std::vector<std::string>{"event: delta\n", "data: {\"text\":\"Hel\"}\n", "\n"}));
    rest->open();
    const auto answer = sending.get();

    EXPECT_EQ(recorder.events().front(), "head");
    EXPECT_EQ(recorder.heads(), std::vector<int>{200});
    EXPECT_EQ(answer.response.headers.value("Content-Type"), "text/event-stream");
    EXPECT_EQ(answer.body, "event: delta\ndata: {\"text\":\"Hel\"}\n\nevent: done\ndata: {}\n\n");
    // Three chunks for each of the two events: the event line, the data line and the blank line
    // that closes it.
    EXPECT_EQ(recorder.chunks().size(), 6u);
}

TEST_F(ByteStreamTransportTest, AChunkCallbackFailureStopsTheStreamWithItsOwnError)
{
    // A type that exists only in this test can't come from the transport, so catching it proves
    // that the callback's own error gets through and is not turned into a transport error.
    struct Unreadable : std::runtime_error {
        Unreadable() : std::runtime_error("unreadable") {}
    };
    server.on("GET", "/lines", Answer::text(200, "one\ntwo\nthree\n"));
    int calls = 0;

    EXPECT_THROW(transport.stream(get(server.url("/lines")), {},
                                  [&](std::string_view) {
                                      ++calls;
                                      throw Unreadable();
                                  },
                                  {}),
                 Unreadable);
    // The body has three lines, yet the callback ran once: after it throws, it is not called
    // again.
    EXPECT_EQ(calls, 1);
}

TEST_F(ByteStreamTransportTest, ADroppedStreamFailsAfterTheChunksAlreadyHandedOver)
{
    Answer events = Answer::events({{"data: one\n\n", nullptr}});
    events.dropAfterChunks = true;
    server.on("GET", "/events", events);

    EXPECT_EQ(failureCode([&] { stream("/events"); }), TransportError::Code::connectionLost);
    // Chunks already delivered are not taken back, so a caller must be ready for a failure after
    // it has used part of the stream.
    EXPECT_EQ(recorder.chunks(), (std::vector<std::string>{"data: one\n", "\n"}));
}

TEST_F(ByteStreamTransportTest, TheRequestsTimeOutLimitsTheStream)
{
    auto rest = std::make_shared<Gate>();
    server.on("GET", "/events", Answer::events({{"data: one\n\n", nullptr}, {"data: two\n\n", rest}}));
    HTTPRequest request = get(server.url("/events"));
    request.timeout = 120s;

    auto sending =
        running([&] { return failureCode([&] { transport.stream(request, recorder.head(), recorder.chunk(), {}); }); });
    ASSERT_TRUE(recorder.waitForChunks(2));
    // The first event has arrived and the second is still held. Having delivered data does not
    // spare the stream from the 120 seconds set on the request.
    clock.advance(120s);

    EXPECT_EQ(sending.get(), TransportError::Code::timedOut);
}

TEST_F(ByteStreamTransportTest, AStopRequestAbortsAStreamMidway)
{
    auto rest = std::make_shared<Gate>();
    server.on("GET", "/events", Answer::events({{"data: one\n\n", nullptr}, {"data: two\n\n", rest}}));
    std::stop_source stop;

    auto sending = running([&] {
        return failureCode(
            [&] { transport.stream(get(server.url("/events")), recorder.head(), recorder.chunk(), stop.get_token()); });
    });
    ASSERT_TRUE(recorder.waitForChunks(2));
    stop.request_stop();

    EXPECT_EQ(sending.get(), TransportError::Code::cancelled);
    // Still the two chunks of the first event: after the stop nothing more is handed over.
    EXPECT_EQ(recorder.chunks().size(), 2u);
}

}  // namespace
}  // namespace tarnel
