#pragma once

#include "core/storage/CredentialKeychain.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace tarnel {

// A keychain in memory, with the rules of the real one, for tests and demo runs.
class InMemoryKeychain : public CredentialKeychain {
public:
    std::optional<SecretBytes> read(std::string_view account) override;
    void write(const SecretBytes& bytes, std::string_view account) override;
    void remove(std::string_view account) override;

    // From now on every operation on `account` fails with `status` (0 lifts it).
    void failWith(std::string_view account, std::int32_t status);
    // The accounts that hold an item.
    std::map<std::string, SecretBytes> items() const;

private:
    void check(std::string_view account) const;  // under the lock

    mutable std::mutex mutex_;
    std::map<std::string, SecretBytes, std::less<>> items_;
    std::map<std::string, std::int32_t, std::less<>> failures_;
};

}  // namespace tarnel
