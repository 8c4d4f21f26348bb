#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarnel {

// The bytes of one secret.
using SecretBytes = std::vector<std::uint8_t>;

// Secrets kept as bytes under an account name, in the installation's keychain service.
// Every failure is a TarnelError whose sentence ends with the status code in parentheses, but for a
// desktop with no keyring at all, which is a KeyringUnavailable without a code.
class CredentialKeychain {
public:
    virtual ~CredentialKeychain() = default;

    // The secret's bytes, or nothing when the account has no item.
    virtual std::optional<SecretBytes> read(std::string_view account) = 0;
    // Stores the bytes, replacing the data of an existing item or adding a new one.
    virtual void write(const SecretBytes& bytes, std::string_view account) = 0;
    // Removes the item; removing an item that does not exist succeeds.
    virtual void remove(std::string_view account) = 0;
};

}  // namespace tarnel
