// The tour's cards, word for word, and the rule that moves between them.
#include "core/help/HelpLibrary.h"
#include "core/help/OnboardingTour.h"
#include "core/shell/DesignShortcut.h"
#include "core/storage/Preferences.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnel {
namespace {

// The new index is from plus offset, held at 0 from below and turned into an empty optional once
// it reaches the count. From card 2 an offset of -5 gives 0, and from card 6 of 7 an offset of 1
// gives 7, which ends the tour.
TEST(OnboardingTourTests, stepsStayOnTheFirstGoingBackAndEndPastTheLast)
{
    struct Case {
        int from, offset, count;
        std::optional<int> next;
    };
    // An empty tour must be recognized before the floor at zero applies: {0, -1, 0} yields
    // nothing, where the floor alone would give card 0, which does not exist. A negative count is
    // treated like an empty one.
    for (const Case& c : {Case{0, -1, 7, 0}, Case{6, 1, 7, std::nullopt}, Case{3, 1, 7, 4}, Case{0, -1, 0, std::nullopt},
                          Case{5, 1, 7, 6}, Case{6, -1, 7, 5}, Case{0, 1, 1, std::nullopt}, Case{0, 0, 0, std::nullopt},
                          Case{2, -5, 7, 0}, Case{0, 1, -3, std::nullopt}})
        EXPECT_EQ(OnboardingTour::step(c.from, c.offset, c.count), c.next) << c.from << " " << c.offset << " " << c.count;
}

// Whole cards are compared, so symbol, title, message, rows and their order are all fixed here. A
// change of wording in the tour needs the same change in this list.
TEST(OnboardingTourTests, theSevenCardsReadAsWrittenWithThisPlatformsKeys)
{
    const std::string keys = HelpLibrary::openSearchKeys(Preferences().shortcut);
    // The expected cards spell these keys out literally. Stopping here when the default preset
    // changes gives one clear failure instead of several mismatched cards.
    ASSERT_EQ(keys, "Ctrl+Shift+Space");
    const std::vector<TourStep> steps = OnboardingTour::steps(keys);
    const std::vector<TourStep> expected{
        {"sparkles", "Welcome to Brimmoral Tarnel",
         "Look up items, customers, and sales documents in Zoho without leaving what you're doing. This tour takes "
         "about a minute. Skip it anytime.",
         {}},
        {"menubar.arrow.up.rectangle", "Open it from anywhere",
         "Tarnel lives in the system tray as a small box icon. Press Ctrl+Shift+Space in any app to open search, and "
         "Escape to close it.",
         {{"Ctrl+Shift+Space", "Open or close search"}, {"Esc", "Close search"}}},
        {"square.grid.2x2", "Pick what to search",
         "Items, Customers, Quotes, and seven more document types each have a tab. Every mode remembers its own search.",
         {{"Ctrl+1\u2013Ctrl+9 and Ctrl+Alt+0", "Choose a mode"}, {"← →", "Previous or next mode"}}},
        {"magnifyingglass", "Find and copy", "Type a SKU, name, customer, or document number. Matches appear as you type.",
         {{"↑ ↓", "Select a result"},
          {"Enter", "Copy details"},
          {"Ctrl+Shift+C", "Copy SKU, email, or number"},
          {"Ctrl+Enter", "Open in Zoho"}}},
        {"cart", "Build a quote",
         "Add items, choose a customer, and review the estimated total. Tarnel creates a draft in Zoho Books only when "
         "you ask, and sends nothing to a customer until you send it yourself.",
         {{"Alt+Enter", "Add item or use customer"},
          {"Ctrl+0", "Show the quote"},
          {"Ctrl+Enter", "Create the Books draft (in the quote)"}}},
        {"command", "Find any command",
         "Press Ctrl+K and type what you want to do, such as \u201Ccopy SKU\u201D or \u201Cdark mode.\u201D Each "
         "command shows its own shortcut, so it's an easy way to learn the keys.",
         {{"Ctrl+K", "Open the command palette"}}},
        {"questionmark.circle", "Help is always here",
         "Press Ctrl+H to search help topics or replay this tour. Sign in to Brimmoral in Settings, or try the demo "
         "first.",
         {{"Ctrl+H", "Search help"}, {"Ctrl+,", "Open Settings"}}},
    };
    // The loop indexes both lists by the same number, so their sizes must agree before it starts.
    ASSERT_EQ(steps.size(), expected.size());
    // Comparing card by card lets a failure name the card, counted from 1 as a reader of the tour
    // would count.
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], expected[i]) << "step " << i + 1;
}

TEST(OnboardingTourTests, theOpenSearchKeysOfAnotherPresetStandInTheMessageAndTheFirstRow)
{
    const std::string keys = HelpLibrary::openSearchKeys("optionSpace");
    ASSERT_EQ(keys, "Alt+Space");
    // Index 1 is the second card, the one that explains how to open search. Using at() makes a
    // tour that is too short throw instead of reading past its end.
    const TourStep open = OnboardingTour::steps(keys).at(1);
    // The keys appear twice on this card, in the sentence and in its first row, and both must
    // follow the preset.
    EXPECT_NE(open.message.find("Press Alt+Space in any app"), std::string::npos) << open.message;
    EXPECT_EQ(open.shortcuts.front(), (HelpShortcut{"Alt+Space", "Open or close search"}));
    // The other cards do not depend on the keys.
    const auto other = OnboardingTour::steps("Ctrl+Shift+Space");
    const auto these = OnboardingTour::steps(keys);
    for (std::size_t i = 0; i < these.size(); ++i) {
        // The second card is meant to differ between the two presets. Fixed shortcuts elsewhere,
        // such as Ctrl+Shift+C for copying, must not change with the open-search keys.
        if (i == 1) continue;
        EXPECT_EQ(these[i], other[i]);
    }
}

// The expected text is built from the modes' own hints, so changing a mode's key cannot leave the
// range text behind. The tenth mode is named apart because its key does not continue the run: the
// tour's third card reads Ctrl+1 to Ctrl+9 and then Ctrl+Alt+0.
TEST(OnboardingTourTests, theModeRangeRunsFromTheFirstTabsKeyToTheTenths)
{
    EXPECT_EQ(shortcutRange(), shortcutHint(SearchMode::items) + "\u2013" + shortcutHint(SearchMode::paymentsReceived) +
                                   " and " + shortcutHint(SearchMode::salesReturns));
}

}  // namespace
}  // namespace tarnel
