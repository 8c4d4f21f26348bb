#include "core/shell/SessionBusProbe.h"

#include "core/common/FileDescriptor.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using SessionBusProbe::Socket;
using SessionBusProbe::Standing;
using Clock = std::chrono::steady_clock;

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
    enum class Behaviour { greets, closes, acceptsNothing };

    Listener(Behaviour behaviour, bool abstract) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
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
            const FileDescriptor client(::accept(fd_.get(), nullptr, nullptr));
            if (client.get() < 0 || stopping_) return;
            if (behaviour == Behaviour::greets) {
                // The request, whole, before the bus's reply.
                std::string heard;
                char chunk[64];
                while (heard.find("\r\n") == std::string::npos) {
                    const ssize_t read = ::recv(client.get(), chunk, sizeof(chunk), 0);
                    if (read <= 0) return;
                    heard.append(chunk, static_cast<std::size_t>(read));
                }
                request_ = heard;
                constexpr std::string_view ok = "OK 1234deadbeef\r\n";
                (void)::send(client.get(), ok.data(), ok.size(), MSG_NOSIGNAL);
                char rest;
                (void)::recv(client.get(), &rest, 1, 0);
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
    const std::string& address() const { return address_; }
    const std::string& request() const { return request_; }

private:
    static std::filesystem::path folder()
    {
        static const std::filesystem::path made = [] {
            std::string pattern = (std::filesystem::temp_directory_path() / "tarnel-probe-XXXXXX").string();
            return std::filesystem::path(::mkdtemp(pattern.data()));
        }();
        return made;
    }

    static inline int counter_ = 0;
    FileDescriptor fd_;
    bool bound_ = false;
    std::string address_;
    std::string request_;
    std::atomic<bool> stopping_ = false;
    std::thread server_;
};

// The faults mended here: a bus that took the connection and never answered held the start for good
// (no window, SIGTERM unheard), so a start now asks first. The bus decides by its reply, or its
// silence until the deadline; what has no bus says so at once.
TEST(SessionBusProbe, ABusIsKnownByItsReplyAHungOneByItsSilenceAndNoneAtOnce)
{
    // Generous: only a hung bus waits it out; the silent rows wait their short one.
    constexpr std::chrono::seconds patience(60);
    constexpr std::chrono::milliseconds silence(200);
    const std::string missing = "unix:path=" + (std::filesystem::temp_directory_path() / "tarnel-no-such-bus").string();
    struct Case {
        const char* name;
        Listener::Behaviour behaviour;
        bool abstract;
        std::string before;  // entries the library tries first
        Standing expected;
    };
    const std::vector<Case> cases = {
        {"greets", Listener::Behaviour::greets, false, "", Standing::answers},
        {"greets in the abstract namespace", Listener::Behaviour::greets, true, "", Standing::answers},
        {"greets after a missing socket", Listener::Behaviour::greets, false, missing + ";", Standing::answers},
        {"closes at once", Listener::Behaviour::closes, false, "", Standing::none},
        {"takes the connection and never answers", Listener::Behaviour::acceptsNothing, false, "", Standing::silent},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const Listener bus(each.behaviour, each.abstract);
        ASSERT_TRUE(bus.bound());
        const bool silent = each.expected == Standing::silent;
        const auto deadline = Clock::now() + (silent ? std::chrono::milliseconds(silence) : patience);
        EXPECT_EQ(SessionBusProbe::standing(each.before + bus.address(), deadline), each.expected);
        if (each.expected == Standing::answers) {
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

}  // namespace
}  // namespace tarnel
