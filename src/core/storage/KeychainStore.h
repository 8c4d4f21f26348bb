#pragma once

#include "core/common/TarnelError.h"

#include <cstdint>

namespace tarnel {

class PlanwrightCredentialStore;

// What every keychain access shares.
namespace KeychainStore {

// The user-facing error of a keychain status: a sentence chosen by the status, then " (", the
// status in decimal with its sign, and ")".
TarnelError failure(std::int32_t status);

// The Planwright sign-in store on the installation's keychain service; made once, on first use.
PlanwrightCredentialStore& planwright();

// Removes the older direct Zoho connection once (remembered in the user defaults); never fails.
void removeLegacyZohoConnection();

}  // namespace KeychainStore

}  // namespace tarnel
