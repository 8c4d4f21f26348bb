#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnel::testing {

// The environment of a desktop without a keyring, while it lives (made and ended while no keyring
// call is under way). Without a session bus: no bus address, a runtime folder of its own with no bus
// in it, and a display with neither an X server nor a bus to start; the process's own session bus
// connection, once made, would still be used, so `sessionBusReachable` tells whether the case can
// be played here. Without a keyring service: the session bus stays, and SECRET_SERVICE_BUS_NAME names
// a service that nobody provides on it (for a keychain that opens a service of its own).
class KeyringlessDesktop {
public:
    enum class Lacks { sessionBus, keyringService };

    explicit KeyringlessDesktop(Lacks lacks);
    ~KeyringlessDesktop();
    KeyringlessDesktop(const KeyringlessDesktop&) = delete;
    KeyringlessDesktop& operator=(const KeyringlessDesktop&) = delete;

    // Whether this process still reaches a session bus.
    static bool sessionBusReachable();

private:
    std::string runtime_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace tarnel::testing
