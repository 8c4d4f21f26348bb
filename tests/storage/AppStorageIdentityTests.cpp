/*
 * Checks that each build keeps its data apart: the preview number in the bundle identifier decides
 * the folder name and the keychain service, and anything that isn't a proper preview falls back to
 * the release names. The storage folder is then looked for under XDG_DATA_HOME.
 */
#include "core/storage/AppStorageIdentity.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

struct PreviewCase {
    const char* name;
    std::optional<std::string> bundleSuffix;  // appended to the release identifier; nothing: no identifier
    std::optional<std::string> preview;
};

TEST(AppStorageIdentity, PreviewNumberTable)
{
    const std::string release(AppStorageIdentity::releaseBundleIdentifier());
    // A number has to be digits only and may not start with 0, so pr012 can't pass for preview 12.
    const PreviewCase cases[] = {
        {"preview 230", ".preview.pr230", "230"},      {"no number", ".preview.pr", std::nullopt},
        {"zero", ".preview.pr0", std::nullopt},        {"leading zero", ".preview.pr012", std::nullopt},
        {"letter", ".preview.pr23a", std::nullopt},    {"release itself", "", std::nullopt},
        {"no identifier", std::nullopt, std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // An empty suffix is the release itself, whereas no suffix means there is no identifier at
        // all.
        const std::optional<std::string> bundle =
            row.bundleSuffix ? std::optional<std::string>(release + *row.bundleSuffix) : std::nullopt;
        const auto preview = AppStorageIdentity::previewNumber(bundle);
        EXPECT_EQ(preview, row.preview);
        if (row.preview) {
            EXPECT_EQ(AppStorageIdentity::directory(preview), "BrimmoralTarnel-PR-" + *row.preview);
            EXPECT_EQ(AppStorageIdentity::keychainService(preview), release + ".preview.pr" + *row.preview + ".zoho");
        } else {
            EXPECT_EQ(AppStorageIdentity::directory(preview), "BrimmoralTarnel");
            EXPECT_EQ(AppStorageIdentity::keychainService(preview), release + ".zoho");
        }
    }
    // The ending alone isn't enough: it must follow this app's own release identifier.
    EXPECT_EQ(AppStorageIdentity::previewNumber("org.example.other.preview.pr5"), std::nullopt);
}

TEST(AppStorageIdentity, StorageFolderFollowsXdgDataHome)
{
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string previous = saved != nullptr ? saved : "";
    ::setenv("XDG_DATA_HOME", "/tmp/tarnel-data", 1);
    EXPECT_EQ(AppStorageIdentity::storageFolder(),
              std::filesystem::path("/tmp/tarnel-data") / AppStorageIdentity::directory());
    if (saved != nullptr)
        ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace tarnel
