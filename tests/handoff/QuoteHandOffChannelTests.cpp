/*
 * Drives the hand-off of a quote from a sending client to a running listener over a Unix socket,
 * with the key file, the proofs and the main-thread step it relies on. A listener's start writes a
 * key file next to its socket; the client reads it, both sides swap nonces and prove the shared
 * secret, and the receiver's delivery travels back as the answer. The tests go from the wire
 * helpers through whole exchanges, leftovers of a crash, limits and stopping to
 * QuoteHandOffReception, which waits for a step queued on another thread.
 */
#include "core/common/TarnelError.h"
#include "core/demo/DemoData.h"
#include "core/handoff/HandOffSocket.h"
#include "core/handoff/QuoteHandOffClient.h"
#include "core/handoff/QuoteHandOffListener.h"
#include "core/handoff/QuoteHandOffReception.h"
#include "core/handoff/QuoteHandOffWire.h"
#include "core/quote/QuoteDraft.h"
#include "core/storage/AtomicFile.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/hmac.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <iterator>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tarnel {
namespace {

namespace wire = QuoteHandOffWire;
using testing::TemporaryFolder;

// The date is fixed, so two calls give equal requests and a received one can be compared with a
// fresh one. The text and the line list both stand for two B30_WS.
QuoteHandOffRequest demoRequest()
{
    std::vector<QuoteDraftLine> lines;
    for (const InventoryItem& item : DemoData::items(Date::fromUnixSeconds(0)))
        if (item.sku == "B30_WS") lines.push_back(QuoteDraftLine::fromItem(item, std::nullopt, 2));
    return {QuoteDraft(lines).plainText(std::string("USD"), 2), {{"B30_WS", Decimal(2)}}};
}

// A file that can't be opened reads as an empty string, not as an error.
std::string fileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Calls OpenSSL directly, so the proofs are compared with a second computation and not with the
// code under test. SHA-256 gives 32 bytes, hence the buffer's size.
std::string independentHMAC(const wire::Bytes& key, const std::string& message)
{
    unsigned char digest[32];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), digest, &length);
    return wire::hex(wire::Bytes(digest, digest + length));
}

TEST(QuoteHandOffWire, KeysHexAndConstantTimeComparison)
{
    // Each byte gives two lower-case digits, with a leading zero where needed.
    EXPECT_EQ(wire::hex({0x00, 0x0F, 0xA0}), "000fa0");
    const std::string key(64, 'a');
    EXPECT_TRUE(wire::same(key, key));
    // The keys differ in the last character alone, so a comparison that stops early would miss it.
    EXPECT_FALSE(wire::same(key, std::string(63, 'a') + "b"));
    EXPECT_FALSE(wire::same(key, std::string(64, 'A')));
    // Two empty strings don't count as the same, so an absent proof can't match an absent one.
    EXPECT_FALSE(wire::same("", ""));
    // 64 digits make 32 bytes. Capitals are refused, and so are 62 and 66 digits, which would give
    // 31 and 33 bytes.
    EXPECT_EQ(wire::data(key)->size(), 32u);
    EXPECT_FALSE(wire::data(std::string(64, 'A')));
    EXPECT_FALSE(wire::data(std::string(62, 'a')));
    EXPECT_FALSE(wire::data(std::string(66, 'a')));
}

TEST(QuoteHandOffWire, ProofsEqualAnIndependentHMACWithDistinctLabels)
{
    const wire::Bytes secret = wire::random(32);
    // The two nonces differ, so swapping their order in a proof would show.
    const std::string client(64, '1');
    const std::string server(64, '2');
    const std::string proof = wire::serverProof(secret, client, server);
    // The label is 34 bytes ending in a line feed; finding it by trying the listener's label.
    EXPECT_EQ(proof, independentHMAC(secret, "tarnel quote hand-off v1 listener\n" + client + "\n" + server));
    // Besides its own label, this proof covers the body, after one more line feed; a changed body
    // therefore no longer fits its proof.
    EXPECT_EQ(wire::clientProof(secret, client, server, "body"),
              independentHMAC(secret, "tarnel quote hand-off v1 offering\n" + client + "\n" + server + "\nbody"));
    // The labels keep the two directions apart: even with an empty body, the listener's proof
    // can't be sent back as the client's.
    EXPECT_NE(wire::clientProof(secret, client, server, ""), proof);
}

TEST(QuoteHandOffWire, ParseWantsTheExactKeysAndVersionOne)
{
    // The keys may be asked for in another order than they have in the text.
    EXPECT_TRUE(wire::parse(R"({"nonce":"x","v":1})", {"v", "nonce"}));
    // In turn: no version, a version that is true, 2 or text, a key too many, an array, and no
    // JSON at all. The version has to be the number 1, not something that converts to it.
    for (const char* line : {R"({"nonce":"x"})", R"({"nonce":"x","v":true})", R"({"nonce":"x","v":2})",
                             R"({"nonce":"x","v":"1"})", R"({"nonce":"x","v":1,"body":""})", "[1]", "nope"})
        EXPECT_FALSE(wire::parse(line, {"v", "nonce"})) << line;
    // The keys come out sorted, whatever order they were given in, the slash stays unescaped and a
    // line feed ends the message.
    EXPECT_EQ(wire::line({{"v", 1}, {"nonce", "a/b"}}), "{\"nonce\":\"a/b\",\"v\":1}\n");
}

class HandOffChannel : public ::testing::Test {
protected:
    TemporaryFolder folder;
    // Neither folder exists yet; a listener's start has to create them. The initializer reads
    // folder, so folder must be declared first.
    QuoteHandOffPlace place{folder.path() / "storage" / "Handoff"};
    // Guards received and answer inside the receiver, which the listener calls while a client
    // waits. The tests set answer only between two sends.
    std::mutex mutex;
    std::vector<QuoteHandOffRequest> received;
    QuoteHandOffDelivery answer = QuoteHandOffDelivery::shown();

    QuoteHandOffListener::Receive receiver()
    {
        // The function holds this, so a listener using it must be gone before the fixture is. It
        // returns whatever answer holds at the time of the call, which lets one listener give
        // different deliveries.
        return [this](const QuoteHandOffRequest& request, std::stop_token) {
            const std::lock_guard lock(mutex);
            received.push_back(request);
            return answer;
        };
    }
};

TEST_F(HandOffChannel, NotRunningWithoutAKeyFile)
{
    // Having no key file is the normal sign that nothing runs, not a refusal.
    EXPECT_EQ(QuoteHandOffClient::send(demoRequest(), place), QuoteHandOffDelivery::notRunning());
}

TEST_F(HandOffChannel, AQuoteArrivesOverThePrivateSocketAndStopRemovesTheFiles)
{
    auto listener = QuoteHandOffListener::start(place, receiver());
    ASSERT_TRUE(listener);
    struct stat info {};
    ASSERT_EQ(::stat(place.directory.c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: the folder, the key and the
    // socket are open to their owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(place.keyFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(place.socket().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    EXPECT_EQ(QuoteHandOffClient::send(demoRequest(), place), QuoteHandOffDelivery::shown());
    // An empty message isn't passed on as it is; the client puts its own sentence in its place.
    answer = QuoteHandOffDelivery::refused("");
    EXPECT_EQ(QuoteHandOffClient::send(demoRequest(), place), QuoteHandOffDelivery::refused("Tarnel refused it."));
    answer = QuoteHandOffDelivery::throttled();
    EXPECT_EQ(QuoteHandOffClient::send(demoRequest(), place), QuoteHandOffDelivery::throttled());
    // Refused and throttled quotes reached the receiver too, so all three sends count.
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0], demoRequest());

    listener->stop();
    // Both files go with the stop, so the next send ends like one without a key file.
    EXPECT_FALSE(std::filesystem::exists(place.keyFile()));
    EXPECT_FALSE(std::filesystem::exists(place.socket()));
    EXPECT_EQ(QuoteHandOffClient::send(demoRequest(), place), QuoteHandOffDelivery::notRunning());
}

TEST_F(HandOffChannel, AStaleSocketIsReplacedAndAnOldKeyIsAnImpostor)
{
    std::string oldKey;
    {
        auto crashed = QuoteHandOffListener::start(place, receiver());
        oldKey = fileText(place.keyFile());
        // Going away without stop() leaves both files, as a crash does.
    }
    // The socket file is still there, but nobody listens behind it, and the client reports that as
    // not running.
    ASSERT_TRUE(std::filesystem::exists(place.socket()));
    EXPECT_EQ(QuoteHandOffClient::send(demoRequest(), place), QuoteHandOffDelivery::notRunning());

    // The leftover socket file doesn't block a new start, and each start makes a new key.
    auto restarted = QuoteHandOffListener::start(place, receiver());
    ASSERT_TRUE(restarted);
    EXPECT_NE(fileText(place.keyFile()), oldKey);
    EXPECT_EQ(QuoteHandOffClient::send(demoRequest(), place), QuoteHandOffDelivery::shown());

    // A sender holding the key read before the restart meets a listener that can't prove it.
    const QuoteHandOffPlace stale{folder.path() / "stale"};
    std::filesystem::create_directories(stale.directory);
    // The link leads to the live listener, while the folder around it holds the key from before
    // the restart.
    std::filesystem::create_symlink(place.socket(), stale.socket());
    auto oldObject = *parseJson(oldKey);
    // The client refuses a key file whose endpoint isn't the socket of its own place. Without this
    // change the send would end there and never get to the proof.
    oldObject["endpoint"] = stale.socket().string();
    std::ofstream(stale.keyFile()) << writeJson(oldObject);
    EXPECT_EQ(QuoteHandOffClient::send(demoRequest(), stale), QuoteHandOffDelivery::refused(std::string(QuoteHandOffClient::impostor)));
    restarted->stop();
}

TEST_F(HandOffChannel, ASecondListenerStandsAsideAndAnOlderStopLeavesTheNewerFiles)
{
    auto first = QuoteHandOffListener::start(place, receiver());
    ASSERT_TRUE(first);
    const std::string key = fileText(place.keyFile());
    // The first listener is still live, so the second start returns nothing, and it mustn't touch
    // the key that clients are using.
    EXPECT_FALSE(QuoteHandOffListener::start(place, receiver()));
    EXPECT_EQ(fileText(place.keyFile()), key);

    // A newer listener took over the files (the older one's socket file was removed meanwhile).
    std::filesystem::remove(place.socket());
    // With the socket file gone nothing answers at that path, so this start succeeds although the
    // first listener still runs.
    auto newer = QuoteHandOffListener::start(place, receiver());
    ASSERT_TRUE(newer);
    // The files now belong to the newer listener. Removing them by path alone would cut it off, so
    // the send below checks that it can still be reached.
    first->stop();
    EXPECT_TRUE(std::filesystem::exists(place.keyFile()));
    EXPECT_TRUE(std::filesystem::exists(place.socket()));
    EXPECT_EQ(QuoteHandOffClient::send(demoRequest(), place), QuoteHandOffDelivery::shown());
    newer->stop();
}

TEST_F(HandOffChannel, StartRefusesALinkedOrTooLongFolder)
{
    std::filesystem::create_directories(folder.path() / "real");
    std::filesystem::create_directory_symlink(folder.path() / "real", folder.path() / "linked");
    try {
        // A folder that can't be used makes start throw, unlike a live listener, for which it
        // returns nothing.
        QuoteHandOffListener::start({folder.path() / "linked"}, receiver());
        ADD_FAILURE();
    } catch (const TarnelError& error) {
        EXPECT_EQ(error.errorDescription(), "Tarnel's hand-off folder isn't a private folder of this user.");
    }
    // "/tarnel.sock" is 12 bytes: a folder path of 91 bytes gives a socket path of 103.
    const std::string base = folder.path().string() + "/";
    // Fills the path up to 91 bytes: a base of 40 gets 51 letters. The base must be shorter than
    // 91, or the unsigned subtraction wraps. On macOS a socket address holds 104 bytes, so 103 and
    // the closing zero just fit.
    const std::string fits = base + std::string(91 - base.size(), 'f');
    auto listener = QuoteHandOffListener::start({fits}, receiver());
    EXPECT_TRUE(listener);
    if (listener) listener->stop();
    try {
        // One letter more makes the socket path 104 bytes, with no room left for the closing zero.
        QuoteHandOffListener::start({base + std::string(92 - base.size(), 'g')}, receiver());
        ADD_FAILURE();
    } catch (const TarnelError& error) {
        EXPECT_EQ(error.errorDescription(), "The path to Tarnel's hand-off folder is too long for a socket.");
    }
}

TEST_F(HandOffChannel, KeyFileOfTheWrongForm)
{
    std::filesystem::create_directories(place.directory);
    // The first secret has the right length but capital letters; the second is lower case but one
    // byte short. Both are refused before any connection, since no listener runs and the answer
    // isn't "not running".
    for (const std::string& secret : {std::string(64, 'A'), std::string(62, 'a')}) {
        std::ofstream(place.keyFile(), std::ios::trunc)
            << writeJson(Json{{"v", 1}, {"endpoint", place.socket().string()}, {"secret", secret}});
        EXPECT_EQ(QuoteHandOffClient::send(demoRequest(), place),
                  QuoteHandOffDelivery::refused("Tarnel's hand-off key isn't in the expected form."));
    }
    // The secret has the right form here, so the refusal comes from the endpoint alone: a key file
    // can't send the client to another socket.
    std::ofstream(place.keyFile(), std::ios::trunc)
        << writeJson(Json{{"v", 1}, {"endpoint", "/elsewhere.sock"}, {"secret", std::string(64, 'a')}});
    EXPECT_EQ(QuoteHandOffClient::send(demoRequest(), place),
              QuoteHandOffDelivery::refused("Tarnel's hand-off key isn't in the expected form."));
}

// The fault mended here: a FIFO in the key file's place held the sending tool for good.
TEST_F(HandOffChannel, AKeyFileThatIsNoRegularFileIsRefusedWithoutWaiting)
{
    std::filesystem::create_directories(place.directory);
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, and nobody
    // does here.
    ASSERT_EQ(::mkfifo(place.keyFile().c_str(), 0600), 0);
    std::promise<QuoteHandOffDelivery> answered;
    auto delivery = answered.get_future();
    // A thread can't be joined with a time limit, so the send runs on its own one and the future
    // bounds the wait.
    std::thread sender([&] { answered.set_value(QuoteHandOffClient::send(demoRequest(), place)); });
    const bool inTime = delivery.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    // Opening the write end releases a reader stuck in open. Without it the join below would hang;
    // with no reader at all, O_NONBLOCK makes the call fail at once.
    if (!inTime) ::close(::open(place.keyFile().c_str(), O_WRONLY | O_NONBLOCK));  // lets a blocked reader go
    sender.join();
    // Asserted only after the join, because leaving the test with a joinable thread would end the
    // whole program.
    ASSERT_TRUE(inTime);
    EXPECT_EQ(delivery.get(), QuoteHandOffDelivery::refused("Tarnel's hand-off key couldn't be read."));
}

// The fault mended here: temporaries of the key left by a crash stayed in the folder for good.
TEST_F(HandOffChannel, AStartSweepsKeyTemporariesACrashLeft)
{
    std::filesystem::create_directories(place.directory);
    // Two name shapes have to be swept: one with sixteen hex digits and ".tmp", and the staging
    // name AtomicFile gives to the key file.
    const std::vector<std::filesystem::path> leftovers{
        place.directory / "handoff.0123456789abcdef.tmp",
        place.directory / (AtomicFile::stagingPrefix(place.keyFile()) + "00000000-0000-4000-8000-000000000000")};
    for (const auto& leftover : leftovers) std::ofstream(leftover) << "{}";
    auto listener = QuoteHandOffListener::start(place, receiver());
    ASSERT_TRUE(listener);
    for (const auto& leftover : leftovers) EXPECT_FALSE(std::filesystem::exists(leftover)) << leftover;
    // Lists the whole folder, so a temporary that this start made itself and didn't clear would
    // show as well.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(place.directory))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"handoff.json", "tarnel.sock"}));
    struct stat info {};
    ASSERT_EQ(::stat(place.keyFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    listener->stop();
}

TEST(HandOffChannelLimit, AFifthExchangeIsClosedAtOnce)
{
    TemporaryFolder folder;
    const QuoteHandOffPlace place{folder.path() / "Handoff"};
    std::mutex mutex;
    std::condition_variable changed;
    int waiting = 0;
    bool released = false;
    // Holds each exchange inside the receiver until released is set, so the listener's places stay
    // taken. The function refers to locals of this test, which is why the listener is stopped
    // before they go.
    auto listener = QuoteHandOffListener::start(place, [&](const QuoteHandOffRequest&, std::stop_token) {
        std::unique_lock lock(mutex);
        ++waiting;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
        return QuoteHandOffDelivery::shown();
    });
    ASSERT_TRUE(listener);
    std::vector<std::thread> senders;
    for (int i = 0; i < 4; ++i) senders.emplace_back([&place] { QuoteHandOffClient::send(demoRequest(), place); });
    {
        // The fifth send proves something only once all four are inside the receiver; starting the
        // threads doesn't ensure that.
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return waiting == 4; });
    }
    // The connection is closed without an answer, which the client words like a listener that
    // stayed silent.
    EXPECT_EQ(QuoteHandOffClient::send(demoRequest(), place), QuoteHandOffDelivery::refused("Tarnel didn't answer in time."));
    {
        // Has to come before the joins, since the four senders wait for answers that the receiver
        // is still holding back.
        const std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    for (std::thread& sender : senders) sender.join();
    listener->stop();
}

TEST_F(HandOffChannel, AListenerOfAnotherUserIsAnImpostor)
{
    // Only root can switch a process to another user.
    if (::geteuid() != 0) GTEST_SKIP() << "making a listener of another user needs root";
    std::filesystem::create_directories(place.directory);
    const auto address = *HandOffSocket::address(place.socket().string());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Lets the child report that it listens; without that the client could connect too early and
    // find nobody there.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    // The group has to change first, because a process that has given up root may no longer change
    // it. The child then sleeps and never accepts or answers.
    if (child == 0) {
        // The listening socket takes the credentials of the process that calls listen().
        if (::setgid(65534) != 0 || ::setuid(65534) != 0 || ::listen(fd, 8) != 0) ::_exit(1);
        [[maybe_unused]] const auto told = ::write(ready[1], "r", 1);
        ::pause();
        ::_exit(0);
    }
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    // The key file is in good form, so the send gets as far as the connection.
    std::ofstream(place.keyFile())
        << writeJson(Json{{"v", 1}, {"endpoint", place.socket().string()}, {"secret", wire::hex(wire::random(32))}});
    // No proof is ever exchanged, so the verdict has to come from the user on the other end of the
    // socket.
    EXPECT_EQ(QuoteHandOffClient::send(demoRequest(), place, 2),
              QuoteHandOffDelivery::refused(std::string(QuoteHandOffClient::impostor)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(fd);
    ::close(ready[0]);
    ::close(ready[1]);
}

// Runs the client's side of the exchange by hand, changing what a tampering peer would change.
std::string exchangeByHand(const QuoteHandOffPlace& place, const std::string& body, bool tamper)
{
    // Takes the secret from the key file, as the client does.
    const auto key = *parseJson(fileText(place.keyFile()));
    const wire::Bytes secret = *wire::data(key["secret"].get<std::string>());
    std::error_code error;
    const auto socket = HandOffSocket::connect(place.socket().string(), 5, error);
    if (!socket) return "no connection";
    const std::string nonce = wire::hex(wire::random(32));
    socket->write(wire::line({{"v", 1}, {"nonce", nonce}}));
    // The listener's own proof isn't checked here; only its nonce is needed for the next message.
    const auto reply = *parseJson(*socket->readLine(512));
    const std::string serverNonce = reply["nonce"].get<std::string>();
    // Made over the body as it was. When tampering, the body sent has one more space, which means
    // the same as JSON but is no longer the text that was proven.
    const std::string proof = wire::clientProof(secret, nonce, serverNonce, body);
    socket->write(wire::line({{"v", 1}, {"body", tamper ? body + " " : body}, {"proof", proof}}));
    const auto answer = socket->readLine(4608);
    return answer.value_or("no answer");
}

TEST_F(HandOffChannel, ATamperedBodyIsUnauthorizedAndABadBodyInvalid)
{
    auto listener = QuoteHandOffListener::start(place, receiver());
    ASSERT_TRUE(listener);
    // The altered body is still valid JSON, so the refusal rests on the proof.
    EXPECT_EQ(exchangeByHand(place, demoRequest().body(), true),
              R"({"message":"The hand-off didn't prove it knows this Tarnel's key.","status":"unauthorized","v":1})");
    // The proof fits this time and the body's content is at fault, which gives a different status
    // and a message naming the field.
    EXPECT_EQ(exchangeByHand(place, R"({"quoteText":null,"lines":[]})", false),
              R"({"message":"quoteText must be text.","status":"invalid","v":1})");
    EXPECT_EQ(exchangeByHand(place, demoRequest().body(), false), R"({"message":"","status":"shown","v":1})");
    // Only the last exchange got to the receiver; the other two ended before it.
    EXPECT_EQ(received.size(), 1u);
    listener->stop();
}

TEST_F(HandOffChannel, AHelloOverTheLimitGetsNoAnswer)
{
    auto listener = QuoteHandOffListener::start(place, receiver());
    ASSERT_TRUE(listener);
    std::error_code error;
    const auto socket = HandOffSocket::connect(place.socket().string(), 5, error);
    ASSERT_TRUE(socket);
    // 513 bytes before the line feed are already too many. The connection just ends: no status
    // comes back, unlike for a bad proof or body.
    socket->write(std::string(513, ' ') + "\n");
    EXPECT_FALSE(socket->readLine(512));
    listener->stop();
}

// The fault mended here: exchange threads were detached and outlived stop(), still running (and
// holding the receiver) while the application tore itself down at quit.
TEST_F(HandOffChannel, StopEndsTheExchangesUnderWayAndWaitsForTheirThreads)
{
    auto alive = std::make_shared<int>(0);
    // Tells whether a receiver still exists without keeping it alive.
    const std::weak_ptr<int> receiverHeld = alive;
    std::mutex entryMutex;
    std::condition_variable entered;
    bool receiving = false;
    bool receiveEnded = false;
    // The receiver holds its own copy of alive, so the count drops to zero only when every copy of
    // the receiver is gone.
    auto listener = QuoteHandOffListener::start(place, [&, alive](const QuoteHandOffRequest&, std::stop_token stop) {
        std::unique_lock lock(entryMutex);
        receiving = true;
        entered.notify_all();
        // A plain std::condition_variable can't wait on a stop token.
        std::condition_variable_any never;
        never.wait(lock, stop, [] { return false; });  // waits for the stop alone
        receiveEnded = true;
        return QuoteHandOffDelivery::notRunning();
    });
    // Drops the test's own share, which would otherwise keep the weak pointer from expiring.
    alive.reset();
    ASSERT_TRUE(listener);

    // One exchange waits in the receiver, one is between the hello and its message.
    std::thread sender([this] { QuoteHandOffClient::send(demoRequest(), place); });
    {
        // Makes sure the first exchange is inside the receiver before the stop; otherwise the stop
        // might come before there's anything to end.
        std::unique_lock lock(entryMutex);
        entered.wait(lock, [&] { return receiving; });
    }
    std::error_code error;
    const auto silent = HandOffSocket::connect(place.socket().string(), 5, error);
    ASSERT_TRUE(silent);
    // Sends a proper hello and reads the reply, then nothing more, so the listener is left waiting
    // for the message with the body.
    ASSERT_TRUE(silent->write(wire::line({{"v", wire::version}, {"nonce", std::string(64, 'a')}})));
    ASSERT_TRUE(silent->readLine(wire::answerLimit));

    // Both exchanges would go on waiting by themselves, so stop() has to wake them and then wait
    // for their threads.
    listener->stop();
    {
        const std::lock_guard lock(entryMutex);
        // Already true when stop() returns, which shows that it waited for the receiver to finish.
        EXPECT_TRUE(receiveEnded);
    }
    // The listener may hold the receiver too, so it has to go before the check below.
    listener.reset();
    EXPECT_TRUE(receiverHeld.expired());  // no exchange thread keeps the receiver
    // The silent client sees its connection end without an answer.
    EXPECT_FALSE(silent->readLine(wire::answerLimit));
    sender.join();
}

TEST_F(HandOffChannel, ALineReaderKeepsWhatFollowsTheLineFeed)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    // The test closes only pair[1] itself and leaves pair[0] to the reader.
    HandOffSocket reader(pair[0], 5);
    // Both lines go out in a single write, so one read may bring in both. The reader then has to
    // keep "two\n" for the next call, or that line is lost.
    ASSERT_EQ(::write(pair[1], "one\ntwo\n", 8), 8);
    EXPECT_EQ(reader.readLine(10), "one");
    EXPECT_EQ(reader.readLine(10), "two");
    ::close(pair[1]);
    // The other end is closed and nothing is left over, so there's no line, not an empty one.
    EXPECT_FALSE(reader.readLine(10));
}

// The fault mended here: a main thread that answers after the wait gave up must not file the quote,
// or the assistant hears "busy" while the banner shows it and a duplicate follows.
TEST(QuoteHandOffReception, ALateMainThreadStepFilesNothing)
{
    std::function<void()> queued;
    int filed = 0;
    // Only stores the step, as a busy main thread would, and the limit of 0 milliseconds runs out
    // at once.
    const auto delivery = QuoteHandOffReception::await([&queued](std::function<void()> step) { queued = std::move(step); },
                                                       [&filed] {
                                                           ++filed;
                                                           return QuoteHandOffDelivery::shown();
                                                       },
                                                       std::chrono::milliseconds(0));
    EXPECT_EQ(delivery, QuoteHandOffDelivery::refused("Tarnel is busy; send it again in a moment."));
    ASSERT_TRUE(queued);
    // await() has returned by now, so the step can't lean on anything that lived only during that
    // call; it has to notice by itself that the wait is over.
    queued();  // the main thread gets to it late
    EXPECT_EQ(filed, 0);
}

TEST(QuoteHandOffReception, AStopEndsTheWaitAndALaterStepFilesNothing)
{
    std::function<void()> queued;
    int filed = 0;
    std::stop_source stop;
    // Requested before the wait begins, so a stop that came earlier must be noticed too.
    stop.request_stop();
    const auto delivery =
        QuoteHandOffReception::await([&queued](std::function<void()> step) { queued = std::move(step); },
                                     [&filed] {
                                         ++filed;
                                         return QuoteHandOffDelivery::shown();
                                     },
                                     std::chrono::hours(1), stop.get_token());
    // The limit is an hour, so only the stop can have ended the wait, and the sender hears "not
    // running" instead of "busy".
    EXPECT_EQ(delivery, QuoteHandOffDelivery::notRunning());
    ASSERT_TRUE(queued);
    queued();
    EXPECT_EQ(filed, 0);
}

TEST(QuoteHandOffReception, AStepInTimeIsTheAnswer)
{
    // Runs the step within the posting call itself, so the result is there before any waiting
    // starts and mustn't be lost. No limit is passed, so the default one applies.
    const auto delivery = QuoteHandOffReception::await([](std::function<void()> step) { step(); },
                                                       [] { return QuoteHandOffDelivery::replaced(); });
    EXPECT_EQ(delivery, QuoteHandOffDelivery::replaced());
}

}  // namespace
}  // namespace tarnel
