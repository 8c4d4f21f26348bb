#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarnel {

// The probe's side of a session bus's first exchange, as its library speaks it, as far as the bus's
// reply to `Hello`: the authentication request, the bus's "OK" line, BEGIN and the `Hello` call in
// the bus's wire format, then the messages the bus sends until the one answering that call. It does
// no I/O: the probe sends `opening()` and gives it each chunk it reads. A bus that goes quiet at any
// step leaves it listening; one that says what no bus says, or more than a reply could be, garbled.
class SessionBusHandshake {
public:
    enum class Step {
        listening,  // nothing decided yet: send `reply` (if any) and read on
        answered,   // the bus answered `Hello` (or refused the request as a bus does)
        garbled,    // what it said is not the bus's protocol
    };

    // The authentication request for the user `uid`: a zero byte, then "AUTH EXTERNAL <uid in hex>".
    explicit SessionBusHandshake(unsigned uid);

    const std::string& opening() const { return opening_; }
    // Takes the next bytes the bus said; what to send it in answer, if anything, goes to `reply`.
    Step heard(std::string_view said, std::string& reply);

    // The `Hello` call the probe sends after BEGIN, little-endian, serial 1.
    static std::string helloCall();

    // Longer than the bus's authentication lines, shorter than the garbage of a socket that is no bus.
    static constexpr std::size_t longestLine = 512;
    // Far more than the reply to `Hello` and a signal or two before it.
    static constexpr std::size_t mostMessageBytes = 64 * 1024;

private:
    enum class Stage { authenticating, messages, done };
    Step lineHeard(std::string_view line, std::string& reply);
    Step messagesHeard();

    std::string opening_;
    Stage stage_ = Stage::authenticating;
    Step step_ = Step::listening;
    std::string buffer_;
    std::size_t messageBytes_ = 0;
};

}  // namespace tarnel
