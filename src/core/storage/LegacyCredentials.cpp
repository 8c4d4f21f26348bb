#include "core/storage/LegacyCredentials.h"

#include "core/storage/AppStorageIdentity.h"
#include "core/storage/CredentialKeychain.h"
#include "core/storage/DefaultsStore.h"
#include "core/storage/SecretServiceKeychain.h"

#include <nlohmann/json.hpp>

namespace tarnel {

bool LegacyZohoConnection::remove(CredentialKeychain& keychain, DefaultsStore& defaults)
{
    if (defaults.boolean(removedKey)) return true;
    bool removedAll = true;
    for (const std::string_view account : accounts) {
        try {
            keychain.remove(account);
        } catch (const std::exception&) {
            removedAll = false;  // the next start tries every account again
        }
    }
    if (!removedAll) return false;
    try {
        defaults.setValue(removedKey, Json(true));
    } catch (const std::exception&) {
        // The items are gone; without the marker the next start only finds them absent.
    }
    return true;
}

void LegacyAssistantKey::remove(CredentialKeychain& keychain)
{
    try {
        keychain.remove(account);
    } catch (const std::exception&) {
        // Left for the next start.
    }
}

void LegacyAssistantKey::remove()
{
    SecretServiceKeychain keychain(AppStorageIdentity::keychainService());
    remove(keychain);
}

}  // namespace tarnel
