/*
 * Pins how a stored preset name becomes a key combination, how a combination is spelled for the
 * user, and what is said when registering it fails. The search preset yields modifiers and a key
 * name, and its label is checked in the same row. The failure sentences take only a status number.
 */
#include "core/shell/HotKeyChoice.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(HotKeyChoice, PresetsMapTheDesignKeysToThisPlatform)
{
    struct Case {
        const char* preset;
        KeyModifiers modifiers;
        const char* label;
    };
    // Names match by exact case: CommandShiftSpace differs from a known preset only in its first
    // letter and falls back to Alt+Space.
    const Case cases[] = {
        {"optionSpace", KeyModifier::alt, "Alt+Space"},
        {"controlOptionSpace", KeyModifier::meta | KeyModifier::alt, "Alt+Meta+Space"},
        {"commandShiftSpace", KeyModifier::ctrl | KeyModifier::shift, "Ctrl+Shift+Space"},
        {"", KeyModifier::alt, "Alt+Space"},
        {"CommandShiftSpace", KeyModifier::alt, "Alt+Space"},
    };
    for (const Case& c : cases) {
        const HotKeyCombination combination = HotKeyChoice::searchPreset(c.preset);
        EXPECT_EQ(combination.keyName, "space") << c.preset;
        EXPECT_EQ(combination.modifiers, c.modifiers) << c.preset;
        EXPECT_EQ(combination.label(), c.label) << c.preset;
    }
}

TEST(HotKeyChoice, LabelsFollowOneModifierOrder)
{
    EXPECT_EQ(shortcutLabel(KeyModifier::shift | KeyModifier::ctrl, "R"), "Ctrl+Shift+R");
    // 15 is 1 + 2 + 4 + 8, so all four modifiers are set and the label shows their full order.
    EXPECT_EQ(shortcutLabel(KeyModifiers::fromBits(15), "K"), "Ctrl+Alt+Shift+Meta+K");
    EXPECT_EQ(shortcutLabel({}, "Escape"), "Escape");
}

TEST(HotKeyChoice, FailureSentencesCarryTheSignedStatus)
{
    EXPECT_EQ(HotKeyChoice::searchKeyFailure(10),
              "That keyboard shortcut could not be registered (10). Choose another in Settings. The tray icon still opens search.");
    EXPECT_EQ(HotKeyChoice::searchKeyFailure(-9878),
              "That keyboard shortcut could not be registered (-9878). Choose another in Settings. The tray icon still opens search.");
    EXPECT_EQ(HotKeyChoice::captureKeyFailure(10),
              "That shortcut could not be registered (10); another app may use it. Choose another. New Lead for Leadloom… in "
              "the tray menu still opens the window.");
}

}  // namespace
}  // namespace tarnel
