// Words of a query, the four match tiers, frecency and the sections the palette shows.
#include "core/help/HelpLibrary.h"
#include "core/palette/CommandPalette.h"
#include "core/palette/PaletteUsage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tarnel {
namespace {

using Words = std::vector<std::string>;

// Ages are in milliseconds, the unit of PaletteUse::milliseconds, so they subtract from it
// directly.
constexpr double minute = 60'000;
constexpr double day = 86'400'000;
const Date now = Date::fromUnixSeconds(1'800'000'000);

PaletteCommand row(std::string id, std::string title, PaletteGroup group = PaletteGroup::app, Words terms = {})
{
    PaletteCommand command;
    command.id = std::move(id);
    command.title = std::move(title);
    command.group = group;
    command.terms = std::move(terms);
    return command;
}

std::vector<std::string> titles(const PaletteSection& section)
{
    std::vector<std::string> out;
    for (const PaletteCommand& command : section.commands) out.push_back(command.title);
    return out;
}

// Gives each id one use, so the score depends on the age alone. An age of 2 * day becomes a last
// use 172,800,000 ms before now.
PaletteUsage usedAgo(const std::vector<std::pair<std::string, double>>& ages)
{
    PaletteUsage usage;
    for (const auto& [id, age] : ages) usage.entries[id] = {1, PaletteUse::milliseconds(now) - age};
    return usage;
}

TEST(PaletteWords, QueryWordsSplitAtEveryKindOfSpace)
{
    EXPECT_EQ(CommandPalette::queryWords("NEW   quote"), (Words{"new", "quote"}));
    // A no-break space, an ideographic space, a thin space, a line separator and U+FEFF each end a
    // word. Unicode does not class U+FEFF as white space, so a plain white space test would miss
    // it.
    EXPECT_EQ(CommandPalette::queryWords("a\u00A0b\u3000c\u2009d\u2028e\uFEFFf"), (Words{"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(CommandPalette::queryWords("sign-in"), (Words{"sign-in"}));
    EXPECT_TRUE(CommandPalette::queryWords(" \t\r\n\v\f ").empty());
    // Full lowercase mapping: the dotted capital I becomes two scalars.
    EXPECT_EQ(CommandPalette::queryWords("\u0130X"), (Words{"i\u0307x"}));
}

TEST(PaletteWords, TitleWordsAreRunsOfLettersAndNumbers)
{
    // Each character that is neither letter nor number ends a word, and neighbouring ones leave
    // empty words between them: the three characters of " & " give two, and the closing ellipsis
    // leaves one at the end.
    EXPECT_EQ(CommandPalette::titleWords("toe kick & molding\u2026"), (Words{"toe", "kick", "", "", "molding", ""}));
    EXPECT_EQ(CommandPalette::titleWords("undo: 2\u00BD"), (Words{"undo", "", "2\u00BD"}));
}

TEST(PaletteMatching, TiersFromTheFirstWord)
{
    struct Case {
        const char* title;
        Words terms;
        Words words;
        // 4 when the title starts with the first query word, 3 when a search term does, 2 when a
        // later title word does, 1 when the words are only found elsewhere, 0 when a word is
        // missing.
        int tier;
    };
    // The first query word sets the tier and the others only have to be found. With the terms tax
    // and location, "set loc tax" gives 4 through the title, but "loc set" gives 3 through a term.
    // A query without words matches at tier 1.
    const Case cases[] = {
        {"Quote history", {}, {"quo"}, 4},
        {"Copy", {"quote text"}, {"quo"}, 3},
        {"Open last quote", {}, {"quo"}, 2},
        {"Requote", {}, {"quo"}, 1},
        {"Copy", {}, {"quo"}, 0},
        {"Quote history", {}, {"history", "quote"}, 2},
        {"Send", {"quote", "pdf"}, {"quote", "pdf"}, 3},
        {"Café", {}, {"cafe"}, 0},
        {"Café", {}, {"caf\u00E9"}, 4},
        // A decomposed letter equals its precomposed form.
        {"Cafe\u0301 au lait", {}, {"caf\u00E9"}, 4},
        {"Caf\u00E9", {}, {"cafe\u0301"}, 4},
        // A match never ends inside a character: "e" is not the start of "e" + combining acute.
        {"Cafe\u0301", {}, {"cafe"}, 0},
        {"Anything", {}, {}, 1},
        // Words may overlap and come from different terms.
        {"Settings", {"tax", "location"}, {"set", "loc", "tax"}, 4},
        {"Settings", {"tax", "location"}, {"loc", "set"}, 3},
        {"Q\u0303 list", {}, {"q"}, 0},
        {"Settings", {"tax"}, {"tax", "missing"}, 0},
        // The separator between a row's title and terms is one character of its own.
        {"Send", {"quote"}, {"\u00B7"}, 1},
        {"Send", {"quote"}, {"end", "uot"}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandPalette::matchTier(c.title, c.terms, c.words), c.tier) << c.title << " / " << c.words.size();
}

// The expected scores fit log2(count + 1) times a weight that falls with age. Seven uses 8 days
// ago give 3 * 1 = 3, three uses just now give 2 * 4 = 8, and one use drops from 4 to 3 between 59
// and 61 minutes.
TEST(PaletteMatching, FrecencyFallsInStepsWithAge)
{
    const double at = PaletteUse::milliseconds(now);
    struct Case {
        std::int64_t count;
        double age;
        double score;
    };
    // A count of zero or below scores 0 even when just used. An age of -5 days puts the last use
    // in the future, and it scores as a fresh one.
    for (const Case& c : {Case{1, 59 * minute, 4}, Case{1, 61 * minute, 3}, Case{7, 8 * day, 3}, Case{1, 31 * day, 0.25},
                          Case{3, 0, 8}, Case{0, 0, 0}, Case{-2, 0, 0}, Case{1, -5 * day, 4}, Case{1, 6 * day, 2}})
        EXPECT_DOUBLE_EQ(CommandPalette::frecency(PaletteUse{c.count, at - c.age}, at), c.score) << c.count << " " << c.age;
    EXPECT_EQ(CommandPalette::frecency(std::nullopt, now), 0);
    // A last use of NaN gives an age that fails every comparison, yet the score must still be a
    // real number, here that of a fresh use.
    EXPECT_EQ(CommandPalette::frecency(PaletteUse{1, NAN}, now), 4);
}

TEST(PaletteRanking, EmptyQueryGivesRecentThenGroups)
{
    std::vector<PaletteCommand> table;
    for (int i = 0; i < 6; ++i) table.push_back(row("c" + std::to_string(i), "Command " + std::to_string(i)));
    table.push_back(row("h", "Help", PaletteGroup::help));
    PaletteCommand member = row("theme:x", "Theme: X", PaletteGroup::appearance);
    member.memberOf = PaletteFamily::theme;
    member.member = PaletteMember{"x", "X"};
    table.push_back(member);

    // No usage: no recent section, every non-member under its group.
    auto sections = CommandPalette::rank("  \t", table, {}, now, std::nullopt);
    // A query of spaces alone counts as empty. The theme member is the only row of its group, so
    // leaving it out leaves no appearance section.
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].title, "App");
    EXPECT_EQ(sections[0].commands.size(), 6u);
    EXPECT_EQ(sections[1].title, "Help");

    // Scores 4, 4, 3, 2, 1, 0.25 in table order 5, 1, 2, 3, 4, 0; the member is used too.
    PaletteUsage usage = usedAgo({{"c5", minute}, {"c1", minute}, {"c2", 2 * 60 * minute}, {"c3", 2 * day},
                                  {"c4", 8 * day}, {"c0", 40 * day}});
    sections = CommandPalette::rank("", table, usage, now, std::nullopt);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].title, "Recent");
    // Command 1 and Command 5 tie at 4, so the earlier table position decides. Command 0 is the
    // sixth and Recent holds five, so it stays under App, where the recent ones are not repeated.
    EXPECT_EQ(titles(sections[0]), (Words{"Command 1", "Command 5", "Command 2", "Command 3", "Command 4"}));
    EXPECT_EQ(titles(sections[1]), (Words{"Command 0"}));

    // Five uses just now score about 10.3 (log2(6) * 4), above the 4 of Command 1, so the member
    // leads Recent although no group lists it.
    usage.entries["theme:x"] = {5, PaletteUse::milliseconds(now)};
    sections = CommandPalette::rank("", table, usage, now, std::nullopt);
    EXPECT_EQ(sections[0].commands.front().title, "Theme: X");
    for (std::size_t s = 1; s < sections.size(); ++s)
        for (const PaletteCommand& command : sections[s].commands) EXPECT_NE(command.id, "theme:x");
    // Inside the family it is listed under its member title.
    sections = CommandPalette::rank("", table, usage, now, PaletteFamily::theme);
    // Inside a family the other used commands drop out, and the one member is already in Recent,
    // so no second section repeats it.
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].title, "Recent");
    EXPECT_EQ(titles(sections[0]), (Words{"X"}));
}

TEST(PaletteRanking, MatchesAreCappedOutsideAFamilyOnly)
{
    std::vector<PaletteCommand> table;
    // 45 members are five above the limit of 40 outside a family. Row title and member title both
    // have "tone" at the start of a word, so all match either way.
    for (int i = 0; i < 45; ++i) {
        PaletteCommand member = row("theme:t" + std::to_string(i), "Theme: Tone " + std::to_string(i),
                                    PaletteGroup::appearance, {"look"});
        member.memberOf = PaletteFamily::theme;
        member.member = PaletteMember{"t" + std::to_string(i), "Tone " + std::to_string(i), {"look"}};
        table.push_back(member);
    }
    auto sections = CommandPalette::rank("tone", table, {}, now, std::nullopt);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].title, "Commands");
    EXPECT_EQ(sections[0].commands.size(), 40u);
    sections = CommandPalette::rank("tone", table, {}, now, PaletteFamily::theme);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].title, "Theme");
    EXPECT_EQ(sections[0].commands.size(), 45u);
    // The member keeps its id and shows its own title.
    EXPECT_EQ(sections[0].commands[0].id, "theme:t0");
    EXPECT_EQ(sections[0].commands[0].title, "Tone 0");
    EXPECT_TRUE(CommandPalette::rank("zzz", table, {}, now, std::nullopt).empty());
}

TEST(PaletteRanking, TierThenScoreThenTablePosition)
{
    // For "quo" the tiers are 1, 4, 4 and 2 in table order. Only the two at 4 need a tie-break:
    // first the score, then, without usage, the position.
    const std::vector<PaletteCommand> table{row("a", "Requote"), row("b", "Quote history"), row("c", "Quote list"),
                                            row("d", "Open last quote")};
    auto sections = CommandPalette::rank("quo", table, usedAgo({{"c", minute}}), now, std::nullopt);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(titles(sections[0]), (Words{"Quote list", "Quote history", "Open last quote", "Requote"}));
    sections = CommandPalette::rank("quo", table, {}, now, std::nullopt);
    EXPECT_EQ(titles(sections[0]), (Words{"Quote history", "Quote list", "Open last quote", "Requote"}));
}

// Help topics rank among the commands by the same tier, frecency and table position: a topic whose
// title matches better comes before a command that matches only by a search term.
TEST(PaletteRanking, HelpTopicsRankAmongTheCommands)
{
    PaletteContext context;
    context.canSearch = true;
    context.composerOpen = true;
    context.hasLines = true;
    context.canEditDraft = true;
    context.canImportQuote = true;
    for (const HelpTopic& topic : HelpLibrary::topics()) context.helpTopics.push_back({topic.id, topic.title, topic.keywords});
    const std::vector<PaletteCommand> table = CommandPalette::commands(context);
    const std::vector<std::string> words{"picture"};
    const auto sections = CommandPalette::rank("picture", table, {}, now, std::nullopt);
    ASSERT_EQ(sections.size(), 1u);
    const Words shown = titles(sections[0]);

    struct Ranked {
        int tier;
        std::size_t index;
        std::string title;
    };
    std::vector<Ranked> expected;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (const int tier = CommandPalette::matchTier(table[i].title, table[i].terms, words); tier > 0)
            expected.push_back({tier, i, table[i].title});
    // With no usage all scores are equal, so tier and table position give the whole order. The
    // rows were added in table order, which a stable sort keeps within a tier.
    std::stable_sort(expected.begin(), expected.end(), [](const Ranked& a, const Ranked& b) { return a.tier > b.tier; });
    Words expectedTitles;
    for (const Ranked& r : expected) expectedTitles.push_back(r.title);
    // rank shows at most 40 matches outside a family, while this list is not cut, so the query
    // must match no more than 40 rows.
    EXPECT_EQ(shown, expectedTitles);

    // The table holds both kinds for this query, and a topic is not held back behind every command.
    const auto isTopic = [](const std::string& title) { return title.starts_with("Help: "); };
    const auto firstTopic = std::find_if(shown.begin(), shown.end(), isTopic);
    ASSERT_NE(firstTopic, shown.end());
    // A command somewhere after the first topic shows that topics are not simply appended last.
    EXPECT_TRUE(std::any_of(firstTopic, shown.end(), [&](const std::string& title) { return !isTopic(title); }))
        << ::testing::PrintToString(shown);
}

}  // namespace
}  // namespace tarnel
