#include "core/catalog/SearchPostings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {
namespace {

std::vector<std::uint32_t> listed(const SearchPostings::List& list) { return {list.begin(), list.end()}; }

// Every gram of one to three bytes of the texts lists the positions of the texts that hold it, as
// counted here by hand.
void expectEveryGramListed(const SearchPostings& postings, const std::vector<std::uint32_t>& positions,
                           const std::vector<std::string>& texts)
{
    std::map<std::string, std::vector<std::uint32_t>> expected;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        for (std::size_t length = 1; length <= 3; ++length) {
            for (std::size_t start = 0; start + length <= texts[index].size(); ++start) {
                std::vector<std::uint32_t>& holders = expected[texts[index].substr(start, length)];
                if (holders.empty() || holders.back() != positions[index]) holders.push_back(positions[index]);
            }
        }
    }
    for (const auto& [gram, holders] : expected) {
        SCOPED_TRACE(gram);
        EXPECT_EQ(listed(postings.of(gram)), holders);
    }
}

// Positions whose gaps take one to five bytes each, as a large catalog's rare grams do.
const std::vector<std::uint32_t> farApart{0, 1, 2, 129, 130, 16'514, 16'515, 2'113'665, 270'549'122, 4'000'000'000U};

TEST(SearchPostings, ListsComeBackExactlyWhateverTheGapsBetweenPositions)
{
    std::map<std::uint32_t, std::string> texts;
    for (std::size_t index = 0; index < farApart.size(); ++index) {
        // Every text holds "abc" (twice in some); every other one "x-y", a gram outside the table.
        std::string text = index % 3 == 0 ? "abcabc" : "zabc";
        if (index % 2 == 0) text += "x-y";
        texts[farApart[index]] = text;
    }
    const SearchPostings postings(
        farApart, [&](std::uint32_t at) { return std::string_view(texts.at(at)); }, 3);

    std::vector<std::uint32_t> evens;
    for (std::size_t index = 0; index < farApart.size(); index += 2) evens.push_back(farApart[index]);
    struct Case {
        std::string_view gram;
        std::vector<std::uint32_t> expected;
    };
    const std::vector<Case> cases{
        {"abc", farApart}, {"x-y", evens}, {"cx-", evens}, {"cab", {0, 129, 16'515, 4'000'000'000U}},
        {"qqq", {}},       {"ab", {}},     {"", {}},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(std::string(check.gram));
        const SearchPostings::List list = postings.of(check.gram);
        EXPECT_EQ(list.size(), check.expected.size());
        EXPECT_EQ(listed(list), check.expected);
    }
}

// Long lists whose gaps take one to five bytes in turn, so that gaps of every size fall across
// wherever the build breaks a list while it grows; one gram in every text, one in every third.
TEST(SearchPostings, LongListsOfGapsOfEverySizeComeBackExactly)
{
    const std::array<std::uint32_t, 5> gaps{1, 200, 20'000, 3'000'000, 300'000'000};
    std::vector<std::uint32_t> positions{0};
    for (std::size_t index = 0; positions.size() < 60; ++index)
        positions.push_back(positions.back() + gaps[index % gaps.size()]);
    const auto textAt = [&](std::uint32_t at) {
        const auto index = static_cast<std::size_t>(std::find(positions.begin(), positions.end(), at) - positions.begin());
        return std::string_view(index % 3 == 0 ? "abq-" : "abz");
    };
    const SearchPostings postings(positions, textAt, 1);

    std::vector<std::uint32_t> thirds;
    for (std::size_t index = 0; index < positions.size(); index += 3) thirds.push_back(positions[index]);
    EXPECT_EQ(listed(postings.of("ab")), positions);
    EXPECT_EQ(listed(postings.of("bq-")), thirds);
    EXPECT_EQ(listed(postings.of("-")), thirds);
    EXPECT_EQ(postings.of("abz").size(), positions.size() - thirds.size());
}

// Every gram of one to three bytes of every text, the table's and the others' (bytes outside
// letters and digits, alone, in pairs and beside letters), each text listed once however often
// its text repeats the gram, from the first position on.
TEST(SearchPostings, EveryGramOfEveryLengthListsTheTextsThatHoldIt)
{
    const std::vector<std::uint32_t> positions{0, 1, 7, 200, 70'000};
    const std::vector<std::string> texts{"aaaa", "a-a-", "--\xC3\xA9" "a9", "b30b30", "\xC3\xA9\xC3\xA9-z"};
    const auto textAt = [&](std::uint32_t at) {
        const auto found = std::find(positions.begin(), positions.end(), at);
        return std::string_view(texts[static_cast<std::size_t>(found - positions.begin())]);
    };
    const SearchPostings postings(positions, textAt, 1);
    expectEveryGramListed(postings, positions, texts);
    EXPECT_EQ(postings.of("a").size(), 3U);
    EXPECT_TRUE(postings.of("-b").empty());
    EXPECT_TRUE(postings.of("\xC3-").empty());
}

// A catalog large enough to be indexed in several runs at once: each gram's list is its runs' parts
// joined, the same as one run would make, whether a part's first gap grows or shrinks when it
// follows the part before (grams common to every run, in one run only, or rare in each).
TEST(SearchPostings, ListsOfALargeCatalogAreTheSameAsOfOneRun)
{
    constexpr std::size_t count = 66'000;
    std::vector<std::uint32_t> positions(count);
    std::vector<std::string> texts(count);
    for (std::size_t index = 0; index < count; ++index) {
        positions[index] = static_cast<std::uint32_t>(2 * index + (index > count / 2 ? 300'000 : 0));
        std::string text = "ab" + std::to_string(index % 1'000);
        if (index % 7 == 0) text += "-x";
        if (index % 5'000 == 17) text += "zq";
        if (index >= 40'000 && index < 41'000) text += "\xC3\xA9";
        texts[index] = std::move(text);
    }
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    const SearchPostings postings(positions, views, 1);
    expectEveryGramListed(postings, positions, texts);
    EXPECT_EQ(postings.of("ab").size(), count);
}

TEST(SearchPostings, CandidatesAreTheShortestListOfAWordsGrams)
{
    const std::vector<std::uint32_t> positions{3, 300, 30'000};
    const std::vector<std::string> texts{"wall30", "base30", "wallbase"};
    const SearchPostings postings(
        positions, [&](std::uint32_t at) { return std::string_view(texts[at == 3 ? 0 : (at == 300 ? 1 : 2)]); }, 1);

    EXPECT_EQ(listed(*postings.candidates("wall")), (std::vector<std::uint32_t>{3, 30'000}));
    EXPECT_EQ(listed(*postings.candidates("30")), (std::vector<std::uint32_t>{3, 300}));
    EXPECT_EQ(listed(*postings.candidates("a")), positions);
    EXPECT_TRUE(postings.candidates("wallz")->empty());

    const SearchPostings threes(
        positions, [&](std::uint32_t at) { return std::string_view(texts[at == 3 ? 0 : (at == 300 ? 1 : 2)]); }, 3);
    EXPECT_FALSE(threes.candidates("wa").has_value());
    EXPECT_TRUE(SearchPostings().of("wal").empty());
}

}  // namespace
}  // namespace tarnel
