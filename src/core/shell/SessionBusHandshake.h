#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The probe's side of a session bus's first exchange, as its library speaks it: the authentication
// request, the bus's "OK" line, BEGIN and the `Hello` call in the bus's wire format, then a call
// after it, as the library's first users make at once (whether the desktop's accessibility service
// has an owner), and, when it has one, a question to that service, as Qt's accessibility bridge asks
// it on the GUI thread. It does no I/O: the probe sends `opening()` and gives it each chunk it reads.
// A bus that goes quiet at any step leaves it listening; one that says what no bus says, or more than
// replies could be, garbled.
class SessionBusHandshake {
public:
    enum class Step {
        listening,  // nothing decided yet: send `reply` (if any) and read on
        answered,   // the bus answered `Hello` and the call after it, and the accessibility service (if any) answered
        refused,    // the bus turned the authentication down (REJECTED, ERROR): no bus for this program
        garbled,    // what it said is not the bus's protocol
    };
    // The well-known name of the desktop's accessibility service on the session bus.
    static constexpr std::string_view accessibilityService = "org.a11y.Bus";

    // The authentication request for the user `uid`: a zero byte, then "AUTH EXTERNAL <uid in hex>".
    explicit SessionBusHandshake(unsigned uid);

    const std::string& opening() const { return opening_; }
    // Takes the next bytes the bus said; what to send it in answer, if anything, goes to `reply`.
    Step heard(std::string_view said, std::string& reply);

    // Whether the bus answered the call after `Hello`: from then on only the accessibility service is
    // awaited, and a silence is that service's.
    bool busAnswered() const { return busAnswered_; }
    // Whether the accessibility service has an owner on the bus; known once the bus answered.
    bool accessibilityOwned() const { return accessibilityOwned_; }

    // The `Hello` call the probe sends after BEGIN, little-endian, serial 1.
    static std::string helloCall();
    // A method call in the bus's wire format, little-endian, its body the strings `arguments` (and
    // the numbers `numbers` after them), expecting a reply.
    static std::string methodCall(std::uint32_t serial, std::string_view to, std::string_view object,
                                  std::string_view interfaceName, std::string_view memberName,
                                  const std::vector<std::string_view>& arguments,
                                  const std::vector<std::uint32_t>& numbers = {});

    // Longer than the bus's authentication lines, shorter than the garbage of a socket that is no bus.
    static constexpr std::size_t longestLine = 512;
    // Far more than the reply to `Hello` and a signal or two before it.
    static constexpr std::size_t mostMessageBytes = 64 * 1024;

private:
    enum class Stage { authenticating, messages, done };
    Step lineHeard(std::string_view line, std::string& reply);
    Step messagesHeard(std::string& reply);

    std::string opening_;
    Stage stage_ = Stage::authenticating;
    Step step_ = Step::listening;
    std::string buffer_;
    std::size_t messageBytes_ = 0;
    bool busAnswered_ = false;
    bool accessibilityOwned_ = false;
};

}  // namespace tarnel
