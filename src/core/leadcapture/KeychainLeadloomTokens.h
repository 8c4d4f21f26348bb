#pragma once

#include "core/leadcapture/LeadloomCaptureTokenStore.h"

#include <memory>
#include <string_view>

namespace tarnel {

class CredentialKeychain;

// The lead-service token in the keychain: one entry under the account below holding the token as
// compact JSON. A damaged entry reads as no token and the next save replaces it. Keychain failures
// are thrown as the keychain's own errors.
class KeychainLeadloomTokens final : public LeadloomCaptureTokenStore {
public:
    static constexpr std::string_view account = "leadloom-capture-v1";

    explicit KeychainLeadloomTokens(std::shared_ptr<CredentialKeychain> keychain);

    // The application's store, beside the Planwright sign-in under the installation's service.
    static const std::shared_ptr<KeychainLeadloomTokens>& app();

    std::optional<LeadloomCaptureToken> read() override;
    void save(const LeadloomCaptureToken& token) override;
    void remove() override;

private:
    std::shared_ptr<CredentialKeychain> keychain_;
};

}  // namespace tarnel
