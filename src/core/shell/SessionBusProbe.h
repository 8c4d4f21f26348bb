#pragma once

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Whether the desktop session's bus answers, found without its library: Qt's connection to the bus
// (its tray icon, the desktop portal, accessibility) waits for the bus's first words without a bound,
// so a hung session (a stopped bus daemon, a socket that takes connections and never answers, a proxy
// in front of a hung bus that answers the first line only) would hold the program for good. The
// probe connects as the bus's library would and speaks to the bus as far as its reply to the call
// after `Hello`, and to the desktop's accessibility service on it (`SessionBusHandshake`), and gives
// up at its deadline.
namespace tarnel::SessionBusProbe {

enum class Standing {
    answers,  // it replied
    none,     // no bus: nothing takes the connection, or it is closed at once; a connection fails at once
    silent,   // it took the connection (or held it queued) and had not answered Hello and the call after it by the deadline
    garbled,  // it said what no bus says
    refused,  // it turned the authentication down (REJECTED, ERROR), where the library would go on asking
    untried,  // the address names no local socket (a TCP bus, say): left as it is
};

// What the probe heard of the desktop's accessibility service on a bus that answers.
enum class Accessibility {
    absent,   // no owner of its name (or no bus that answers)
    answers,  // its owner answered a question about its state
    silent,   // its name has an owner that had not answered by the deadline
};

struct Heard {
    Standing standing;
    Accessibility accessibility = Accessibility::absent;
    bool operator==(const Heard&) const = default;
};

// A socket a bus address names: a path, or a name in the abstract namespace.
struct Socket {
    std::string name;
    bool abstract = false;
    bool operator==(const Socket&) const = default;
};

// The local sockets of a bus address ("unix:path=/run/user/1000/bus;unix:abstract=/tmp/dbus-x,guid=…"),
// in the order the library tries them, their values unescaped (UTF-8); other transports are left out.
std::vector<Socket> sockets(std::string_view address);

// The address this session's programs reach the bus by: DBUS_SESSION_BUS_ADDRESS, else the user's
// runtime folder's "bus", where the library looks too; empty when neither is there.
std::string sessionAddress();

// When a probe gives up; one thread may move it while another probes.
class Deadline {
public:
    explicit Deadline(std::chrono::steady_clock::time_point at);
    std::chrono::steady_clock::time_point at() const;
    void set(std::chrono::steady_clock::time_point at);

private:
    std::atomic<std::chrono::steady_clock::rep> ticks_;
};

// Tries the sockets of `address` in order; the first that takes the connection decides.
Heard heard(std::string_view address, std::chrono::steady_clock::time_point deadline);
// The same, by a deadline that may move while it runs (looked at every few milliseconds).
Heard heard(std::string_view address, const Deadline& deadline);
inline Standing standing(std::string_view address, std::chrono::steady_clock::time_point deadline)
{
    return heard(address, deadline).standing;
}

// An address that fails at once, for programs to use in place of a bus that is silent, garbled or
// refuses.
inline constexpr std::string_view refusingAddress = "unix:path=/dev/null";

// A probe of the session's bus begun now on a thread of its own and read later, so that a start
// does its other work meanwhile. The bound counts from when its answer is asked for, not from its
// start: on a busy machine the start's other work may outlast the bound while the bus answers, and a
// bus that answered must not be taken for a hung one. Its thread ends by the deadline.
class Check {
public:
    explicit Check(std::chrono::milliseconds bound);
    // The same, of the bus at `address`.
    Check(std::string address, std::chrono::milliseconds bound);
    ~Check();
    Check(const Check&) = delete;
    Check& operator=(const Check&) = delete;
    // Waits until the probe has its answer (the bound at most).
    Heard heard();

private:
    std::chrono::milliseconds bound_;
    std::shared_ptr<Deadline> deadline_;
    std::future<Heard> answer_;
};

}  // namespace tarnel::SessionBusProbe
