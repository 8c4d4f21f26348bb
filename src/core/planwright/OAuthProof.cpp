/*
 * Draws the verifier and state of a sign-in from OpenSSL's secure random source and derives the
 * challenge from the verifier, passing all three through base64url so that they fit in an address
 * unescaped.
 */
#include "core/planwright/OAuthProof.h"

#include "core/common/TarnelError.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <vector>

namespace tarnel {

namespace {

std::string secureRandomText()
{
    std::array<unsigned char, 32> bytes{};
    // RAND_bytes returns 1 only on success; going on otherwise could leave the zeroed array as the
    // secret.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw TarnelError("Could not securely prepare sign-in. Try again.");
    }
    return OAuthProof::base64url(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

OAuthProof::OAuthProof() : verifier(secureRandomText()), state(secureRandomText()) {}

OAuthProof::OAuthProof(std::string verifierText, std::string stateText)
    : verifier(std::move(verifierText)), state(std::move(stateText))
{
}

std::string OAuthProof::challenge() const
{
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    // The digest covers the verifier's text, not the random bytes behind it, as PKCE requires.
    SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest.data());
    return base64url(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

std::string OAuthProof::base64url(std::string_view bytes)
{
    // Each started group of 3 bytes takes 4 characters, plus 1 for the NUL that EVP_EncodeBlock
    // writes: 32 bytes need 44 + 1.
    std::vector<unsigned char> encoded(4 * ((bytes.size() + 2) / 3) + 1);
    const int length = EVP_EncodeBlock(encoded.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<int>(bytes.size()));
    // The returned length leaves out the NUL.
    std::string text(encoded.begin(), encoded.begin() + length);
    for (char& character : text) {
        if (character == '+') character = '-';
        if (character == '/') character = '_';
    }
    while (!text.empty() && text.back() == '=') text.pop_back();
    return text;
}

}  // namespace tarnel
