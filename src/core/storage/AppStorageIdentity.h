#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The names of this installation's storage: each preview build keeps its data and secrets apart
// from the release build and from every other preview.
namespace tarnel::AppStorageIdentity {

// The release build's application identifier (a setting of the build).
std::string_view releaseBundleIdentifier();
// The identifier of the running build: the release identifier, or for a preview build the release
// identifier followed by ".preview.pr" and its number (a setting of the build).
std::string_view bundleIdentifier();

// The preview number in a bundle identifier: the release identifier, ".preview.pr", then digits
// without a leading 0. Nothing for any other identifier.
std::optional<std::string> previewNumber(std::optional<std::string_view> bundleID);

// The preview number of the running build, worked out once.
const std::optional<std::string>& preview();
// True only in a test copy (a build that runs on demo data only).
bool testCopy();

// The storage folder's name: "BrimmoralTarnel", or "BrimmoralTarnel-PR-<number>" in a preview build.
std::string directory();
std::string directory(const std::optional<std::string>& preview);
// The keychain service: the build's identifier followed by ".zoho".
std::string keychainService();
std::string keychainService(const std::optional<std::string>& preview);

// The storage folder: `directory()` inside $XDG_DATA_HOME (default ~/.local/share). Not created here.
std::filesystem::path storageFolder();
// The folder of the user-defaults file: `directory()` inside $XDG_CONFIG_HOME (default ~/.config).
std::filesystem::path configFolder();
// The cache folder: `directory()` inside $XDG_CACHE_HOME (default ~/.cache). Not created here.
std::filesystem::path cacheFolder();

}  // namespace tarnel::AppStorageIdentity
