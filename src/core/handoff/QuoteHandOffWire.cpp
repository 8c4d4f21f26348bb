/*
 * Builds the two proofs and writes and reads the framed messages. Both proofs pass a labelled text
 * through one HMAC helper that gives lowercase hex, the only form `same` accepts. `isKey` is the
 * shared gate: `data` and `same` call it first, so their loops can count on 64 valid digits. No
 * state is kept between calls.
 */
#include "core/handoff/QuoteHandOffWire.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace tarnel::QuoteHandOffWire {

namespace {

// Each label goes in front of its own proof only, so a listener's proof never passes as a client's.
constexpr std::string_view serverLabel = "tarnel quote hand-off v1 listener\n";
constexpr std::string_view clientLabel = "tarnel quote hand-off v1 offering\n";
// Rewording a label to another length stops the build; the 34 includes the closing line feed.
static_assert(serverLabel.size() == 34 && clientLabel.size() == 34);

std::string hmacHex(const Bytes& key, const std::string& message)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), digest, &length);
    return hex(Bytes(digest, digest + length));
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string serverProof(const Bytes& secret, std::string_view clientNonce, std::string_view serverNonce)
{
    return hmacHex(secret, std::string(serverLabel) + std::string(clientNonce) + "\n" + std::string(serverNonce));
}

std::string clientProof(const Bytes& secret, std::string_view clientNonce, std::string_view serverNonce,
                        std::string_view body)
{
    // The body goes last, so line feeds inside it can't shift the boundary between the nonces and
    // the body, provided the nonces hold none.
    return hmacHex(secret, std::string(clientLabel) + std::string(clientNonce) + "\n" + std::string(serverNonce) +
                               "\n" + std::string(body));
}

std::string hex(const Bytes& bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string result;
    result.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        result += digits[byte >> 4];
        result += digits[byte & 0x0F];
    }
    return result;
}

bool isKey(std::string_view text)
{
    if (text.size() != 64) return false;
    for (const char c : text)
        if (hexDigit(c) < 0) return false;
    return true;
}

// Two digits make one byte, high half first: "1f" gives 1 * 16 + 15 = 31. Capitals are refused,
// not converted.
std::optional<Bytes> data(std::string_view hexText)
{
    if (!isKey(hexText)) return std::nullopt;
    Bytes result;
    for (std::size_t i = 0; i < hexText.size(); i += 2)
        result.push_back(static_cast<std::uint8_t>(hexDigit(hexText[i]) * 16 + hexDigit(hexText[i + 1])));
    return result;
}

Bytes random(std::size_t count)
{
    Bytes result(count);
    if (count > 0 && RAND_bytes(result.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("The system's random generator failed.");
    return result;
}

bool same(std::string_view a, std::string_view b)
{
    if (!isKey(a) || !isKey(b)) return false;
    // Differences gather over all 64 positions with no early exit, so the time taken doesn't tell
    // where the first mismatch is.
    unsigned difference = 0;
    for (std::size_t i = 0; i < 64; ++i)
        difference |= static_cast<unsigned>(static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]));
    return difference == 0;
}

std::string line(const Json& object)
{
    try {
        return writeJson(object) + "\n";
    } catch (const std::exception&) {
        // The fallback is still a framed line, but `parse` turns it away because it has no "v".
        return "{}\n";
    }
}

std::optional<Json> parse(std::string_view line, const std::set<std::string>& keys)
{
    auto parsed = parseJson(line);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    std::set<std::string> found;
    for (auto it = parsed->begin(); it != parsed->end(); ++it) found.insert(it.key());
    // A missing key and an extra key both fail here. `keys` must itself contain "v", since `at`
    // throws on an object without it. A "v" of 1.0 is refused as well, being a float.
    if (found != keys) return std::nullopt;
    const Json& v = parsed->at("v");
    if (!v.is_number_integer() || v.get<std::int64_t>() != version) return std::nullopt;
    return parsed;
}

}  // namespace tarnel::QuoteHandOffWire
