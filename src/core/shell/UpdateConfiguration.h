#pragma once

#include "core/common/Json.h"

#include <optional>
#include <string_view>

namespace tarnel::UpdateConfiguration {

// The application identifier of the release build; preview and test builds carry others.
std::string_view productionBundleID();
// The stable update feed, "/appcast.xml" on the maker's update host (a setting of the build).
std::string_view stableFeed();

// The build information entries the update checks read.
inline constexpr std::string_view feedAddressKey = "TarnelUpdateFeed";
inline constexpr std::string_view publicKeyKey = "TarnelUpdatePublicKey";

// This build's information: the feed address and the Ed25519 public key it was built with
// (settings of the build; empty ones are left out).
Json buildInfo();

// Whether a build may check for updates: the release identifier, the stable feed, and a public key
// that is standard Base64 of exactly 32 bytes.
bool isEnabled(const Json& info, std::optional<std::string_view> bundleID);

}  // namespace tarnel::UpdateConfiguration
