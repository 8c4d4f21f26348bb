/*
 * Fixes the wording of the update settings: the version line, the button title and the captions,
 * each built from values passed in.
 */
#include "core/shell/UpdateSettingsText.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(UpdateSettingsText, WritesTheVersionWithItsBuildNumber)
{
    EXPECT_EQ(UpdateSettingsText::version("1.4.0", std::nullopt), "1.4.0");
    EXPECT_EQ(UpdateSettingsText::version("1.4.0", "212"), "1.4.0 (212)");
    // An unknown version shows as "?", and a known build number is still added after it.
    EXPECT_EQ(UpdateSettingsText::version(std::nullopt, std::nullopt), "?");
    EXPECT_EQ(UpdateSettingsText::version(std::nullopt, "212"), "? (212)");
}

TEST(UpdateSettingsText, TitlesTheButtonAndTheCaptions)
{
    EXPECT_EQ(UpdateSettingsText::buttonTitle(std::nullopt), "Check for updates\u2026");
    EXPECT_EQ(UpdateSettingsText::buttonTitle("1.5.0"), "Install update 1.5.0\u2026");
    EXPECT_EQ(UpdateSettingsText::noChecksCaption(false, "updates.example.com"),
              "This build does not check for updates. Install new versions from updates.example.com.");
    // The preview caption takes precedence and leaves out the host passed in.
    EXPECT_EQ(UpdateSettingsText::noChecksCaption(true, "updates.example.com"), UpdateSettingsText::previewCaption);
    // `rfind` with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the sentence free to change.
    EXPECT_EQ(
        UpdateSettingsText::checksCaption("updates.example.com").rfind("Tarnel checks updates.example.com for ", 0),
        0U);
    // The build's update site is named by its host alone.
    const std::string host = UpdateSettingsText::updateHost();
    EXPECT_FALSE(host.empty());
    // A slash would mean that a scheme or a path had come along with the host.
    EXPECT_EQ(host.find('/'), std::string::npos);
}

}  // namespace
}  // namespace tarnel
