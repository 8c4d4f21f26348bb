#pragma once

#include "core/storage/CredentialKeychain.h"

#include <chrono>
#include <string>

namespace tarnel {

// The keychain on the desktop's Secret Service (libsecret): every item is a password identified by
// the attributes "service" and "account", its secret the bytes unchanged. Keeps no state between
// calls and takes no lock; may be called from any thread.
//
// A keyring may never answer (two keyring daemons on one bus, a prompt nobody sees): each call ends
// after `bound` without an answer as the failure of a keyring that cannot be reached. The exchange
// itself runs on one keyring thread of the process, which receives and frees a late answer. Without
// a session bus, or without a keyring service on it, each call fails as KeyringUnavailable.
class SecretServiceKeychain final : public CredentialKeychain {
public:
    static constexpr std::chrono::milliseconds defaultBound{3000};

    struct Options {
        std::chrono::milliseconds bound = defaultBound;
        // Each call opens a Secret Service of its own instead of the process's shared one, which
        // libsecret finds, as for its own tests, on the bus name SECRET_SERVICE_BUS_NAME gives as
        // it opens (the desktop's without it).
        bool ownService = false;
    };

    explicit SecretServiceKeychain(std::string service);
    SecretServiceKeychain(std::string service, Options options);

    const std::string& service() const { return service_; }

    std::optional<SecretBytes> read(std::string_view account) override;
    void write(const SecretBytes& bytes, std::string_view account) override;
    void remove(std::string_view account) override;

private:
    std::string service_;
    Options options_;
};

}  // namespace tarnel
