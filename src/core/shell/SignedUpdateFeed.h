#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnel::SignedUpdateFeed {

// The update feed is signed with Ed25519 over its exact bytes; the signature travels at its end in a
// comment the XML reader ignores:
//   <!-- sparkle-signatures:
//   edSignature: <standard Base64 of the 64-byte signature>
//   length: <number of signed bytes before the comment>
//   -->
// Answers the signed part of `feed` when the signature verifies with `publicKey` (32 raw bytes),
// and nothing otherwise: a feed without a valid signature is never read.
std::optional<std::string> verifiedContent(std::string_view feed, std::string_view publicKey);

// The signature comment for `content` signed with the 32-byte Ed25519 private key seed; the
// release tooling and the tests write feeds with it.
std::string signatureComment(std::string_view content, std::string_view privateKeySeed);

// Orders two dotted version texts by their numeric parts ("1.10" after "1.9"; "1.2" equals
// "1.2.0"). Answers -1, 0 or 1; text that is not digits and dots sorts as oldest.
int compareVersions(std::string_view left, std::string_view right);

}  // namespace tarnel::SignedUpdateFeed
