/*
 * Turns keychain status codes into errors with a sentence for the user, and builds the keychain
 * objects that work on the installation's service. fail is the throwing entry: it picks out the
 * missing keyring and leaves other codes to failure.
 */
#include "core/storage/KeychainStore.h"

#include "core/storage/AppStorageIdentity.h"
#include "core/storage/DefaultsStore.h"
#include "core/storage/KeychainStatus.h"
#include "core/storage/LegacyCredentials.h"
#include "core/storage/PlanwrightCredentialStore.h"
#include "core/storage/SecretServiceKeychain.h"

#include <string>

namespace tarnel {

TarnelError KeychainStore::failure(std::int32_t status)
{
    std::string sentence;
    switch (status) {
    case KeychainStatus::interactionNotAllowed:
    case KeychainStatus::authorizationFailed:
        sentence = "Keyring access was not approved. Unlock your login keyring and try again.";
        break;
    case KeychainStatus::invalidOwnerEdit:
        sentence = "The older app owns this keyring entry. Your saved connection has been kept. Quit other copies "
                   "of Brimmoral Tarnel and retry from the installed app.";
        break;
    case KeychainStatus::userCanceled:
        sentence = "Keyring access was cancelled. Your saved connection has been kept.";
        break;
    // Codes without a sentence of their own land here, itemNotFound and parameterError among them.
    // The code is still appended, so -50 ends the text with " (-50)".
    default:
        sentence = "The keyring could not complete the operation. Your saved connection has been kept.";
        break;
    }
    return TarnelError(sentence + " (" + std::to_string(status) + ")");
}

void KeychainStore::fail(std::int32_t status)
{
    // Checked first, because failure would give this status the general sentence, which speaks of
    // a saved connection.
    if (status == KeychainStatus::notAvailable) throw KeyringUnavailable();
    throw failure(status);
}

PlanwrightCredentialStore& KeychainStore::planwright()
{
    // Declared before the store that is built on it: statics are destroyed in reverse order, so
    // the keychain outlives the store.
    static SecretServiceKeychain keychain(AppStorageIdentity::keychainService());
    static PlanwrightCredentialStore store(keychain);
    return store;
}

void KeychainStore::removeLegacyZohoConnection()
{
    SecretServiceKeychain keychain(AppStorageIdentity::keychainService());
    // The result is dropped: after a failed removal the marker stays unset, and the next call
    // tries again.
    LegacyZohoConnection::remove(keychain, DefaultsStore::standard());
}

}  // namespace tarnel
