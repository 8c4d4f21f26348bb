#pragma once

#include "core/common/Json.h"
#include "core/planwright/HTTPHeaders.h"
#include "support/Patience.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace tarnel::testing {

// A point a scripted answer waits at until the test opens it, so slow answers need no sleeps.
class Gate {
public:
    void open();
    // Blocks until the gate is open.
    void pass();
    // Blocks until an answer waits at the gate (or has passed it); false after `limit`, which
    // only a hang reaches by default.
    bool waitUntilReached(std::chrono::milliseconds limit = hangPatience);
    // Whether an answer waits at the gate (or has passed it), without waiting.
    bool reached();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    bool reached_ = false;
};

// One scripted answer of the loopback server.
struct Answer {
    // A part of a streamed body; it may first wait at a gate.
    struct Chunk {
        std::string bytes;
        std::shared_ptr<Gate> after;  // wait here before sending `bytes`
    };

    int status = 200;
    HTTPHeaders headers;
    std::string body;
    // When not empty, the body is sent chunked, one HTTP chunk per element, each as soon as it is reached.
    std::vector<Chunk> chunks;
    // The whole answer waits here before anything of it is sent.
    std::shared_ptr<Gate> holdUntil;
    // The connection closes after this many bytes of `body`, though the head announced all of it.
    std::optional<std::size_t> dropAfter;
    // The streamed answer closes the connection after its chunks instead of ending the chunked body.
    bool dropAfterChunks = false;
    // When not 0, `body` is sent chunked again and again until this many bytes went out or the
    // client hung up: an answer that, for the client, never ends.
    std::size_t repeatUpTo = 0;

    static Answer json(int status, std::string body);
    static Answer text(int status, std::string body, std::string contentType = "text/plain");
    static Answer redirect(int status, std::string location);
    // A 200 text/event-stream answer sent chunk by chunk.
    static Answer events(std::vector<Chunk> chunks);
    // A 200 answer of `contentType` that repeats `piece` without end (up to `upTo` bytes).
    static Answer endless(std::string piece, std::string contentType, std::size_t upTo = std::size_t{1} << 30);
};

// A request as the loopback server received it.
struct ReceivedRequest {
    std::string method;
    std::string path;
    // The query as sent, without "?" (empty when none).
    std::string query;
    HTTPHeaders headers;
    std::string body;
    // The client's end of the connection that carried it: equal for requests on one connection.
    int remotePort = 0;

    // The query's name/value pairs in order, percent-decoded ("+" stays "+").
    std::vector<std::pair<std::string, std::string>> queryItems() const;
    // The body read as a JSON object, never throwing: a body that is not one reads as an empty
    // object (and is printed), so the test's checks of its members fail rather than the suite.
    Json json() const;
};

// A real HTTP server on 127.0.0.1 on a port of its own, answering from a script and recording
// every request. Unscripted requests get 404 with an empty body. By default each connection
// carries one request, so stopping waits for no idle connection a live client keeps; a server
// that keeps connections open waits up to a second for those when it stops.
class LoopbackServer {
public:
    enum class Connections { onePerRequest, keptOpen };
    explicit LoopbackServer(Connections connections = Connections::onePerRequest);
    // Opens every gate of the script, so no answer is left waiting, and stops the server.
    ~LoopbackServer();
    // The same, early: once it returns no answer is being made and none will be. Whatever a
    // `respond` captures that goes before the server calls it first, as a request can still come
    // in from a client that outlives the capture.
    void stop();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string baseURL() const;
    // The base address followed by `pathAndQuery`.
    std::string url(const std::string& pathAndQuery) const;
    int port() const { return port_; }

    // Answers `method` on `path` with these answers in turn; the last one repeats.
    void on(const std::string& method, const std::string& path, std::vector<Answer> answers);
    void on(const std::string& method, const std::string& path, Answer answer);
    // Answers `method` on `path` with what `respond` makes of each request (on the server's thread).
    void answerWith(const std::string& method, const std::string& path,
                    std::function<Answer(const ReceivedRequest&)> respond);

    // Every request received so far, in order of arrival.
    std::vector<ReceivedRequest> requests() const;
    // Those of `method` on `path`, in order of arrival: a test finds the request it checks by what
    // it is, as another (a sync, a refresh) may come after it.
    std::vector<ReceivedRequest> requestsOf(const std::string& method, const std::string& path) const;
    // Blocks until `count` requests have arrived; false after `limit`, which only a hang reaches by
    // default.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds limit = hangPatience) const;

    // An address on 127.0.0.1 where nothing listens.
    static std::string closedPortURL();

private:
    struct Script {
        std::vector<Answer> answers;
        std::size_t next = 0;
        std::function<Answer(const ReceivedRequest&)> respond;
    };

    std::optional<Answer> nextAnswer(const ReceivedRequest& request);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::map<std::pair<std::string, std::string>, Script> scripts_;
    std::vector<ReceivedRequest> requests_;
    std::vector<std::shared_ptr<Gate>> gates_;
};

}  // namespace tarnel::testing
