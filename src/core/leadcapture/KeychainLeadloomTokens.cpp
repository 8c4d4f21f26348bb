/*
 * Stores the lead-service token as JSON text in one keychain entry and reads it back, with every
 * call going to the keychain and no copy kept here.
 */
#include "core/leadcapture/KeychainLeadloomTokens.h"

#include "core/common/Json.h"
#include "core/storage/AppStorageIdentity.h"
#include "core/storage/SecretServiceKeychain.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace tarnel {

KeychainLeadloomTokens::KeychainLeadloomTokens(std::shared_ptr<CredentialKeychain> keychain)
    : keychain_(std::move(keychain))
{
}

const std::shared_ptr<KeychainLeadloomTokens>& KeychainLeadloomTokens::app()
{
    // Built on first use and shared by all callers afterwards.
    static const auto shared = std::make_shared<KeychainLeadloomTokens>(
        std::make_shared<SecretServiceKeychain>(AppStorageIdentity::keychainService()));
    return shared;
}

std::optional<LeadloomCaptureToken> KeychainLeadloomTokens::read()
{
    const auto bytes = keychain_->read(account);
    if (!bytes) return std::nullopt;
    // This view borrows the secret's bytes, so they must stay alive while parsing.
    const auto json = parseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!json) return std::nullopt;
    // Only the conversion is guarded: JSON of the wrong shape reads as no token, while errors from
    // the keychain read above still reach the caller.
    try {
        return json->get<LeadloomCaptureToken>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void KeychainLeadloomTokens::save(const LeadloomCaptureToken& token)
{
    const std::string text = writeJson(Json(token));
    keychain_->write(SecretBytes(text.begin(), text.end()), account);
}

void KeychainLeadloomTokens::remove() { keychain_->remove(account); }

}  // namespace tarnel
