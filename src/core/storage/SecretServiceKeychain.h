#pragma once

#include "core/storage/CredentialKeychain.h"

#include <string>

namespace tarnel {

// The keychain on the desktop's Secret Service (libsecret): every item is a password identified by
// the attributes "service" and "account", its secret the bytes unchanged. Keeps no state between
// calls and takes no lock; may be called from any thread.
class SecretServiceKeychain final : public CredentialKeychain {
public:
    explicit SecretServiceKeychain(std::string service);

    const std::string& service() const { return service_; }

    std::optional<SecretBytes> read(std::string_view account) override;
    void write(const SecretBytes& bytes, std::string_view account) override;
    void remove(std::string_view account) override;

private:
    std::string service_;
};

}  // namespace tarnel
