/*
 * Checks that the preference sentences name keys as this platform does, with the wording the user
 * reads.
 */
#include "core/shell/PreferencesTexts.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(PreferencesTexts, NameTheKeysInThisPlatformsWords)
{
    EXPECT_EQ(PreferencesTexts::shortcutRange(), "Ctrl+1\u2013Ctrl+9 and Ctrl+Alt+0");
    EXPECT_EQ(PreferencesTexts::modeKeys(),
              "With search open, use Ctrl+1\u2013Ctrl+9 and Ctrl+Alt+0 to change mode, or \u2190 and \u2192 while the "
              "search field is empty. Each keeps its own search text, filter, and selection.");
    // Only the beginning, one passage and the end of this long text are pinned, so sentences
    // between them can change without touching the test.
    const std::string keys = PreferencesTexts::panelKeys();
    EXPECT_TRUE(keys.starts_with("In Items, Alt+Enter adds or increments the selected item and Alt+Shift+Enter takes "
                                 "one off, removing its line at zero."))
        << keys;
    EXPECT_NE(keys.find("Ctrl+0 opens the quote composer; there, Ctrl+Shift+C copies quote text, Ctrl+Alt+C copies"),
              std::string::npos)
        << keys;
    EXPECT_TRUE(keys.ends_with("Ctrl+Shift+Z redoes it, and Ctrl+Enter creates and opens a Books draft.")) << keys;
    // A Mac command sign left here would mean that a shortcut was put in without being converted.
    EXPECT_EQ(keys.find("\u2318"), std::string::npos);
}

}  // namespace
}  // namespace tarnel
