// The help search: normalization, the grades of each field, every word required, the order.
#include "core/help/HelpLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarnel {
namespace {

// The id must be one the library has, because the search result is dereferenced without a look at
// the end iterator.
const HelpTopic& topicNamed(std::string_view id)
{
    const auto& topics = HelpLibrary::topics();
    return *std::find_if(topics.begin(), topics.end(), [&](const HelpTopic& t) { return t.id == id; });
}

// Keeps the order of the topics, so a comparison of ids checks the ranking as well as the
// selection.
std::vector<std::string> idsOf(const std::vector<HelpTopic>& topics)
{
    std::vector<std::string> ids;
    for (const HelpTopic& topic : topics) ids.push_back(topic.id);
    return ids;
}

// A key symbol turns into its spoken and short names together, so ⌥ gives "option opt alt" and a
// reader can search by whichever name they know. Punctuation separates words instead of vanishing,
// which is why "$10,000" becomes the two words "10" and "000". Full-width letters narrow to plain
// ones while half-width katakana widen.
TEST(HelpSearch, NormalizeFoldsSpellsOutKeysAndKeepsOnlyWords)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Command palette (Ctrl+K)", "command palette ctrl k"},
        {"Command palette (⌘K)", "command palette command cmd k"},
        {"  PÍN\tcódigo  ", "pin codigo"},
        {"ＡＢＣ１２ ｶﾅ", "abc12 カナ"},
        {"⌥⇧↩", "option opt alt shift return enter"},
        {"↑ ↓ ← → ⌫ ⌃", "up arrow down arrow left arrow right arrow delete backspace control ctrl"},
        {"cmd-k", "cmd k"},
        {"$10,000 (Form 8300)", "10 000 form 8300"},
        {"!!! ... ", ""},
        {"Straße café", "strasse cafe"},
        {"## Open and close - Tip: 1. go", "open and close tip 1 go"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(HelpLibrary::normalize(text), expected) << text;
}

// A query is normalized into words, the best grade of each word over the fields is taken, and the
// grades are summed. "Ctrl+K" is "ctrl" and "k", two whole title words at 4.5, so 9.0. "⌘K"
// becomes "command cmd k": 4.5 for the title's "command", 3.5 for the keyword "cmd" and 4.5 for
// "k" make 12.5. A repeated word counts again, as "ctrl ctrl" shows.
TEST(HelpSearch, TheGradesOfEachFieldAddUpPerWord)
{
    const HelpTopic& palette = topicNamed("command-palette");
    const std::vector<std::pair<std::string, double>> cases{
        {"Ctrl+K", 9.0},   // two whole words of the title
        {"palet", 4.0},    // the start of a word of the title
        {"alette", 1.0},   // inside a title word, better than the keywords' 0.75
        {"Palette!", 4.5}, // punctuation is no part of a word
        {"cmd k", 8.0},    // a keyword's whole word, and the title's
        {"⌘K", 12.5},      // "command cmd k"
        {"learn", 1.5},    // a whole word of the body only
        {"action", 3.5},   // a keyword ("find action") beats the summary's "action" (2.5)
        {"ctrl ctrl", 9.0},
    };
    // Exact equality works on these doubles because the grades are multiples of a quarter, which
    // binary floating point holds without rounding.
    for (const auto& [query, expected] : cases) EXPECT_EQ(HelpLibrary::score(query, palette), expected) << query;
    // One word without a match takes the whole score away, even though "palette" alone would earn
    // 4.5. No score is an empty optional, not zero.
    EXPECT_EQ(HelpLibrary::score("palette zebra", palette), std::nullopt);
    EXPECT_EQ(HelpLibrary::score("  ", palette), std::nullopt);
}

// In "repin pin" the first place "pin" occurs is inside "repin", worth 1.0. Grading must look past
// that place to find the whole word worth 4.5.
TEST(HelpSearch, AWholeWordAnywhereInAFieldWinsOverAPlaceInsideAnother)
{
    const HelpTopic topic{.id = "t", .title = "repin pin"};
    EXPECT_EQ(HelpLibrary::score("pin", topic), 4.5);
    const HelpTopic inside{.id = "u", .title = "repinned"};
    EXPECT_EQ(HelpLibrary::score("pin", inside), 1.0);
}

// The score of a query without words is empty, so search has to treat such a query before it drops
// topics that have no score.
TEST(HelpSearch, QueriesWithoutWordsListEveryTopicInOrder)
{
    for (const char* query : {"", "   ", "?!.,-"}) EXPECT_EQ(HelpLibrary::search(query), HelpLibrary::topics()) << query;
}

TEST(HelpSearch, EveryWordIsRequired)
{
    const std::vector<HelpTopic> both = HelpLibrary::search("refund shopify");
    // Guards the loop below, which would pass without checking anything if the result were empty.
    ASSERT_FALSE(both.empty());
    for (const HelpTopic& topic : both) {
        EXPECT_TRUE(HelpLibrary::score("refund", topic).has_value()) << topic.id;
        EXPECT_TRUE(HelpLibrary::score("shopify", topic).has_value()) << topic.id;
    }
    // "pdf" alone finds the PDF topic first; with a word it lacks, that topic is gone.
    EXPECT_EQ(HelpLibrary::search("pdf").front().id, "pdf");
    EXPECT_TRUE(HelpLibrary::search("pdf zebra").empty());
    EXPECT_TRUE(HelpLibrary::search("xylophone").empty());
}

TEST(HelpSearch, CaseAccentsWidthAndPunctuationDoNotMatter)
{
    const auto pin = idsOf(HelpLibrary::search("pin"));
    // Without this, the comparisons that follow would also hold between empty lists.
    ASSERT_FALSE(pin.empty());
    EXPECT_EQ(idsOf(HelpLibrary::search("PIN")), pin);
    EXPECT_EQ(idsOf(HelpLibrary::search("pín")), pin);
    EXPECT_EQ(idsOf(HelpLibrary::search("ｐｉｎ")), pin);
    EXPECT_EQ(idsOf(HelpLibrary::search("cmd-k")), idsOf(HelpLibrary::search("cmd k")));
}

TEST(HelpSearch, KeySymbolsAndTheirWordsFindEachOther)
{
    const std::vector<HelpTopic> topics{{.id = "glyph", .title = "Open it with ⌘K"},
                                        {.id = "words", .title = "Open it with command cmd"},
                                        {.id = "other", .title = "Open it"}};
    // Both matching titles hold "cmd" as a whole word once ⌘ is spelled out, so they tie and keep
    // the order given. The third title lacks the word and drops out.
    EXPECT_EQ(idsOf(HelpLibrary::search("cmd", topics)), (std::vector<std::string>{"glyph", "words"}));
    EXPECT_EQ(idsOf(HelpLibrary::search("⌘", topics)), (std::vector<std::string>{"glyph", "words"}));
    // "⌘" is two words, both required.
    const std::vector<HelpTopic> half{{.id = "cmd", .title = "cmd only"}};
    EXPECT_TRUE(HelpLibrary::search("⌘", half).empty());
}

TEST(HelpSearch, ScoreOrderWithTiesInTheGivenOrder)
{
    // The topics stand out of rank order, so a search that merely filtered would fail. A whole
    // title word earns 4.5, a keyword 3.5 and a body word 1.5, with the summary's "quotes",
    // matched at its start, falling between the last two.
    const std::vector<HelpTopic> topics{{.id = "body", .title = "x", .paragraphs = {"quote"}},
                                        {.id = "tie-a", .title = "a quote"},
                                        {.id = "summary", .title = "x", .summary = "quotes"},
                                        {.id = "tie-b", .title = "b quote"},
                                        {.id = "keyword", .title = "x", .keywords = {"quote"}}};
    EXPECT_EQ(idsOf(HelpLibrary::search("quote", topics)),
              (std::vector<std::string>{"tie-a", "tie-b", "keyword", "summary", "body"}));
}

// Keys and descriptions of a row are both searched at the body's 1.5 per whole word: "ctrl", "g"
// and "counts" make 4.5. A section heading among the rows counts the same way.
TEST(HelpSearch, ShortcutRowsAreSearchedWithTheBody)
{
    const HelpTopic topic{.id = "k", .title = "x", .shortcuts = {{"Ctrl+G", "Get the counts"}, HelpShortcut::section("Zebra")}};
    EXPECT_EQ(HelpLibrary::score("ctrl g counts", topic), 4.5);
    EXPECT_EQ(HelpLibrary::score("zebra", topic), 1.5);
}

}  // namespace
}  // namespace tarnel
