#include "core/catalog/SearchPostings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {
namespace {

std::vector<std::uint32_t> listed(const SearchPostings::List& list) { return {list.begin(), list.end()}; }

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
