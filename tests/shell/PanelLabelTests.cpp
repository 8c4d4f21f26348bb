/*
 * Checks by table how two short texts are built: key combinations written in Mac symbols become
 * this platform's key words, and a version with a revision becomes a build label. Each row gives
 * an input and the exact text expected for it.
 */
#include "core/shell/BuildLabel.h"
#include "core/shell/DesignShortcut.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(DesignShortcut, DesignedKeysReadInThisPlatformsWords)
{
    // The output order is fixed and not taken from the input: ⌃⌥Space comes out as Alt+Meta+Space.
    // A lone modifier gets no trailing plus.
    const std::pair<const char*, const char*> cases[] = {
        {"⌘⇧C", "Ctrl+Shift+C"},
        {"⌥↩", "Alt+Enter"},
        {"⌥⇧↩", "Alt+Shift+Enter"},
        {"⌘⌥0", "Ctrl+Alt+0"},
        {"⌘,", "Ctrl+,"},
        {"⌘[", "Ctrl+["},
        {"esc", "Esc"},
        {"↑↓", "↑↓"},
        {"↩", "Enter"},
        {"⌃⌥Space", "Alt+Meta+Space"},
        {"⌘⇧Z", "Ctrl+Shift+Z"},
        {"⌘⇧⌫", "Ctrl+Shift+Backspace"},
        {"⌘l", "Ctrl+L"},
        {"", ""}, {"⌘", "Ctrl"}, {"⌘⇧", "Ctrl+Shift"},
    };
    for (const auto& [design, label] : cases) EXPECT_EQ(designShortcutLabel(design), label) << design;
}

TEST(DesignShortcut, TheTenthModeIsCtrlAltZeroNeverTen)
{
    EXPECT_EQ(shortcutHint(SearchMode::items), "Ctrl+1");
    EXPECT_EQ(shortcutHint(SearchMode::customers), "Ctrl+2");
    EXPECT_EQ(shortcutHint(SearchMode::paymentsReceived), "Ctrl+9");
    EXPECT_EQ(shortcutHint(SearchMode::salesReturns), "Ctrl+Alt+0");
}

TEST(BuildLabel, VersionAndShortRevision)
{
    struct Case {
        std::optional<std::string> version, revision;
        const char* label;
    };
    // The whole revision must be hexadecimal, not just the seven digits shown: the line break at
    // the end of a1b2c3d4e5 drops it. With no usable version the revision stands alone, without
    // the v.
    const Case cases[] = {
        {"1.4.2", "0123abcdef99", "v1.4.2 · 0123abc"},
        {" \t1.4.2\t ", std::nullopt, "v1.4.2"},
        // Only spaces and tabs are trimmed: a line break stays, and is no hexadecimal digit.
        {" 1.4.2\n", std::nullopt, "v1.4.2\n"},
        {"1.4.2", "\tA1B2C3D4E5 ", "v1.4.2 · a1b2c3d"},
        {"1.4.2", "a1b2c3d4e5\n", "v1.4.2"},
        {"", "abc", "dev"},
        {std::nullopt, "main123", "dev"},
        {"1.4.2", "abc12", "v1.4.2"},               // shorter than seven
        {"1.4.2", "0123abg9999", "v1.4.2"},         // not hexadecimal
        {std::nullopt, " ABCDEF0123 ", "abcdef0"},  // trimmed, lower case
        {"  ", "", "dev"},
        {std::nullopt, std::nullopt, "dev"},
    };
    for (const Case& c : cases) EXPECT_EQ(BuildLabel::make(c.version, c.revision), c.label);
}

}  // namespace
}  // namespace tarnel
