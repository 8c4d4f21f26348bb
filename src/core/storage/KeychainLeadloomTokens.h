#pragma once

namespace tarnel {

class CredentialKeychain;

// The keychain store of the lead-capture tokens. Its account, operations and shared instance
// belong to lead capture; here it is only built on a keychain.
struct KeychainLeadloomTokens {
    explicit KeychainLeadloomTokens(CredentialKeychain& keychainToUse) : keychain(&keychainToUse) {}

    CredentialKeychain* keychain;
};

}  // namespace tarnel
