#pragma once

#include "core/common/Json.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The hand-off protocol between the quoting server and the running application: four JSON lines
// per connection, each end proving it knows the listener's secret with an HMAC-SHA-256 over both
// ends' fresh nonces (the client's proof also covers the quote body).
namespace tarnel::QuoteHandOffWire {

using Bytes = std::vector<std::uint8_t>;

inline constexpr int version = 1;
inline constexpr std::size_t helloLimit = 512;
inline constexpr std::size_t messageLimit = 1'048'576;
inline constexpr std::size_t answerLimit = 4'608;
inline constexpr double deadline = 10;
inline constexpr int connections = 4;

inline constexpr std::string_view invalidMessage = "The hand-off wasn't in Tarnel's format.";
inline constexpr std::string_view unauthorizedMessage = "The hand-off didn't prove it knows this Tarnel's key.";

std::string serverProof(const Bytes& secret, std::string_view clientNonce, std::string_view serverNonce);
std::string clientProof(const Bytes& secret, std::string_view clientNonce, std::string_view serverNonce,
                        std::string_view body);

// Lowercase hexadecimal, two digits per byte.
std::string hex(const Bytes& bytes);
// The 32 bytes of a key text; nothing for anything else.
std::optional<Bytes> data(std::string_view hexText);
// Exactly 64 characters of "0"-"9" and "a"-"f".
bool isKey(std::string_view text);
// Bytes from the system's secure generator; throws std::runtime_error when it has none to give.
Bytes random(std::size_t count);
// Whether two texts are the same key text, compared in constant time.
bool same(std::string_view a, std::string_view b);

// One framed message: compact JSON, keys sorted, then a line feed.
std::string line(const Json& object);
// The object of one line when it has exactly `keys` and "v" is the number 1.
std::optional<Json> parse(std::string_view line, const std::set<std::string>& keys);

}  // namespace tarnel::QuoteHandOffWire
