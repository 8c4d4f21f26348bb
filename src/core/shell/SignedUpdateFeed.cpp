/*
 * Checks an update feed against the signature comment it carries, writes such comments, and orders
 * version texts. verifiedContent() finds the last comment, reads its two labelled values, compares
 * the stated length with where the comment begins, and only then verifies the signature over the
 * bytes before it. signatureComment() writes the same layout from the same constants, so a change
 * to one of them changes both sides. compareVersions() stands apart and uses no keys. The
 * functions share no state and report failure through their results.
 */
#include "core/shell/SignedUpdateFeed.h"

#include "core/common/Base64.h"
#include "core/common/Text.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <openssl/evp.h>
#include <vector>

namespace tarnel::SignedUpdateFeed {

namespace {

constexpr std::string_view commentOpening = "<!-- sparkle-signatures:\n";
constexpr std::string_view signatureLabel = "edSignature: ";
constexpr std::string_view lengthLabel = "length: ";

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct DigestDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using KeyPointer = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using DigestPointer = std::unique_ptr<EVP_MD_CTX, DigestDeleter>;

const unsigned char* feedBytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// The sizes are checked first because OpenSSL gets raw pointers. Both digest arguments stay null
// since Ed25519 does its own hashing and takes the message in one call. Only a result of 1 is
// success; OpenSSL reports errors with other values.
bool verifyEd25519(std::string_view message, std::string_view signature, std::string_view publicKey)
{
    if (publicKey.size() != 32 || signature.size() != 64) return false;
    KeyPointer key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, feedBytes(publicKey), publicKey.size()));
    DigestPointer context(EVP_MD_CTX_new());
    if (!key || !context) return false;
    if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    return EVP_DigestVerify(context.get(), feedBytes(signature), signature.size(), feedBytes(message), message.size()) == 1;
}

// The value after `label` on its own line inside the comment, up to the line's end.
std::optional<std::string_view> commentLine(std::string_view comment, std::string_view label)
{
    // The newline in front keeps a label from matching in mid-line; for the first label it is the
    // one that ends commentOpening. A value with no newline after it counts as missing.
    const auto at = comment.find(std::string("\n") + std::string(label));
    if (at == std::string_view::npos) return std::nullopt;
    const auto start = at + 1 + label.size();
    const auto end = comment.find('\n', start);
    if (end == std::string_view::npos) return std::nullopt;
    return comment.substr(start, end - start);
}

// Splits at the dots and drops trailing zero parts, so "1.2.0" gives {1, 2} and "0" gives an empty
// list. `readable` turns false on an empty text or part, a non-digit, or a number too big for the
// type.
std::vector<unsigned long long> versionParts(std::string_view text, bool& readable)
{
    std::vector<unsigned long long> parts;
    readable = !text.empty();
    std::size_t start = 0;
    // With `<=`, a text ending in a dot, such as "1.", still yields its empty last part and is
    // unreadable.
    while (readable && start <= text.size()) {
        const auto end = std::min(text.find('.', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        unsigned long long value = 0;
        const auto result = std::from_chars(part.data(), part.data() + part.size(), value);
        readable = !part.empty() && text::isASCIIDigits(part) && result.ec == std::errc();
        parts.push_back(value);
        start = end + 1;
    }
    while (!parts.empty() && parts.back() == 0) parts.pop_back();
    return parts;
}

}  // namespace

std::optional<std::string> verifiedContent(std::string_view feed, std::string_view publicKey)
{
    // The last opening counts, so content that itself holds such a comment can still be signed.
    const auto opening = feed.rfind(commentOpening);
    if (opening == std::string_view::npos) return std::nullopt;
    const std::string_view comment = feed.substr(opening);
    const auto signatureText = commentLine(comment, signatureLabel);
    const auto lengthText = commentLine(comment, lengthLabel);
    if (!signatureText || !lengthText || !text::isASCIIDigits(*lengthText)) return std::nullopt;
    std::size_t length = 0;
    // The signed bytes must run right up to the comment: if it begins at offset 500, only "length:
    // 500" passes.
    if (std::from_chars(lengthText->data(), lengthText->data() + lengthText->size(), length).ec != std::errc() ||
        length != opening)
        return std::nullopt;
    const auto signature = decodeBase64(*signatureText);
    if (!signature) return std::nullopt;
    const std::string_view content = feed.substr(0, length);
    if (!verifyEd25519(content, *signature, publicKey)) return std::nullopt;
    // Only the signed bytes are returned; the comment and whatever follows it are left out.
    return std::string(content);
}

// Gives an empty string when a signing step fails. The result must be appended directly to
// `content`: even one newline between them shifts the comment's offset away from the stated
// length, and verifiedContent() refuses the feed.
std::string signatureComment(std::string_view content, std::string_view privateKeySeed)
{
    KeyPointer key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, feedBytes(privateKeySeed), privateKeySeed.size()));
    DigestPointer context(EVP_MD_CTX_new());
    std::string signature(64, '\0');
    std::size_t size = signature.size();
    if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size, feedBytes(content),
                       content.size()) != 1)
        return {};
    return std::string(commentOpening) + std::string(signatureLabel) + encodeBase64(signature) + "\n" +
           std::string(lengthLabel) + std::to_string(content.size()) + "\n-->\n";
}

int compareVersions(std::string_view left, std::string_view right)
{
    bool leftReadable = false;
    bool rightReadable = false;
    const auto a = versionParts(left, leftReadable);
    const auto b = versionParts(right, rightReadable);
    // Two unreadable texts are equal; otherwise the readable one is the newer.
    if (!leftReadable || !rightReadable) return leftReadable == rightReadable ? 0 : (leftReadable ? 1 : -1);
    if (a == b) return 0;
    return a < b ? -1 : 1;
}

}  // namespace tarnel::SignedUpdateFeed
