/*
 * Accepts local connections and runs a proof-checked exchange on each, handing valid quotes to a
 * receiver. start() claims the folder and the socket, writes the key file and starts the accepting
 * thread; that thread alone starts exchange threads and records them. Exchange threads reach the
 * rest only through Shared, whose counter and descriptor set tie them to acceptLoop() and halt().
 * halt() ends the threads in a fixed order, and stop() adds the removal of the files.
 */
#include "core/handoff/QuoteHandOffListener.h"

#include "core/common/TarnelError.h"
#include "core/handoff/HandOffSocket.h"
#include "core/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <system_error>

namespace tarnel {

// Held by the listener and by each exchange thread. The secret and the receiver are set before the
// accepting thread starts and not changed after, so they are read without the lock.
struct QuoteHandOffListener::Shared {
    QuoteHandOffWire::Bytes secret;
    Receive receive;
    // Raised only by the accepting thread, which also checks the limit, so two connections can't
    // both take the last place.
    std::atomic<int> active{0};
    std::stop_source stop;
    // The descriptors of the exchanges under way, shut down at a stop so none waits out its deadline.
    std::mutex mutex;
    std::set<int> open;
};

namespace {

[[noreturn]] void throwErrno(int code) { throw std::system_error(code, std::generic_category()); }

// Creates the folder and any missing parent with mode 0700.
void makePrivateFolders(const std::filesystem::path& folder)
{
    // For "/a/b" the steps are "/", "/a" and "/a/b". A folder that exists keeps its mode, and
    // EEXIST also covers a file of that name, so start() checks the last part itself.
    std::filesystem::path built;
    for (const auto& part : folder) {
        built /= part;
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) throwErrno(errno);
    }
}

// Runs hello, server's proof, quote and answer in the order send() expects. A bad hello ends it
// without a reply; once a message line has arrived, a bad form, proof or quote is answered with a
// status. An exception from the receiver passes up to the thread in serve(), and the sender gets
// no answer.
void serveExchange(const std::shared_ptr<QuoteHandOffListener::Shared>& shared, HandOffSocket& socket)
{
    namespace wire = QuoteHandOffWire;
    const auto hello = socket.readLine(wire::helloLimit);
    if (!hello) return;
    const auto helloObject = wire::parse(*hello, {"v", "nonce"});
    if (!helloObject || !helloObject->at("nonce").is_string()) return;
    const std::string clientNonce = helloObject->at("nonce").get<std::string>();
    if (!wire::isKey(clientNonce)) return;

    const std::string serverNonce = wire::hex(wire::random(32));
    if (!socket.write(wire::line({{"v", wire::version},
                                  {"nonce", serverNonce},
                                  {"proof", wire::serverProof(shared->secret, clientNonce, serverNonce)}})))
        return;

    const auto message = socket.readLine(wire::messageLimit);
    if (!message) return;
    const auto answer = [&socket](const std::string& status, std::string_view text) {
        socket.write(wire::line({{"v", wire::version}, {"status", status}, {"message", text}}));
    };
    const auto messageObject = wire::parse(*message, {"v", "proof", "body"});
    if (!messageObject || !messageObject->at("proof").is_string() || !messageObject->at("body").is_string())
        return answer("invalid", wire::invalidMessage);
    const std::string body = messageObject->at("body").get<std::string>();
    // The proof is checked before the body is parsed, so only a sender that knows the secret gets
    // its quote read.
    if (!wire::same(messageObject->at("proof").get<std::string>(),
                    wire::clientProof(shared->secret, clientNonce, serverNonce, body)))
        return answer("unauthorized", wire::unauthorizedMessage);
    QuoteHandOffRequest request;
    try {
        request = QuoteHandOffRequest::read(body);
    } catch (const QuoteHandOffError& error) {
        return answer("invalid", error.message());
    }
    const QuoteHandOffDelivery delivery = shared->receive(request, shared->stop.get_token());
    answer(delivery.status(), delivery.text());
}

}  // namespace

QuoteHandOffListener::QuoteHandOffListener(QuoteHandOffPlace place, std::shared_ptr<Shared> shared, int listening,
                                           int wake)
    : place_(std::move(place)), shared_(std::move(shared)), listening_(listening), wake_{wake, -1}
{
}

std::unique_ptr<QuoteHandOffListener> QuoteHandOffListener::start(const QuoteHandOffPlace& place, Receive receive)
{
    makePrivateFolders(place.directory);
    struct stat info {};
    // lstat doesn't follow a link, so a link in the folder's place is refused. The chmod narrows a
    // folder that existed with a wider mode.
    if (::lstat(place.directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        ::chmod(place.directory.c_str(), 0700) != 0)
        throw TarnelError("Tarnel's hand-off folder isn't a private folder of this user.");
    const std::string socketPath = place.socket().string();
    const auto address = HandOffSocket::address(socketPath);
    if (!address) throw TarnelError("The path to Tarnel's hand-off folder is too long for a socket.");

    struct stat existing {};
    if (::lstat(socketPath.c_str(), &existing) == 0) {
        std::error_code error;
        if (HandOffSocket::connect(socketPath, 1, error)) return nullptr;  // another copy listens there
        ::unlink(socketPath.c_str());                                      // left by a crash
    }

    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listening < 0) throwErrno(errno);
    if (::bind(listening, reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un)) != 0 ||
        ::chmod(socketPath.c_str(), 0600) != 0 || ::listen(listening, 8) != 0) {
        // Saved first, because close() and unlink() may change errno.
        const int code = errno;
        ::close(listening);
        ::unlink(socketPath.c_str());
        throwErrno(code);
    }
    ::fcntl(listening, F_SETFL, ::fcntl(listening, F_GETFL) | O_NONBLOCK);

    auto shared = std::make_shared<Shared>();
    // New at each start, so a key file from an earlier run no longer matches.
    shared->secret = QuoteHandOffWire::random(32);
    shared->receive = std::move(receive);
    std::string keyText = QuoteHandOffWire::line(
        {{"v", QuoteHandOffWire::version}, {"endpoint", socketPath}, {"secret", QuoteHandOffWire::hex(shared->secret)}});
    // Drops the line end that line() adds. keyText_ must hold the very bytes written, since stop()
    // compares them with the file.
    keyText.pop_back();

    // poll() in acceptLoop() waits without a timeout; a byte in this pipe is what ends it.
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        const int code = errno;
        ::close(listening);
        ::unlink(socketPath.c_str());
        throwErrno(code);
    }
    // No object owns the descriptors yet, so a failed write closes them here; once the listener is
    // built, halt() does.
    try {
        writeKey(keyText, place);
    } catch (...) {
        ::close(listening);
        ::close(wake[0]);
        ::close(wake[1]);
        ::unlink(socketPath.c_str());
        throw;
    }
    // The constructor is private, which rules out make_unique. The accepting thread keeps the
    // object's raw address, which stays good when the unique_ptr is moved.
    std::unique_ptr<QuoteHandOffListener> listener(new QuoteHandOffListener(place, std::move(shared), listening, wake[0]));
    listener->wake_[1] = wake[1];
    listener->keyText_ = std::move(keyText);
    // No connection is accepted before the key file exists.
    listener->acceptor_ = std::thread([raw = listener.get()] { raw->acceptLoop(); });
    return listener;
}

void QuoteHandOffListener::writeKey(const std::string& keyText, const QuoteHandOffPlace& place)
{
    // Temporaries of the key's earlier form ("handoff.<hex>.tmp") were never locked; only a crash
    // leaves one, so every one found at a start goes. The key's own staging files are swept by the write.
    std::error_code error;
    // The error_code forms don't throw: a folder that can't be listed ends the sweep, not the
    // start.
    for (std::filesystem::directory_iterator entries(place.directory, error), end; !error && entries != end;
         entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (name.starts_with("handoff.") && name.ends_with(".tmp")) ::unlink(entries->path().c_str());
    }
    try {
        AtomicFile::write(place.keyFile(), keyText, AtomicFile::Durability::ordinary);
    } catch (const std::filesystem::filesystem_error&) {
        throw TarnelError("Tarnel couldn't save its hand-off key.");
    }
}

void QuoteHandOffListener::acceptLoop()
{
    for (;;) {
        pollfd entries[2] = {{listening_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        const int ready = ::poll(entries, 2, -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || (entries[1].revents != 0)) return;
        joinFinished();
        for (;;) {
            // The listening socket is non-blocking, so this drains the queue and breaks when it is
            // empty. Were it blocking, the thread would hang here and miss the wake pipe.
            const int fd = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) break;
            if (shared_->active.load() >= QuoteHandOffWire::connections) {
                ::close(fd);  // over the limit: closed without a word
                continue;
            }
            serve(fd);
        }
    }
}

void QuoteHandOffListener::serve(int fd)
{
    auto socket = std::make_unique<HandOffSocket>(fd, QuoteHandOffWire::deadline);
    const auto peer = socket->peerUser();
    if (!peer || *peer != ::geteuid()) return;  // another user's process: dropped
    // Counted and listed before the thread exists: done inside the thread, the next accept could
    // pass the limit and halt() could miss the descriptor.
    shared_->active.fetch_add(1);
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->open.insert(fd);
    }
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // A slow or silent peer holds only its own thread, never the accepting of others; each thread
    // is bounded by the wire's deadline and joined, so none outlives the listener.
    std::thread thread([shared = shared_, held = std::move(socket), finished]() mutable {
        try {
            serveExchange(shared, *held);
        } catch (const std::exception&) {
            // A failure ends only this connection.
        }
        {
            // Removed before the socket is released, so halt() can't shut down a descriptor number
            // that has been reused.
            const std::lock_guard lock(shared->mutex);
            shared->open.erase(held->fd());
        }
        held.reset();
        shared->active.fetch_sub(1);
        finished->store(true);
    });
    exchanges_.push_back({std::move(thread), std::move(finished)});
}

// Run by the accepting thread when a connection arrives, so finished threads stay in the list
// until the next one or halt().
void QuoteHandOffListener::joinFinished()
{
    for (auto exchange = exchanges_.begin(); exchange != exchanges_.end();) {
        if (!exchange->finished->load()) {
            ++exchange;
            continue;
        }
        exchange->thread.join();
        exchange = exchanges_.erase(exchange);
    }
}

void QuoteHandOffListener::stop()
{
    if (stopped_) return;
    halt();
    // A key file that differs belongs to a listener that started later: leave both files to it.
    std::ifstream file(place_.keyFile(), std::ios::binary);
    const std::string onDisk{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.good() || file.eof()) {
        if (onDisk == keyText_) {
            ::unlink(place_.keyFile().c_str());
            ::unlink(place_.socket().c_str());
        }
    }
}

// The accepting thread is joined first, so no new exchange can be added. Then the open sockets are
// shut down, which ends reads that would wait for the deadline. The exchange threads are joined
// next, and the descriptors are closed once no thread uses them.
void QuoteHandOffListener::halt()
{
    stopped_ = true;
    shared_->stop.request_stop();
    const char signal = 1;
    [[maybe_unused]] const auto woke = ::write(wake_[1], &signal, 1);
    if (acceptor_.joinable()) acceptor_.join();
    {
        // Released before the joins below: a finishing exchange needs this lock to leave the set.
        const std::lock_guard lock(shared_->mutex);
        for (const int fd : shared_->open) ::shutdown(fd, SHUT_RDWR);
    }
    for (Exchange& exchange : exchanges_) exchange.thread.join();
    exchanges_.clear();
    ::close(listening_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

QuoteHandOffListener::~QuoteHandOffListener()
{
    // Going away removes nothing on disk; only stop() does.
    if (!stopped_) halt();
}

}  // namespace tarnel
