#pragma once

#include <string>
#include <string_view>

namespace tarnel {

// The secrets of one browser sign-in (PKCE, method S256): the code verifier and the state, each
// 32 random bytes in base64url without padding (43 characters).
struct OAuthProof {
    std::string verifier;
    std::string state;

    // Draws the verifier, then the state; throws TarnelError when no secure random bytes come.
    OAuthProof();
    OAuthProof(std::string verifier, std::string state);

    // The S256 challenge: base64url of the SHA-256 digest of the verifier.
    std::string challenge() const;

    // Base64url without padding (RFC 4648 section 5).
    static std::string base64url(std::string_view bytes);
};

}  // namespace tarnel
