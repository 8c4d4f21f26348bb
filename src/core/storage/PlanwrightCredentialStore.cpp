/*
 * Converts the connection to and from JSON bytes and passes them to the keychain under a fixed
 * account, keeping no copy of its own.
 */
#include "core/storage/PlanwrightCredentialStore.h"

#include "core/common/TarnelError.h"
#include "core/storage/CredentialKeychain.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::optional<PlanwrightConnection> PlanwrightCredentialStore::read() const
{
    const auto bytes = keychain_->read(account);
    if (!bytes) return std::nullopt;
    // The view points into `bytes`, which must stay alive until parsing is done.
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    const auto json = parseJson(text);
    if (!json) throw TarnelError(std::string(unreadableMessage));
    try {
        // Text that parses can still have the wrong shape; that ends in the same fixed message as
        // text that does not parse.
        return json->get<PlanwrightConnection>();
    } catch (const std::exception&) {
        throw TarnelError(std::string(unreadableMessage));
    }
}

void PlanwrightCredentialStore::save(const PlanwrightConnection& connection) const
{
    const std::string text = writeJson(Json(connection));
    keychain_->write(SecretBytes(text.begin(), text.end()), account);
}

void PlanwrightCredentialStore::deleteItem() const { keychain_->remove(account); }

void PlanwrightCredentialStore::removeLegacySquareToken() const { keychain_->remove(legacySquareAccount); }

}  // namespace tarnel
