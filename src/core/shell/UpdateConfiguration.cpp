/*
 * Holds the update settings fixed at build time and decides from them whether a build may check
 * for updates. buildInfo writes its entries under the same two keys that isEnabled looks up, so
 * both must change together.
 */
#include "core/shell/UpdateConfiguration.h"

#include "core/common/Base64.h"
#include "core/storage/AppStorageIdentity.h"

#include <nlohmann/json.hpp>

#ifndef TARNEL_UPDATE_FEED
#error "TARNEL_UPDATE_FEED must be set by the build"
#endif
#ifndef TARNEL_UPDATE_PUBLIC_KEY
#error "TARNEL_UPDATE_PUBLIC_KEY must be set by the build"
#endif

namespace tarnel::UpdateConfiguration {

std::string_view productionBundleID() { return AppStorageIdentity::releaseBundleIdentifier(); }

std::string_view stableFeed() { return TARNEL_UPDATE_FEED; }

Json buildInfo()
{
    Json info = Json::object();
    if (!stableFeed().empty()) info[std::string(feedAddressKey)] = std::string(stableFeed());
    if (const std::string_view key = TARNEL_UPDATE_PUBLIC_KEY; !key.empty()) info[std::string(publicKeyKey)] = std::string(key);
    return info;
}

bool isEnabled(const Json& info, std::optional<std::string_view> bundleID)
{
    // A missing identifier counts as a wrong one.
    if (!bundleID || *bundleID != productionBundleID()) return false;
    if (!info.is_object() || info.empty()) return false;
    const auto feed = info.find(feedAddressKey);
    // is_string has to come before get_ref, which throws on another type.
    if (feed == info.end() || !feed->is_string() || feed->get_ref<const std::string&>() != stableFeed()) return false;
    const auto key = info.find(publicKeyKey);
    if (key == info.end() || !key->is_string()) return false;
    const auto bytes = decodeBase64(key->get_ref<const std::string&>());
    // An Ed25519 public key is 32 bytes long; text that does not decode is refused here too.
    return bytes && bytes->size() == 32;
}

}  // namespace tarnel::UpdateConfiguration
