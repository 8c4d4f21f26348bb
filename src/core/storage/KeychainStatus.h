#pragma once

#include <cstdint>

// The keychain status codes that the failure sentences are chosen by.
namespace tarnel::KeychainStatus {

inline constexpr std::int32_t success = 0;
inline constexpr std::int32_t userCanceled = -128;
inline constexpr std::int32_t parameterError = -50;
inline constexpr std::int32_t authorizationFailed = -25293;
inline constexpr std::int32_t itemNotFound = -25300;
inline constexpr std::int32_t interactionNotAllowed = -25308;
inline constexpr std::int32_t invalidOwnerEdit = -25244;
inline constexpr std::int32_t decodeError = -26275;
// No keyring to ask: no session bus, or no keyring service on it.
inline constexpr std::int32_t notAvailable = -25291;

}  // namespace tarnel::KeychainStatus
