// The topic list, the groups and every key table, held against the rows they were written from.
#include "GivenHelpTables.h"

#include "core/help/HelpLibrary.h"
#include "core/shell/DesignShortcut.h"
#include "core/storage/Preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace tarnel {
namespace {

// Splits a raw string table into rows. The literals open with a line break, which would otherwise
// count as an empty first row and throw off the row counts and indexes the tests rely on.
std::vector<std::string> givenLines(const char* rows)
{
    std::vector<std::string> lines;
    std::istringstream in(rows);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// The quoted texts of a row, in order.
std::vector<std::string> quoted(const std::string& line)
{
    // Cells without quotes, such as the row number and the group, are skipped. There is no escape
    // for a quote inside a text, so a table cell can't hold one.
    static const std::regex text("\"([^\"]*)\"");
    std::vector<std::string> found;
    for (auto match = std::sregex_iterator(line.begin(), line.end(), text); match != std::sregex_iterator(); ++match)
        found.push_back((*match)[1]);
    return found;
}

// Keys as given ("⌘[ ⌘]", "⌥ Space") in this platform's names, alternative by alternative; the
// given open-search key is this platform's default one.
std::string platformKeys(std::string given)
{
    // Handled whole, before the split below, because its name comes from the default setting and
    // not from designShortcutLabel.
    if (given == "⌥ Space") return HelpLibrary::openSearchKeys(Preferences().shortcut);
    std::istringstream in(given);
    std::string keys;
    // Splits at whitespace and joins with single spaces: "⌘[ ⌘]" becomes "Ctrl+[ Ctrl+]". "Page Up
    // Page Down" passes through as four pieces, so each word has to come back unchanged.
    for (std::string piece; in >> piece;) keys += (keys.empty() ? "" : " ") + designShortcutLabel(piece);
    return keys;
}

// Finds a topic by id, so tests don't depend on its position. An unknown id throws, which fails
// the test with the id in the message instead of reading past the end of the list.
const HelpTopic& topicOf(std::string_view id)
{
    const auto& topics = HelpLibrary::topics();
    const auto found = std::find_if(topics.begin(), topics.end(), [&](const HelpTopic& t) { return t.id == id; });
    if (found == topics.end()) throw std::runtime_error("no topic " + std::string(id));
    return *found;
}

TEST(HelpLibrary, TopicsStandInTheGivenOrderWithTheirTitlesSymbolsAndGroups)
{
    const std::vector<std::string> rows = givenLines(testing::givenTopicRows);
    const auto& topics = HelpLibrary::topics();
    // Both sizes are asserted, not just expected, because the loop uses one index for both lists.
    ASSERT_EQ(rows.size(), 55U);
    ASSERT_EQ(topics.size(), 55U);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string> texts = quoted(rows[i]);
        ASSERT_EQ(texts.size(), 3U) << rows[i];
        // The group is the one cell without quotes, so it is cut out by position. The last quote,
        // space, bar, space takes 4 characters and the closing space and bar take 2. For a row
        // ending in "sparkles" | Start here |, 16 characters remain from that quote, and 16 - 6 =
        // 10 is the length of "Start here".
        const std::string group = rows[i].substr(rows[i].rfind("\" | ") + 4, rows[i].size() - rows[i].rfind("\" | ") - 6);
        std::string title = texts[1];
        // The one title that names a key names it as this platform does.
        if (title == "Command palette (⌘K)") title = "Command palette (Ctrl+K)";
        EXPECT_EQ(topics[i].id, texts[0]);
        EXPECT_EQ(topics[i].title, title);
        EXPECT_EQ(topics[i].symbol, texts[2]) << texts[0];
        // groupTitle returns no value for an unknown id, which would not equal the group, so a
        // topic missing from the groups fails here.
        EXPECT_EQ(HelpLibrary::groupTitle(texts[0]), group) << texts[0];
    }
    EXPECT_EQ(topicOf("command-palette").title, "Command palette (Ctrl+K)");
}

TEST(HelpLibrary, EveryIdStandsInExactlyOneGroupAndTheTableFollowsTheGroups)
{
    const auto& groups = HelpLibrary::groups();
    // Asserted first because the loop below indexes titles by the group's position.
    ASSERT_EQ(groups.size(), 7U);
    const std::vector<std::string> titles{"Start here",         "Find things",         "Make a quote",
                                          "Records in Zoho",    "Payments and sales", "Keys and assistants",
                                          "Settings and safety"};
    std::vector<std::string> listed;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        EXPECT_EQ(groups[g].title, titles[g]);
        listed.insert(listed.end(), groups[g].ids.begin(), groups[g].ids.end());
    }
    std::vector<std::string> ids;
    for (const HelpTopic& topic : HelpLibrary::topics()) ids.push_back(topic.id);
    // Compares the groups' ids, laid end to end, with the topic table in order. Together with the
    // check that all 55 ids differ, this means that no topic is left out, listed twice or placed
    // away from its group. A new topic has to go into both lists at the same place.
    EXPECT_EQ(listed, ids);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 55U);
    EXPECT_EQ(groups[2].ids.size(), 12U);
    EXPECT_EQ(groups[4].ids.size(), 14U);
}

TEST(HelpLibrary, EveryKeyTableIsTheGivenOneInThisPlatformsKeyNames)
{
    std::set<std::string> withTables;
    for (const std::string& row : givenLines(testing::givenKeyTables)) {
        const std::vector<std::string> texts = quoted(row);
        // A row is one topic id followed by pairs of keys and action, so its count of quoted texts
        // must be odd.
        ASSERT_EQ(texts.size() % 2, 1U) << row;
        std::vector<HelpShortcut> expected;
        // Starts after the id and steps by pairs: the "sync" row has 5 texts, giving the pairs at
        // 1 and 2 and at 3 and 4.
        for (std::size_t i = 1; i + 1 < texts.size(); i += 2) expected.push_back({platformKeys(texts[i]), texts[i + 1]});
        EXPECT_EQ(topicOf(texts[0]).shortcuts, expected) << texts[0];
        withTables.insert(texts[0]);
    }
    // This topic's table is the key map, which has its own rows and test. It is added here so the
    // loop below doesn't expect it to be empty: 27 given rows plus this one make 28.
    withTables.insert("shortcuts");
    EXPECT_EQ(withTables.size(), 28U);
    for (const HelpTopic& topic : HelpLibrary::topics()) {
        // Catches a topic that has gained key rows without a given table to hold them against.
        EXPECT_TRUE(withTables.contains(topic.id) || topic.shortcuts.empty()) << topic.id;
    }
}

TEST(HelpLibrary, TheKeyMapHasItsSixtyTwoRowsAndSevenSections)
{
    std::vector<HelpShortcut> expected;
    for (const std::string& row : givenLines(testing::givenKeyMap)) {
        const std::vector<std::string> texts = quoted(row);
        // A section row has one quoted text, its title, while a key row has two. Using at() makes
        // a row with too few texts throw instead of reading out of bounds.
        if (row.find("(section)") != std::string::npos) expected.push_back(HelpShortcut::section(texts.at(0)));
        else expected.push_back({platformKeys(texts.at(0)), texts.at(1)});
    }
    const std::vector<HelpShortcut>& rows = topicOf("shortcuts").shortcuts;
    // Checks the given table itself, so rows lost in splitting can't pass unnoticed. Of the 62
    // rows, 7 are sections and 55 are keys.
    ASSERT_EQ(expected.size(), 62U);
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const HelpShortcut& r) { return r.isSection(); }), 7);
}

TEST(HelpLibrary, KeysReadAsThisPlatformNamesThem)
{
    // Rows count from 0 within the topic's own table, so inserting a row above one of these shifts
    // the index used below.
    const auto keysOf = [](std::string_view id, std::size_t row) { return topicOf(id).shortcuts.at(row).keys; };
    EXPECT_EQ(keysOf("quote-books", 1), "Ctrl+Shift+C");
    EXPECT_EQ(keysOf("items", 4), "Alt+Enter");
    // Written "⌃⌥L" in the table: ⌃ becomes Meta here, since Ctrl already stands for ⌘.
    EXPECT_EQ(keysOf("leadloom-capture", 0), "Alt+Meta+L");
    EXPECT_EQ(keysOf("getting-started", 0), "Ctrl+Shift+Space");
    // Written "⇧⌘S" in the table, yet it reads the same way round as "⌘⇧C" above. The modifiers
    // come out in a fixed order, not the order they were typed in.
    EXPECT_EQ(keysOf("picture", 3), "Ctrl+Shift+S");
    EXPECT_EQ(keysOf("trim", 3), "Ctrl+[ Ctrl+]");
    EXPECT_EQ(keysOf("command-palette", 2), "Page Up Page Down");
    EXPECT_EQ(keysOf("items", 0), "↑ ↓");
    EXPECT_EQ(keysOf("modes", 10), "← →");
    EXPECT_EQ(keysOf("quote", 7), "Esc");
    // The second key keeps the table's minus sign, which is a different character from the hyphen
    // on the keyboard.
    EXPECT_EQ(keysOf("pdf", 2), "Ctrl+= Ctrl+−");
    EXPECT_EQ(keysOf("quote", 4), "Ctrl+Shift+Backspace");
}

TEST(HelpLibrary, ModesAndTheKeyMapShareTheTenModeRows)
{
    const auto& modes = topicOf("modes").shortcuts;
    const auto& all = topicOf("shortcuts").shortcuts;
    ASSERT_EQ(modes.size(), 11U);
    // The key map's first mode row is at index 5, after a section title and four keys. The first
    // ten rows must match in both keys and action; the eleventh is left out because its action is
    // worded differently in the two tables, as the next checks show.
    EXPECT_TRUE(std::equal(modes.begin(), modes.begin() + 10, all.begin() + 5));
    EXPECT_EQ(modes[10].action, "Previous or next mode (empty search)");
    EXPECT_EQ(all[15].action, "Previous or next mode (empty search, quote closed)");
}

TEST(HelpLibrary, EveryTopicKeepsItsLineAndKeywordBounds)
{
    // These three topics get wider limits, up to 26 paragraphs and 32 keywords, where the others
    // may have 8 and 12.
    const std::set<std::string> given{"getting-started", "command-palette", "shortcuts"};
    for (const HelpTopic& topic : HelpLibrary::topics()) {
        SCOPED_TRACE(topic.id);
        const bool ours = !given.contains(topic.id);
        EXPECT_GE(topic.paragraphs.size(), 3U);
        EXPECT_LE(topic.paragraphs.size(), ours ? 8U : 26U);
        EXPECT_GE(topic.keywords.size(), 5U);
        EXPECT_LE(topic.keywords.size(), ours ? 12U : 32U);
        EXPECT_FALSE(topic.summary.empty());
        for (const std::string& keyword : topic.keywords) {
            EXPECT_FALSE(keyword.empty());
            // Looks for the letters A to Z alone. The bytes of other UTF-8 characters fall outside
            // that range, so they pass.
            EXPECT_TRUE(std::none_of(keyword.begin(), keyword.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
                << keyword;
        }
        // Our topics name keys as this platform does: no design symbols in what the reader shows.
        for (const std::string& line : topic.paragraphs)
            for (const char* symbol : {"⌘", "⌥", "⌃", "⇧"}) {
                // Each symbol takes several bytes in UTF-8, so it is searched for as a string and
                // not as a single char. Paragraphs are the only texts searched.
                EXPECT_EQ(line.find(symbol), std::string::npos) << line;
            }
    }
}

TEST(HelpLibrary, TheGivenTopicsAreWordedForThisPlatform)
{
    const HelpTopic& start = topicOf("getting-started");
    // Asserted because index 10 is read below. The exact count also means that adding or removing
    // a paragraph has to be matched here.
    ASSERT_EQ(start.paragraphs.size(), 11U);
    EXPECT_EQ(start.paragraphs[0], "Tarnel lives in the system tray as a small box icon. It has no taskbar button.");
    EXPECT_EQ(start.paragraphs[2],
              "1. In any app, press the open-search shortcut: Ctrl+Shift+Space unless you changed it in Settings.");
    EXPECT_EQ(start.paragraphs[10],
              "Tip: The tray icon opens any mode, Settings and this Help window. Press Ctrl+H for Help anytime.");
    EXPECT_EQ(start.keywords.size(), 18U);
    const HelpTopic& palette = topicOf("command-palette");
    ASSERT_EQ(palette.paragraphs.size(), 10U);
    EXPECT_EQ(palette.summary, "Press Ctrl+K and type to find any action, theme or help topic.");
    EXPECT_EQ(palette.paragraphs[1], "1. Press Ctrl+K in search, or choose Command palette… in the tray menu.");
    EXPECT_EQ(palette.keywords,
              (std::vector<std::string>{"palette", "commands", "cmd k", "ctrl k", "command palette", "find action", "run"}));
    const HelpTopic& keys = topicOf("shortcuts");
    EXPECT_EQ(keys.summary, "Every key in one list, grouped by where it works.");
    EXPECT_EQ(keys.paragraphs[1],
              "The open-search shortcut (Ctrl+Shift+Space unless you changed it in Settings) works from any app.");
    EXPECT_EQ(keys.paragraphs[2], "Tip: Press Ctrl+K and type what you want: every command shows its key.");
}

TEST(HelpLibrary, GroupTitlesAndHeadings)
{
    const auto& topics = HelpLibrary::topics();
    EXPECT_EQ(HelpLibrary::groupTitle("no-such-topic"), std::nullopt);
    EXPECT_EQ(HelpLibrary::groupTitle("pdf"), "Records in Zoho");
    EXPECT_EQ(HelpLibrary::groupHeading(topics, 0), "Start here");
    // A heading appears just where the group changes from the topic before. "Start here" holds the
    // topics at 0 to 4, so index 1 has none and index 5 opens "Find things".
    EXPECT_EQ(HelpLibrary::groupHeading(topics, 1), std::nullopt);
    EXPECT_EQ(HelpLibrary::groupHeading(topics, 5), "Find things");
    int headings = 0;
    // Counts one for each topic that opens a group, so seven groups in unbroken runs give exactly
    // 7.
    for (std::size_t i = 0; i < topics.size(); ++i) headings += HelpLibrary::groupHeading(topics, i) ? 1 : 0;
    EXPECT_EQ(headings, 7);
    // A topic no group holds has no heading, and the group starts again after it.
    HelpTopic stray = topics[1];
    // Only the id changes, which is enough to put the topic outside the groups, because groups are
    // looked up by id.
    stray.id = "stray";
    const std::vector<HelpTopic> list{topics[0], stray, topics[2]};
    EXPECT_EQ(HelpLibrary::groupHeading(list, 1), std::nullopt);
    EXPECT_EQ(HelpLibrary::groupHeading(list, 2), "Start here");
}

TEST(HelpLibrary, OpenSearchKeysFollowThePreset)
{
    // An empty or unknown preset falls back to the keys of optionSpace. That fallback isn't the
    // default setting, which gives Ctrl+Shift+Space as the last check shows.
    const std::vector<std::pair<std::string, std::string>> cases{{"", "Alt+Space"},
                                                                 {"optionSpace", "Alt+Space"},
                                                                 {"somethingElse", "Alt+Space"},
                                                                 {"controlOptionSpace", "Alt+Meta+Space"},
                                                                 {"commandShiftSpace", "Ctrl+Shift+Space"}};
    for (const auto& [preset, keys] : cases) EXPECT_EQ(HelpLibrary::openSearchKeys(preset), keys) << preset;
    EXPECT_EQ(HelpLibrary::openSearchKeys(Preferences().shortcut), "Ctrl+Shift+Space");
}

// The key rows and sentences name the keys the settings hold, and a changed key says so.
TEST(HelpLibrary, TopicsNameTheOpenSearchKeysOfTheSettings)
{
    // Returns an altered topic and leaves the library's own as it was, which is why the tail can
    // be compared with a fresh lookup below. The row to change is at index 1 here, because a
    // section title comes first, but at index 0 in "getting-started".
    const HelpTopic keys = HelpLibrary::withOpenSearchKeys(topicOf("shortcuts"), "Alt+Meta+Space");
    EXPECT_EQ(keys.shortcuts.at(1), (HelpShortcut{"Alt+Meta+Space", "Open or close search (as set in Settings)"}));
    EXPECT_EQ(keys.paragraphs.at(1), "The open-search shortcut (Alt+Meta+Space, as set in Settings) works from any app.");
    const HelpTopic start = HelpLibrary::withOpenSearchKeys(topicOf("getting-started"), "Alt+Space");
    EXPECT_EQ(start.shortcuts.at(0), (HelpShortcut{"Alt+Space", "Open or close search (as set in Settings)"}));
    EXPECT_EQ(start.paragraphs.at(2), "1. In any app, press the open-search shortcut: Alt+Space, as set in Settings.");
    // Every other row stays as it was.
    EXPECT_EQ(std::vector(keys.shortcuts.begin() + 2, keys.shortcuts.end()),
              std::vector(topicOf("shortcuts").shortcuts.begin() + 2, topicOf("shortcuts").shortcuts.end()));

    // Passing the default keys keeps the "unless you changed it" wording, so the text says "as set
    // in Settings" just when the keys differ from the default.
    const HelpTopic defaults = HelpLibrary::withOpenSearchKeys(topicOf("shortcuts"), "Ctrl+Shift+Space");
    EXPECT_EQ(defaults.shortcuts.at(1),
              (HelpShortcut{"Ctrl+Shift+Space", "Open or close search (unless you changed it in Settings)"}));
    EXPECT_EQ(defaults.paragraphs, topicOf("shortcuts").paragraphs);
}

}  // namespace
}  // namespace tarnel
