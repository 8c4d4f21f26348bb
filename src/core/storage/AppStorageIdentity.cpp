/*
 * Derives the folder names, storage paths and keychain service of the running build from two
 * identifiers set at build time. `previewNumber` extracts a preview's number from an identifier,
 * `preview` keeps the result for the running build, and the overloads without arguments pass it to
 * those that do the naming. An identifier of neither form has no number and therefore gets the
 * release build's names.
 */
#include "core/storage/AppStorageIdentity.h"

#include "core/common/Text.h"

#include <cstdlib>

#ifndef TARNEL_RELEASE_BUNDLE_ID
#error "TARNEL_RELEASE_BUNDLE_ID must be set by the build"
#endif
#ifndef TARNEL_BUNDLE_ID
// Without an identifier of its own a build takes the release one, which carries no preview marker,
// so `preview()` is empty.
#define TARNEL_BUNDLE_ID TARNEL_RELEASE_BUNDLE_ID
#endif
#ifndef TARNEL_TEST_COPY
#define TARNEL_TEST_COPY 0
#endif

namespace tarnel::AppStorageIdentity {

namespace {

constexpr std::string_view previewMarker = ".preview.pr";
constexpr std::string_view folderName = "BrimmoralTarnel";

// An XDG base folder: the variable when it holds an absolute path, else the default under $HOME.
std::filesystem::path baseFolder(const char* variable, const char* fallback)
{
    // A relative or empty value is ignored like an unset one, so the result never depends on the
    // working directory through this variable.
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    // With no HOME the default hangs off the root, as in /.local/share.
    return std::filesystem::path(home != nullptr ? home : "/") / fallback;
}

}  // namespace

std::string_view releaseBundleIdentifier() { return TARNEL_RELEASE_BUNDLE_ID; }

std::string_view bundleIdentifier() { return TARNEL_BUNDLE_ID; }

std::optional<std::string> previewNumber(std::optional<std::string_view> bundleID)
{
    if (!bundleID) return std::nullopt;
    const std::string prefix = std::string(releaseBundleIdentifier()) + std::string(previewMarker);
    if (!bundleID->starts_with(prefix)) return std::nullopt;
    const std::string_view rest = bundleID->substr(prefix.size());
    // After the prefix, "42" is accepted, while "042" and "42b" give nothing; one number thus has
    // one spelling and one folder.
    if (!text::isASCIIDigits(rest) || rest.front() == '0') return std::nullopt;
    return std::string(rest);
}

const std::optional<std::string>& preview()
{
    // A function-local static is initialised once, even with several threads calling, and the
    // returned reference stays valid until the program ends.
    static const std::optional<std::string> number = previewNumber(bundleIdentifier());
    return number;
}

bool testCopy() { return TARNEL_TEST_COPY != 0; }

std::string directory(const std::optional<std::string>& previewNumber)
{
    if (!previewNumber) return std::string(folderName);
    return std::string(folderName) + "-PR-" + *previewNumber;
}

std::string directory() { return directory(preview()); }

std::string keychainService(const std::optional<std::string>& previewNumber)
{
    // Starts from the release identifier, not the running one, so the result follows from the
    // argument alone and the marker can't appear twice.
    std::string service(releaseBundleIdentifier());
    if (previewNumber) service += std::string(previewMarker) + *previewNumber;
    return service + ".zoho";
}

std::string keychainService() { return keychainService(preview()); }

std::filesystem::path storageFolder() { return baseFolder("XDG_DATA_HOME", ".local/share") / directory(); }

std::filesystem::path configFolder() { return baseFolder("XDG_CONFIG_HOME", ".config") / directory(); }

std::filesystem::path cacheFolder() { return baseFolder("XDG_CACHE_HOME", ".cache") / directory(); }

}  // namespace tarnel::AppStorageIdentity
