/*
 * Pins the capture shortcuts: their order, the name each is stored under, the title shown and the
 * key combination. The first test walks one table against allCases in both directions, from choice
 * to name and back; the second shows that a stored name must match exactly.
 */
#include "core/leadcapture/LeadloomCaptureShortcut.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(LeadloomCaptureShortcut, EachChoiceHasItsStoredNameTitleAndKey)
{
    using namespace DesignKey;
    struct Case {
        LeadloomCaptureShortcut shortcut;
        const char* raw;
        const char* title;
        // Empty for "off", which has no key to register.
        std::optional<HotKeyCombination> key;
    };
    // Titles name control as Meta and option as Alt, and put Meta last whatever the order in the
    // stored name.
    const Case cases[] = {
        {LeadloomCaptureShortcut::off, "off", "Off", std::nullopt},
        {LeadloomCaptureShortcut::controlOptionL, "controlOptionL", "Alt+Meta+L", HotKeyCombination{"l", control | option}},
        {LeadloomCaptureShortcut::controlOptionShiftL, "controlOptionShiftL", "Alt+Shift+Meta+L",
         HotKeyCombination{"l", control | option | shift}},
        {LeadloomCaptureShortcut::controlOptionShift4, "controlOptionShift4", "Alt+Shift+Meta+4",
         HotKeyCombination{"4", control | option | shift}},
    };
    // This must stop the test, since the loop indexes allCases by the table's length.
    ASSERT_EQ(LeadloomCaptureShortcuts::allCases.size(), std::size(cases));
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const Case& item = cases[index];
        SCOPED_TRACE(item.raw);
        EXPECT_EQ(LeadloomCaptureShortcuts::allCases[index], item.shortcut);
        EXPECT_EQ(rawValue(item.shortcut), item.raw);
        EXPECT_EQ(leadloomCaptureShortcut(item.raw), item.shortcut);
        EXPECT_EQ(title(item.shortcut), item.title);
        EXPECT_EQ(key(item.shortcut), item.key);
    }
}

TEST(LeadloomCaptureShortcut, OnlyAnExactStoredNameIsAChoice)
{
    EXPECT_EQ(leadloomCaptureShortcut("controlOptionShift4"), LeadloomCaptureShortcut::controlOptionShift4);
    // Case and spaces count, and an unknown name gives no value, not the standard choice.
    for (const char* stored : {"Off", "", "controloptionl", " off"}) EXPECT_EQ(leadloomCaptureShortcut(stored), std::nullopt) << stored;
    EXPECT_EQ(LeadloomCaptureShortcuts::standard, LeadloomCaptureShortcut::controlOptionL);
}

}  // namespace
}  // namespace tarnel
