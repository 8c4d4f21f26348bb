#pragma once

#include "core/common/TarnelError.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnel {

class PlanwrightCredentialStore;

// The failure of a desktop with no keyring to reach (no session bus, or no keyring service on it):
// nothing can have been saved in it, and nothing can be. Its sentence gives no status code.
class KeyringUnavailable : public TarnelError {
public:
    static constexpr std::string_view sentence =
        "This desktop has no keyring to keep the sign-in in. Open Tarnel in a desktop session with a keyring, "
        "such as GNOME Keyring, and sign in there.";

    KeyringUnavailable() : TarnelError(std::string(sentence)) {}
};

// What every keychain access shares.
namespace KeychainStore {

// The user-facing error of a keychain status: a sentence chosen by the status, then " (", the
// status in decimal with its sign, and ")".
TarnelError failure(std::int32_t status);
// Throws the failure of a status: KeyringUnavailable for notAvailable, `failure` of any other.
[[noreturn]] void fail(std::int32_t status);

// The Planwright sign-in store on the installation's keychain service; made once, on first use.
PlanwrightCredentialStore& planwright();

// Removes the older direct Zoho connection once (remembered in the user defaults); never fails.
void removeLegacyZohoConnection();

}  // namespace KeychainStore

}  // namespace tarnel
