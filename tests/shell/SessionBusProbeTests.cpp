#include "core/shell/SessionBusProbe.h"

#include "core/shell/SessionBusHandshake.h"

#include "core/common/FileDescriptor.h"
#include "support/BusMessages.h"
#include "support/TemporaryFolder.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using SessionBusProbe::Socket;
using SessionBusProbe::Standing;
using Clock = std::chrono::steady_clock;
using testing::busMessage;

TEST(SessionBusProbe, TheLocalSocketsOfAnAddressInOrderUnescaped)
{
    const std::vector<std::pair<std::string, std::vector<Socket>>> cases = {
        {"unix:path=/run/user/1000/bus", {{"/run/user/1000/bus", false}}},
        {"unix:abstract=/tmp/dbus-Xy12,guid=4c2b", {{"/tmp/dbus-Xy12", true}}},
        {"unix:guid=4c2b,path=/tmp/a%20b%2cc", {{"/tmp/a b,c", false}}},
        {"tcp:host=localhost,port=1;unix:path=/a;;unix:abstract=b", {{"/a", false}, {"b", true}}},
        // Listening forms name no socket to connect to; a broken escape or an empty value is no address.
        {"unix:tmpdir=/tmp", {}},
        {"unix:runtime=yes", {}},
        {"unix:path=/a%2", {}},
        {"unix:path=/a%zz", {}},
        {"unix:path=", {}},
        {"unixpath=/a", {}},
        {"", {}},
    };
    for (const auto& [address, expected] : cases) EXPECT_EQ(SessionBusProbe::sockets(address), expected) << address;
}

// A listening socket in a temporary folder, or in the abstract namespace, that does what a bus would,
// or a hung one.
class Listener {
public:
    enum class Behaviour {
        greets,
        closes,
        acceptsNothing,
        greetsThenStalls,
        greetsThenCloses,
        saysGarbage,
        rejects,
        errs,
        answersHelloOnly,
        hasAccessibility,
        hasSilentAccessibility,
    };

    // `held`: it answers only once let go.
    Listener(Behaviour behaviour, bool abstract, bool held = false)
        : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)), held_(held)
    {
        const std::string name = abstract ? "tarnel-probe-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++)
                                          : (folder() / ("bus-" + std::to_string(counter_++))).string();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + (abstract ? 1 : 0), name.data(), name.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size() + 1);
        bound_ = ::bind(fd_.get(), reinterpret_cast<const sockaddr*>(&address), length) == 0 && ::listen(fd_.get(), 4) == 0;
        address_ = (abstract ? "unix:abstract=" : "unix:path=") + name;
        if (behaviour == Behaviour::acceptsNothing) return;
        server_ = std::thread([this, behaviour] {
            struct Ending {
                std::atomic<bool>& ended;
                ~Ending() { ended = true; }
            } ending{ended_};
            const FileDescriptor client(::accept(fd_.get(), nullptr, nullptr));
            if (client.get() < 0 || stopping_) return;
            if (behaviour == Behaviour::closes) return;
            // The request, whole, before the bus's reply.
            std::string heard;
            const auto hear = [&](std::size_t bytes) {
                char chunk[256];
                while (heard.size() < bytes) {
                    const ssize_t read = ::recv(client.get(), chunk, sizeof(chunk), 0);
                    if (read <= 0) return false;
                    heard.append(chunk, static_cast<std::size_t>(read));
                }
                return true;
            };
            const auto say = [&](std::string_view said) { (void)::send(client.get(), said.data(), said.size(), MSG_NOSIGNAL); };
            // One whole little-endian message from `from` on.
            const auto hearMessage = [&](std::string&, std::size_t from) {
                if (!hear(from + 16)) return false;
                const auto number = [&](std::size_t at) {
                    std::uint32_t value = 0;
                    for (std::size_t index = 0; index < 4; ++index)
                        value |= std::uint32_t{static_cast<unsigned char>(heard[from + at + index])} << (8 * index);
                    return value;
                };
                return hear(from + (16 + number(12) + 7) / 8 * 8 + number(4));
            };
            const std::size_t opening = SessionBusHandshake(::getuid()).opening().size();
            if (!hear(opening)) return;
            request_ = heard.substr(0, opening);
            heardRequest_ = true;
            while (held_ && !stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (behaviour == Behaviour::saysGarbage) {
                say(std::string(4096, '\x7f'));
            } else if (behaviour == Behaviour::rejects) {
                say("REJECTED EXTERNAL\r\n");
            } else if (behaviour == Behaviour::errs) {
                say("ERROR \"no such mechanism\"\r\n");
            } else {
                say("OK 1234deadbeef\r\n");
                if (behaviour == Behaviour::greetsThenCloses || behaviour == Behaviour::greetsThenStalls) {
                } else {
                    const std::string begin = "BEGIN\r\n" + SessionBusHandshake::helloCall();
                    if (!hear(opening + begin.size())) return;
                    call_ = heard.substr(opening);
                    say(busMessage('l', 2, 1, 1) + busMessage('l', 4, 2, 0));
                    if (behaviour != Behaviour::answersHelloOnly) {
                        const std::size_t before = heard.size();
                        if (!hearMessage(heard, before)) return;
                        call_ = heard.substr(opening);
                        const bool owned = behaviour != Behaviour::greets;
                        say(busMessage('l', 2, 3, 2, owned));
                        answeredAll_ = !owned;
                        if (behaviour == Behaviour::hasAccessibility && hearMessage(heard, heard.size()))
                            say(busMessage('l', 2, 4, 3));
                    }
                }
                if (behaviour == Behaviour::greetsThenCloses) return;
            }
            // Reads what comes, and says nothing more.
            char rest[64];
            while (::recv(client.get(), rest, sizeof(rest), 0) > 0) {
            }
        });
    }
    ~Listener()
    {
        // Wakes an accept still waiting.
        stopping_ = true;
        ::shutdown(fd_.get(), SHUT_RDWR);
        if (server_.joinable()) server_.join();
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    bool bound() const { return bound_; }
    bool heardRequest() const { return heardRequest_; }
    void letGo() { held_ = false; }
    // It has said all a probe waits for.
    bool answeredAll() const { return answeredAll_; }
    // Its side of the connection is over: the probe closed it, or it said all and heard the close.
    bool ended() const { return ended_; }
    const std::string& address() const { return address_; }
    const std::string& request() const { return request_; }
    // What came after the request: BEGIN and the Hello call.
    const std::string& call() const { return call_; }

private:
    // One for the suite's buses, removed with them when the suite's process ends.
    static const std::filesystem::path& folder()
    {
        static const tarnel::testing::TemporaryFolder made;
        return made.path();
    }

    static inline int counter_ = 0;
    FileDescriptor fd_;
    bool bound_ = false;
    std::string address_;
    std::string request_;
    std::string call_;
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> held_;
    std::atomic<bool> heardRequest_ = false;
    std::atomic<bool> answeredAll_ = false;
    std::atomic<bool> ended_ = false;
    std::thread server_;
};

// The call the probe makes after Hello, as the library's first users do: whether the desktop's
// accessibility service has an owner.
std::string ownerCall()
{
    return SessionBusHandshake::methodCall(2, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                           "NameHasOwner", {"org.a11y.Bus"});
}

// The faults mended here: a bus that took the connection and never answered held the start for good
// (no window, SIGTERM unheard), so a start now asks first; one that answered the first line and then
// stalled, or answered garbage, held it as well, so the probe now goes as far as Hello's reply. A bus
// that turned the request down (REJECTED, ERROR) and stalled was taken for one that answered, and
// held the start for good; one that answered Hello and nothing more held it 101 s, and a hung
// accessibility service 51 s, so the probe asks the bus a question after Hello, and the service
// whether it is wanted. The bus decides by its reply, or its silence until the deadline; what has no
// bus says so at once.
TEST(SessionBusProbe, ABusIsKnownByItsReplyAHungOneByItsSilenceAndNoneAtOnce)
{
    // Generous: only a hung bus waits it out; the silent rows wait their short one.
    constexpr std::chrono::seconds patience(60);
    constexpr std::chrono::milliseconds silence(200);
    const std::string missing = "unix:path=" + (std::filesystem::temp_directory_path() / "tarnel-no-such-bus").string();
    using SessionBusProbe::Accessibility;
    using SessionBusProbe::Heard;
    struct Case {
        const char* name;
        Listener::Behaviour behaviour;
        bool abstract;
        std::string before;  // entries the library tries first
        Heard expected;
    };
    const std::vector<Case> cases = {
        {"greets", Listener::Behaviour::greets, false, "", {Standing::answers, Accessibility::absent}},
        {"greets in the abstract namespace", Listener::Behaviour::greets, true, "", {Standing::answers}},
        {"greets after a missing socket", Listener::Behaviour::greets, false, missing + ";", {Standing::answers}},
        {"greets, its accessibility service answering", Listener::Behaviour::hasAccessibility, false, "",
         {Standing::answers, Accessibility::answers}},
        {"greets, its accessibility service hung", Listener::Behaviour::hasSilentAccessibility, false, "",
         {Standing::answers, Accessibility::silent}},
        {"closes at once", Listener::Behaviour::closes, false, "", {Standing::none}},
        {"closes after its first line", Listener::Behaviour::greetsThenCloses, false, "", {Standing::none}},
        {"takes the connection and never answers", Listener::Behaviour::acceptsNothing, false, "", {Standing::silent}},
        // A proxy in front of a hung bus.
        {"answers its first line and stalls", Listener::Behaviour::greetsThenStalls, false, "", {Standing::silent}},
        {"answers Hello and stalls", Listener::Behaviour::answersHelloOnly, false, "", {Standing::silent}},
        {"answers garbage", Listener::Behaviour::saysGarbage, false, "", {Standing::garbled}},
        {"rejects the request and stalls", Listener::Behaviour::rejects, false, "", {Standing::refused}},
        {"answers ERROR and stalls", Listener::Behaviour::errs, false, "", {Standing::refused}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const Listener bus(each.behaviour, each.abstract);
        ASSERT_TRUE(bus.bound());
        const bool silent = each.expected.standing == Standing::silent || each.expected.accessibility == Accessibility::silent;
        const auto deadline = Clock::now() + (silent ? std::chrono::milliseconds(silence) : patience);
        EXPECT_EQ(SessionBusProbe::heard(each.before + bus.address(), deadline), each.expected);
        if (each.expected.standing == Standing::answers) {
            EXPECT_EQ(bus.call(), "BEGIN\r\n" + SessionBusHandshake::helloCall() + ownerCall());
            EXPECT_EQ(bus.request(), std::string(1, '\0') + "AUTH EXTERNAL " + [] {
                std::string hex;
                for (const char c : std::to_string(::getuid())) hex += "3" + std::string(1, c);
                return hex;
            }() + "\r\n");
        }
    }
    const auto deadline = Clock::now() + patience;
    EXPECT_EQ(SessionBusProbe::standing(missing, deadline), Standing::none);
    EXPECT_EQ(SessionBusProbe::standing("", deadline), Standing::none);
    EXPECT_EQ(SessionBusProbe::standing(missing + ";tcp:host=localhost,port=1", deadline), Standing::untried);
    EXPECT_EQ(SessionBusProbe::standing("tcp:host=localhost,port=1", deadline), Standing::untried);
}

// The fault mended here: on a busy machine the start's other work outlasted the bound while the bus
// answered, and the bus was taken for a hung one, so the run went without the keyring. The bound now
// counts from when the start asks for the answer.
TEST(SessionBusProbe, ACheckGivesTheBusItsBoundFromWhenItsAnswerIsAskedFor)
{
    constexpr std::chrono::milliseconds bound(50);
    const auto waitUntil = [](const auto& holds) {
        while (!holds()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    {
        Listener bus(Listener::Behaviour::greets, false, true);
        ASSERT_TRUE(bus.bound());
        const auto begun = Clock::now();
        SessionBusProbe::Check check(bus.address(), bound);
        waitUntil([&] { return bus.heardRequest() && Clock::now() > begun + 4 * bound; });
        bus.letGo();
        waitUntil([&] { return bus.answeredAll() || bus.ended(); });
        EXPECT_EQ(check.heard(), (SessionBusProbe::Heard{Standing::answers, SessionBusProbe::Accessibility::absent}));
    }
    // A hung bus is still given up on, once asked; and a check never asked ends with its start.
    for (const bool asked : {true, false}) {
        const Listener bus(Listener::Behaviour::greetsThenStalls, false);
        ASSERT_TRUE(bus.bound());
        SessionBusProbe::Check check(bus.address(), bound);
        if (asked) {
            EXPECT_EQ(check.heard().standing, Standing::silent);
        }
    }
}

TEST(SessionBusProbe, TheSessionsOwnBusAnswersHello)
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address == nullptr || *address == '\0') GTEST_SKIP() << "no session bus (the test command runs one)";
    EXPECT_EQ(SessionBusProbe::standing(address, Clock::now() + std::chrono::seconds(60)), Standing::answers);
}

// The reader, given the bus's words in the chunks a socket may cut them into.
TEST(SessionBusHandshake, AnswersAtTheReplyToHelloAndNothingElse)
{
    using Step = SessionBusHandshake::Step;
    const std::string ok = "OK 0123456789abcdef0123456789ABCDEF\r\n";
    const std::string hello = busMessage('l', 2, 1, 1);
    const std::string noOwner = busMessage('l', 2, 3, 2, false);
    const std::string reply = hello + noOwner;
    std::string huge = busMessage('l', 4, 2, 0);
    huge[6] = '\x7f';  // a body past any reply's
    std::string twoLetterField = reply;
    twoLetterField[16 + 1] = '\2';
    struct Case {
        const char* name;
        std::vector<std::string> chunks;
        Step expected;
    };
    const std::vector<Case> cases = {
        {"a return", {ok, reply}, Step::answered},
        {"a return with the greeting", {ok + reply}, Step::answered},
        {"a big-endian return", {ok, busMessage('B', 2, 1, 1), busMessage('B', 2, 3, 2, false)}, Step::answered},
        {"an error to Hello", {ok, busMessage('l', 3, 1, 1), noOwner}, Step::answered},
        {"an error to the call after it", {ok, hello, busMessage('l', 3, 3, 2)}, Step::answered},
        {"a signal first", {ok, busMessage('l', 4, 7, 0), reply}, Step::answered},
        {"Hello's reply alone", {ok, hello}, Step::listening},
        {"an accessibility service that answers", {ok, hello, busMessage('l', 2, 3, 2, true), busMessage('l', 3, 4, 3)},
         Step::answered},
        {"an accessibility service yet to answer", {ok, hello, busMessage('l', 2, 3, 2, true)}, Step::listening},
        {"a reply to another call", {ok, busMessage('l', 2, 7, 9)}, Step::listening},
        {"half a reply", {ok, reply.substr(0, reply.size() - 1)}, Step::listening},
        {"the greeting alone", {ok}, Step::listening},
        {"half the greeting", {ok.substr(0, 10)}, Step::listening},
        {"nothing yet", {}, Step::listening},
        {"another way of signing in", {"REJECTED DBUS_COOKIE_SHA1 ANONYMOUS\r\n"}, Step::refused},
        {"an error to the request", {"ERROR \"Unknown command\"\r\n"}, Step::refused},
        {"4 KB of garbage", {std::string(4096, '\x7f')}, Step::garbled},
        {"a line of another protocol", {"HTTP/1.1 400 Bad Request\r\n"}, Step::garbled},
        {"a greeting without the bus's identity", {"OK \r\n"}, Step::garbled},
        {"a greeting with a word for an identity", {"OK bus\r\n"}, Step::garbled},
        {"garbage after the greeting", {ok, std::string(16, 'x')}, Step::garbled},
        {"a message of no version", {ok, [&] { std::string m = reply; m[3] = '\2'; return m; }()}, Step::garbled},
        {"a message of no type", {ok, [&] { std::string m = reply; m[1] = '\x09'; return m; }()}, Step::garbled},
        {"a message past any reply's size", {ok, huge.substr(0, 16)}, Step::garbled},
        {"a field of two types", {ok, twoLetterField}, Step::garbled},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        SessionBusHandshake handshake(1000);
        Step step = Step::listening;
        std::string answer;
        std::string sent;
        for (const std::string& chunk : each.chunks) {
            step = handshake.heard(chunk, answer);
            sent += answer;
        }
        EXPECT_EQ(step, each.expected);
        // The library's order: BEGIN and the call, once the bus has said OK; the question after
        // Hello, once it answered; the accessibility service's, once it has an owner.
        if (each.chunks.size() > 1 && each.chunks.front() == ok) {
            EXPECT_TRUE(sent.starts_with("BEGIN\r\n" + SessionBusHandshake::helloCall())) << sent.size();
        }

    }
    // Once the bus answered the call after Hello, a silence is the accessibility service's.
    for (const bool owned : {false, true}) {
        SessionBusHandshake handshake(1000);
        std::string answer;
        handshake.heard(ok + hello, answer);
        EXPECT_FALSE(handshake.busAnswered());
        EXPECT_EQ(answer, "BEGIN\r\n" + SessionBusHandshake::helloCall() + ownerCall());
        EXPECT_EQ(handshake.heard(busMessage('l', 2, 3, 2, owned), answer), owned ? Step::listening : Step::answered);
        EXPECT_TRUE(handshake.busAnswered());
        EXPECT_EQ(handshake.accessibilityOwned(), owned);
        EXPECT_EQ(answer.empty(), !owned);
    }
    // Byte by byte, it decides at the last one.
    SessionBusHandshake handshake(1000);
    std::string answer;
    const std::string all = ok + busMessage('l', 4, 7, 0) + reply;
    for (std::size_t index = 0; index + 1 < all.size(); ++index)
        ASSERT_EQ(handshake.heard(all.substr(index, 1), answer), Step::listening) << index;
    EXPECT_EQ(handshake.heard(all.substr(all.size() - 1), answer), Step::answered);
    EXPECT_EQ(handshake.opening(), std::string(1, '\0') + "AUTH EXTERNAL 31303030\r\n");
}

}  // namespace
}  // namespace tarnel
