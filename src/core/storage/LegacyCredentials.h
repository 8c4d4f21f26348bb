#pragma once

#include <array>
#include <string_view>

namespace tarnel {

class CredentialKeychain;
class DefaultsStore;

// The direct Zoho connection that older versions kept in the keychain; removed once.
namespace LegacyZohoConnection {

inline constexpr std::array<std::string_view, 2> accounts{"self-client", "connection-v2"};
// The user-defaults Boolean that is true once every account was removed (or found absent).
inline constexpr std::string_view removedKey = "legacyZohoConnectionRemoved";

// Removes both accounts unless the marker says it was done; sets the marker when every removal
// succeeded. True when the removal is done (now or earlier); false when an item could not be
// removed, so the next start tries again. Never fails.
bool remove(CredentialKeychain& keychain, DefaultsStore& defaults);

}  // namespace LegacyZohoConnection

// The assistant key that older versions kept in the keychain; looked for at every start.
namespace LegacyAssistantKey {

inline constexpr std::string_view account = "assistant-key";

// Removes the item; a failure is dropped. Never fails.
void remove(CredentialKeychain& keychain);
// The same on the installation's keychain service.
void remove();

}  // namespace LegacyAssistantKey

}  // namespace tarnel
