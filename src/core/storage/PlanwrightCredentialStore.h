#pragma once

#include "core/planwright/PlanwrightConnection.h"

#include <optional>
#include <string_view>

namespace tarnel {

class CredentialKeychain;

// The keychain item of the Planwright sign-in: the connection's keyed form as compact JSON text.
class PlanwrightCredentialStore {
public:
    static constexpr std::string_view account = "planwright-v1";
    // Where earlier versions kept a Square token; only ever removed.
    static constexpr std::string_view legacySquareAccount = "square-v1";
    // What `read` says when the stored item is not a connection. The decoder's own text is never
    // shown: it may quote the stored bytes, tokens included.
    static constexpr std::string_view unreadableMessage =
        "The saved Brimmoral sign-in couldn't be read. Sign in to Brimmoral again in Settings.";

    explicit PlanwrightCredentialStore(CredentialKeychain& keychain) : keychain_(&keychain) {}

    // The stored connection, or nothing when there is no item. Throws the keychain's TarnelError,
    // or a TarnelError with `unreadableMessage` when the item does not decode (the item is kept).
    std::optional<PlanwrightConnection> read() const;
    // Writes the connection, replacing the stored one.
    void save(const PlanwrightConnection& connection) const;
    // Removes the item (the sign-in's `delete`, a reserved word here); no item is no failure.
    void deleteItem() const;
    void removeLegacySquareToken() const;

    CredentialKeychain& keychain() const { return *keychain_; }

private:
    CredentialKeychain* keychain_;
};

}  // namespace tarnel
