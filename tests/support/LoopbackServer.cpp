/*
 * Runs an httplib server on its own thread and answers each request from a table keyed by method
 * and path. A request is copied into a ReceivedRequest, nextAnswer picks or makes its answer, the
 * request is recorded, and play sends the answer, waiting at gates on the way. The server's mutex
 * guards scripts, recorded requests and known gates, and is held neither while a `respond` runs
 * nor while an answer is played. Stopping has to open the gates before it joins the thread.
 */
#include "support/LoopbackServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace tarnel::testing {

void Gate::open()
{
    {
        std::lock_guard lock(mutex_);
        open_ = true;
    }
    changed_.notify_all();
}

void Gate::pass()
{
    // Both flags stay set once set: after open(), later answers pass without blocking, and
    // waitUntilReached still returns true for an answer that has long gone through.
    std::unique_lock lock(mutex_);
    reached_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
}

bool Gate::waitUntilReached(std::chrono::milliseconds limit)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [this] { return reached_; });
}

bool Gate::reached()
{
    std::lock_guard lock(mutex_);
    return reached_;
}

Answer Answer::json(int status, std::string body)
{
    Answer answer;
    answer.status = status;
    answer.headers.set("Content-Type", "application/json");
    answer.body = std::move(body);
    return answer;
}

Answer Answer::text(int status, std::string body, std::string contentType)
{
    Answer answer;
    answer.status = status;
    answer.headers.set("Content-Type", contentType);
    answer.body = std::move(body);
    return answer;
}

Answer Answer::redirect(int status, std::string location)
{
    Answer answer = text(status, "Moved");
    answer.headers.set("Location", location);
    return answer;
}

Answer Answer::events(std::vector<Chunk> chunks)
{
    Answer answer;
    answer.headers.set("Content-Type", "text/event-stream");
    answer.chunks = std::move(chunks);
    return answer;
}

Answer Answer::endless(std::string piece, std::string contentType, std::size_t upTo)
{
    Answer answer = text(200, std::move(piece), std::move(contentType));
    answer.repeatUpTo = upTo;
    return answer;
}

namespace {

// Put before the type of a multipart body while httplib reads it, so it reads the bytes unparsed.
constexpr std::string_view rawBodyMark = "loopback-raw+";

int hexValue(char digit)
{
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

std::string percentDecoded(std::string_view text)
{
    std::string decoded;
    for (std::size_t index = 0; index < text.size(); ++index) {
        // An escape counts only with two hex digits after it; otherwise the "%" is kept as it is,
        // as in "50%" or "%zz". In "a%20b" the digits 2 and 0 give 2 * 16 + 0 = 32, a space, and
        // the index skips both.
        if (text[index] == '%' && index + 2 < text.size() && hexValue(text[index + 1]) >= 0 &&
            hexValue(text[index + 2]) >= 0) {
            decoded.push_back(static_cast<char>(hexValue(text[index + 1]) * 16 + hexValue(text[index + 2])));
            index += 2;
        } else {
            decoded.push_back(text[index]);
        }
    }
    return decoded;
}

// Sends `answer` through httplib's response; waits at its gates on the server's worker thread.
void play(const Answer& answer, httplib::Response& response)
{
    // Waiting before anything is set holds back the status line too, so the client sees no part of
    // the answer until the gate opens.
    if (answer.holdUntil) answer.holdUntil->pass();
    response.status = answer.status;
    // The type is kept apart from the other headers because httplib's body setters take it as an
    // argument and write that header themselves.
    std::string contentType = "text/plain";
    for (const auto& [name, value] : answer.headers.fields()) {
        if (HTTPHeaders::sameName(name, "Content-Type"))
            contentType = value;
        else
            response.set_header(name, value);
    }
    // The first matching form wins: repeated body, then chunks, then a cut-off body, then a plain
    // one. An empty body cannot be repeated, since its offset would never grow to the limit, so it
    // falls through to the other forms.
    if (answer.repeatUpTo > 0 && !answer.body.empty()) {
        const std::string piece = answer.body;
        const std::size_t upTo = answer.repeatUpTo;
        response.set_chunked_content_provider(contentType, [piece, upTo](std::size_t offset, httplib::DataSink& sink) {
            // The offset counts the bytes written so far and is checked between whole pieces, so
            // the total can pass the limit: a 3-byte piece with a limit of 10 goes out at offsets
            // 0, 3, 6 and 9, 12 bytes in all.
            if (offset >= upTo) {
                sink.done();
                return true;
            }
            return sink.write(piece.data(), piece.size());
        });
    } else if (!answer.chunks.empty()) {
        // Copied into the provider, as httplib calls it after the handler has returned and
        // `answer` is gone.
        auto chunks = answer.chunks;
        const bool drop = answer.dropAfterChunks;
        response.set_chunked_content_provider(contentType, [chunks, drop](std::size_t, httplib::DataSink& sink) {
            // One call sends every chunk, so the offset is not needed. A gate blocks only this
            // worker, and chunks already written can reach the client meanwhile.
            for (const auto& chunk : chunks) {
                if (chunk.after) chunk.after->pass();
                if (!chunk.bytes.empty() && !sink.write(chunk.bytes.data(), chunk.bytes.size())) return false;
            }
            // Returning false without done() makes httplib close the connection with no final
            // chunk, which the client sees as a broken body.
            if (drop) return false;
            sink.done();
            return true;
        });
    } else if (answer.dropAfter) {
        const std::string body = answer.body;
        // With a 10-byte body and a dropAfter of 4, the head announces 10 bytes, the first call
        // writes 4 and returns true, and the second comes with offset 4 and returns false, which
        // closes the connection. A value past the body's end is cut to its size, so the whole body
        // is sent.
        const std::size_t keep = std::min(*answer.dropAfter, body.size());
        response.set_content_provider(body.size(), contentType,
                                      [body, keep](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          if (offset < keep) sink.write(body.data() + offset, keep - offset);
                                          return offset < keep;
                                      });
    } else {
        response.set_content(answer.body, contentType);
    }
}

}  // namespace

Json ReceivedRequest::json() const
{
    std::optional<Json> read = parseJson(body);
    if (read && read->is_object()) return std::move(*read);
    std::fprintf(stderr, "The body of %s %s is not a JSON object: %s\n", method.c_str(), path.c_str(), body.c_str());
    return Json::object();
}

std::vector<std::pair<std::string, std::string>> ReceivedRequest::queryItems() const
{
    std::vector<std::pair<std::string, std::string>> items;
    if (query.empty()) return items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = query.find('&', start);
        // For the last item `end` is npos, and substr cuts the oversized length to what is left.
        // "a=1&b" gives ("a", "1") from 0 to 3, then ("b", "") from 4 on.
        const std::string_view item = std::string_view(query).substr(start, end - start);
        // Only the first "=" splits, so "k=a=b" has the value "a=b". Splitting comes before
        // decoding, so an encoded "&" or "=" stays part of its name or value.
        const std::size_t equals = item.find('=');
        items.emplace_back(percentDecoded(item.substr(0, equals)),
                           equals == std::string_view::npos ? std::string() : percentDecoded(item.substr(equals + 1)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return items;
}

LoopbackServer::LoopbackServer(Connections connections) : server_(std::make_unique<httplib::Server>())
{
    // Runs on httplib's worker threads, several at once when clients connect in parallel, so it
    // touches shared state only under the mutex.
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        ReceivedRequest received;
        received.method = request.method;
        received.path = request.path;
        // The query is cut from the raw target, as httplib's own path has lost it and its parsed
        // parameters are already decoded.
        const auto question = request.target.find('?');
        if (question != std::string::npos) received.query = request.target.substr(question + 1);
        for (const auto& [name, value] : request.headers)
            received.headers.add(name, value.starts_with(rawBodyMark) ? value.substr(rawBodyMark.size()) : value);
        received.body = request.body;
        received.remotePort = request.remote_port;
        // Chosen before the request is recorded, so a `respond` that calls requests() sees only
        // other requests. Recording comes before play, so waitForRequests can return while the
        // answer is still held at a gate.
        const auto answer = nextAnswer(received);
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(std::move(received));
        }
        arrived_.notify_all();
        if (answer)
            play(*answer, response);
        else
            response.status = 404;
    };
    // Without TCP_NODELAY (accepted connections inherit it) a reused connection stalls on every
    // answer while the head and body wait for delayed acknowledgements.
    server_->set_socket_options([](int socketHandle) {
        int yes = 1;
        ::setsockopt(socketHandle, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        ::setsockopt(socketHandle, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
    });
    // By default one request a connection (each answer says "Connection: close"): stopping waits
    // out every idle kept-alive connection, up to the keep-alive time-out, and most tests stop their
    // server while their clients still keep theirs open.
    if (connections == Connections::onePerRequest) server_->set_keep_alive_max_count(1);
    // Bounds how long an idle kept-open connection can delay stop(), in seconds.
    server_->set_keep_alive_timeout(1);
    // httplib reads a multipart body into its parts and leaves the body empty; tests check the
    // bytes as they were sent, so such a body is read as an opaque one and its type given back above.
    server_->set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
        // The request is const here, but httplib goes on to read the body by the headers of this
        // same object, so the change has to be made in place.
        for (auto& [name, value] : const_cast<httplib::Request&>(request).headers)
            if (HTTPHeaders::sameName(name, "Content-Type") && value.starts_with("multipart/form-data"))
                value.insert(0, rawBodyMark);
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // One pattern takes every path of each method; the exact match is made in nextAnswer.
    const std::string everything = ".*";
    server_->Get(everything, handle);
    server_->Post(everything, handle);
    server_->Put(everything, handle);
    server_->Patch(everything, handle);
    server_->Delete(everything, handle);
    server_->Options(everything, handle);
    // Binding happens here rather than on the thread, so the port is known, and a failure can be
    // thrown, before the thread starts.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("The loopback server could not bind a port.");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only reaches a server whose accept loop has begun; that happens right away.
    while (!server_->is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() { stop(); }

void LoopbackServer::stop()
{
    std::vector<std::shared_ptr<Gate>> gates;
    {
        std::lock_guard lock(mutex_);
        gates = gates_;
    }
    // Gates open first because the join waits for the workers, and one blocked in Gate::pass would
    // never finish. They are opened from a copy, without holding the server's mutex.
    for (const auto& gate : gates) gate->open();
    server_->stop();
    // The joinable check lets the destructor call stop() again after a test has already done so.
    if (thread_.joinable()) thread_.join();
}

std::string LoopbackServer::baseURL() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string LoopbackServer::url(const std::string& pathAndQuery) const { return baseURL() + pathAndQuery; }

void LoopbackServer::on(const std::string& method, const std::string& path, std::vector<Answer> answers)
{
    std::lock_guard lock(mutex_);
    for (const auto& answer : answers) {
        // Remembered so that stop() can release an answer waiting there. The list only grows, so
        // gates of a replaced script are still opened for answers already under way.
        if (answer.holdUntil) gates_.push_back(answer.holdUntil);
        for (const auto& chunk : answer.chunks)
            if (chunk.after) gates_.push_back(chunk.after);
    }
    // Replaces any earlier script for this method and path, `respond` included, and starts again
    // at the first answer.
    scripts_[{method, path}] = Script{std::move(answers), 0, {}};
}

void LoopbackServer::on(const std::string& method, const std::string& path, Answer answer)
{
    on(method, path, std::vector<Answer>{std::move(answer)});
}

void LoopbackServer::answerWith(const std::string& method, const std::string& path,
                                std::function<Answer(const ReceivedRequest&)> respond)
{
    std::lock_guard lock(mutex_);
    scripts_[{method, path}] = Script{{}, 0, std::move(respond)};
}

std::optional<Answer> LoopbackServer::nextAnswer(const ReceivedRequest& request)
{
    std::function<Answer(const ReceivedRequest&)> respond;
    {
        std::lock_guard lock(mutex_);
        const auto found = scripts_.find({request.method, request.path});
        if (found == scripts_.end()) return std::nullopt;
        // Copied, so a script replaced while the function runs does not destroy it in mid-call.
        respond = found->second.respond;
    }
    // Made outside the lock: a response may ask the server's state.
    if (respond) return respond(request);
    std::lock_guard lock(mutex_);
    // Looked up again because the lock was released in between, and the script may have been
    // replaced since. One that now has only a `respond` has no answers, and the request gets 404.
    const auto found = scripts_.find({request.method, request.path});
    if (found == scripts_.end() || found->second.answers.empty()) return std::nullopt;
    Script& script = found->second;
    // The index stops at the last answer: with two answers, `next` values 0, 1, 2 and 3 pick 0, 1,
    // 1 and 1. The answer is returned as a copy, so it can be played after the lock is gone.
    const Answer& answer = script.answers[std::min(script.next, script.answers.size() - 1)];
    ++script.next;
    return answer;
}

std::vector<ReceivedRequest> LoopbackServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<ReceivedRequest> LoopbackServer::requestsOf(const std::string& method, const std::string& path) const
{
    std::vector<ReceivedRequest> matching;
    // requests() returns a copy, so moving entries out of it leaves the recorded ones whole.
    for (ReceivedRequest& request : requests())
        if (request.method == method && request.path == path) matching.push_back(std::move(request));
    return matching;
}

bool LoopbackServer::waitForRequests(std::size_t count, std::chrono::milliseconds limit) const
{
    std::unique_lock lock(mutex_);
    // Counts every recorded request, unscripted ones too, and is also met when more than `count`
    // have come.
    return arrived_.wait_for(lock, limit, [&] { return requests_.size() >= count; });
}

std::string LoopbackServer::closedPortURL()
{
    const int socketHandle = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socketHandle < 0) throw std::runtime_error("No socket for a closed port.");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    sockaddr* generic = reinterpret_cast<sockaddr*>(&address);
    // Bound to port 0 but never listened on: the kernel names a free port, and closing the socket
    // leaves it without a listener.
    if (::bind(socketHandle, generic, length) != 0 || ::getsockname(socketHandle, generic, &length) != 0) {
        ::close(socketHandle);
        throw std::runtime_error("No closed port found.");
    }
    ::close(socketHandle);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

}  // namespace tarnel::testing
