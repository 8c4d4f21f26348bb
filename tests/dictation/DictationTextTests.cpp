/*
 * Checks how pieces of dictated text are put together and how the first word is read from one. The
 * joining cases are a table run through one parameterized test, so a new case needs only a new
 * row.
 */
#include "core/dictation/DictationText.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnel::dictation {
namespace {

struct JoinCase {
    const char* name;
    std::string first;
    std::string second;
    std::string joined;
};

class JoinedTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinedTest, TrimsSpacesAndTabsAndJoinsWithOneSpace)
{
    EXPECT_EQ(joined(GetParam().first, GetParam().second), GetParam().joined);
}

// Each row's name becomes part of its test's name, so names must be unique and free of spaces. In
// the newline row only the tab and the outer space are trimmed; the line breaks stay, and the
// joining space follows the first one's break.
INSTANTIATE_TEST_SUITE_P(
    Texts, JoinedTest,
    ::testing::Values(
        JoinCase{"two_words", "a", "b", "a b"}, JoinCase{"padded_and_empty", " a ", "", "a"},
        JoinCase{"both_empty", "", "", ""}, JoinCase{"only_blanks", " \t ", "\t", ""},
        JoinCase{"trailing_space_in_box", "kitchen remodel ", "two base cabinets", "kitchen remodel two base cabinets"},
        JoinCase{"newlines_kept_inside_and_at_ends", "\nfirst line\n", "\tsecond\n ", "\nfirst line\n second\n"},
        JoinCase{"unicode_space_separators", "\u00A0a\u2003", "\u3000b\u202F", "a b"},
        JoinCase{"empty_first", "", "  and a pantry", "and a pantry"}),
    [](const ::testing::TestParamInfo<JoinCase>& row) { return std::string(row.param.name); });

TEST(FirstWordTest, LowercasesTheFirstWordAndSkipsLeadingSpaces)
{
    EXPECT_EQ(firstWord("Add two base cabinets"), "add");
    EXPECT_EQ(firstWord("   Then remove"), "then");
    // Accented capitals are lowercased too, so lowercasing ASCII letters alone would fail here.
    EXPECT_EQ(firstWord("ÉTAGÈRE units"), "étagère");
    EXPECT_EQ(firstWord("    "), "");
    EXPECT_EQ(firstWord(""), "");
}

}  // namespace
}  // namespace tarnel::dictation
