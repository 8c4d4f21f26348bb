#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace tarnel {

class ThemeJSON;

// What this installation remembers about appearance sync: on or off, for which account (lower
// case), the account revision it last agreed with (0: never), and unsent or refused changes.
struct AppearanceSyncState {
    bool enabled = false;
    std::string account;
    std::int64_t revision = 0;
    bool pending = false;
    // Only ever set together with `pending`.
    bool refused = false;

    AppearanceSyncState() = default;
    AppearanceSyncState(bool isEnabled, std::string forAccount, std::int64_t agreed, bool unsent, bool wasRefused)
        : enabled(isEnabled), account(std::move(forAccount)), revision(agreed), pending(unsent),
          refused(unsent && wasRefused)
    {
    }

    ThemeJSON json() const;
    // Never fails: a missing or damaged value reads as off.
    static AppearanceSyncState normalized(const ThemeJSON* json);

    // On, and for this address (compared in lower case); never for an empty or absent address.
    bool isOn(const std::optional<std::string>& email) const;

    // The accounts whose user turned sync off: the stored "off" list, and the account of an off state.
    static std::set<std::string> turnedOff(const ThemeJSON* json);
    // Whether knowing the signed-in account turns sync on by itself; none when nothing was stored.
    static bool turnsOnAtSignIn(const std::optional<AppearanceSyncState>& state, std::string_view email,
                                bool freshSignIn, const std::set<std::string>& turnedOff);

    friend bool operator==(const AppearanceSyncState&, const AppearanceSyncState&) = default;
};

}  // namespace tarnel
