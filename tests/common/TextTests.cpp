#include "core/common/Text.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(Text, FoldsCaseAndDiacritics)
{
    EXPECT_EQ(text::folded("CAFÉ"), "cafe");
    EXPECT_EQ(text::folded("Crème Brûlée"), "creme brulee");
    EXPECT_EQ(text::folded("Straße"), "strasse");
    EXPECT_EQ(text::folded("B12_WS"), "b12_ws");
}

TEST(Text, TrimsWhiteSpaceAndLineBreaksOnly)
{
    EXPECT_EQ(text::trimmed("  a b \n\t"), "a b");
    EXPECT_EQ(text::trimmed("\u00A0x\u2003"), "x");
    EXPECT_EQ(text::trimmed(""), "");
    EXPECT_EQ(text::trimmed("   "), "");
    EXPECT_EQ(text::trimmed("12.50"), "12.50");
    EXPECT_EQ(text::trimmed("a\u00A0"), "a");
    EXPECT_EQ(text::trimmed("\u2003a"), "a");
    EXPECT_EQ(text::trimmed("\u00e9t\u00e9"), "\u00e9t\u00e9");
    EXPECT_EQ(text::trimmed("\u2003 × \u00A0"), "×");
    EXPECT_EQ(text::trimmed(" a\xE2\x80"), "a\xE2\x80");  // a cut-off character is no white space
    EXPECT_EQ(text::collapsedWhitespace("  Ann's\n\t kitchen\u2003 "), "Ann's kitchen");
}

TEST(Text, ClassifiesScalars)
{
    EXPECT_TRUE(text::isAlphanumeric(U'é'));
    EXPECT_TRUE(text::isAlphanumeric(U'\u0301'));  // combining acute accent: a mark
    EXPECT_TRUE(text::isAlphanumeric(U'٣'));
    EXPECT_FALSE(text::isAlphanumeric(U'_'));
    EXPECT_FALSE(text::isAlphanumeric(U' '));
    EXPECT_TRUE(text::isDecimalDigit(U'7'));
    EXPECT_TRUE(text::isNumberCharacter(U'½'));
    EXPECT_FALSE(text::isDecimalDigit(U'½'));
    EXPECT_TRUE(text::isLetter(U'é'));
    EXPECT_FALSE(text::isLetter(U'\u0301'));
    EXPECT_FALSE(text::isLetter(U'3'));
}

TEST(Text, NumberTexts)
{
    EXPECT_TRUE(text::isNumberText("1234567"));
    EXPECT_TRUE(text::isNumberText("١٢٣"));
    EXPECT_FALSE(text::isNumberText(""));
    EXPECT_FALSE(text::isNumberText("12a"));
    EXPECT_TRUE(text::isASCIIDigits("0042"));
    EXPECT_FALSE(text::isASCIIDigits("١٢٣"));
    EXPECT_FALSE(text::isASCIIDigits(""));
    EXPECT_FALSE(text::isASCIIDigits("-1"));
}

TEST(Text, CountsScalarsAndUtf16Units)
{
    EXPECT_EQ(text::scalars("a😀é").size(), 3u);
    EXPECT_EQ(text::utf16Length("a😀é"), 4u);
    EXPECT_EQ(text::utf8(text::scalars("a😀é")), "a😀é");
    EXPECT_EQ(text::lowercased("ÀB"), "àb");
    EXPECT_EQ(text::uppercased("àb"), "ÀB");
}

TEST(Text, LocalizedStandardOrderComparesDigitsAsNumbers)
{
    EXPECT_LT(text::localizedStandardCompare("B9", "B12"), 0);
    EXPECT_LT(text::localizedStandardCompare("B12", "b13"), 0);
    EXPECT_EQ(text::localizedStandardCompare("abc", "ABC"), 0);

    std::vector<std::string> skus = {"b13", "B12", "B9", "W3030", "B100"};
    std::sort(skus.begin(), skus.end(), [](const std::string& a, const std::string& b) {
        return text::localizedStandardSortKey(a) < text::localizedStandardSortKey(b);
    });
    EXPECT_EQ(skus, (std::vector<std::string>{"B9", "B12", "b13", "B100", "W3030"}));
}

TEST(Text, RegularExpressions)
{
    EXPECT_TRUE(text::matchesWholly("^\\d+$", "12345"));
    EXPECT_FALSE(text::matchesWholly("\\d+", "12a"));
    EXPECT_FALSE(text::matchesWholly("(", "anything"));
    const auto match = text::firstMatch("(\\d+)x(\\d+)", "size 30x24 in");
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(*match, (std::vector<std::string>{"30x24", "30", "24"}));
    EXPECT_FALSE(text::firstMatch("z", "abc").has_value());

    static const text::Regex item("^([0-9]+)\\. (.+?)(?: = (.+))?$");
    EXPECT_EQ(item.wholeMatch("1. B24 = 3"), (std::vector<std::string>{"1. B24 = 3", "1", "B24", "3"}));
    const auto groups = item.wholeMatchGroups("2. W × 1");
    ASSERT_TRUE(groups.has_value());
    EXPECT_EQ((*groups)[3], std::nullopt);
    EXPECT_FALSE(item.matchesWholly("x 1. B24"));
    EXPECT_FALSE(text::Regex("(").matchesWholly("("));
    // Exponential backtracking stops at the step limit and counts as no match.
    EXPECT_FALSE(text::Regex("(a+)+b", 1).matchesWholly(std::string(40, 'a') + "c"));
    EXPECT_TRUE(text::Regex("(a+)+b", 1).matchesWholly("aaab"));
}

}  // namespace
}  // namespace tarnel

namespace tarnel {
namespace {

TEST(Text, CountsUserPerceivedCharacters)
{
    EXPECT_EQ(text::graphemeCount(""), 0u);
    EXPECT_EQ(text::graphemeCount("abc"), 3u);
    EXPECT_EQ(text::graphemeCount("a\r\nb"), 3u);
    EXPECT_EQ(text::graphemeCount("e\u0301te\u0301"), 3u);
    EXPECT_EQ(text::graphemeCount("\U0001F468\u200D\U0001F469\u200D\U0001F467"), 1u);
    EXPECT_EQ(text::graphemeCount("\U0001F1E8\U0001F1E6!"), 2u);
}

TEST(Text, FoldsWidthOnly)
{
    EXPECT_EQ(text::widthFolded("\uFF21\uFF22\uFF23\uFF11\u3000x"), "ABC1 x");
    EXPECT_EQ(text::widthFolded("\uFF76"), "\u30AB");
    // Other compatibility forms are not width variants.
    EXPECT_EQ(text::widthFolded("\uFB01\u00BD"), "\uFB01\u00BD");
}

TEST(Text, FirstScalarsCutsWithoutSplittingACharacter)
{
    EXPECT_EQ(text::firstScalars("héllo", 2), "hé");
    EXPECT_EQ(text::firstScalars("héllo", 10), "héllo");
}

TEST(Text, LocalizedCaseInsensitiveComparisonKeepsDigitsAsWritten)
{
    EXPECT_EQ(text::localizedCaseInsensitiveCompare("Walk-In", "walk-in"), 0);
    EXPECT_LT(text::localizedCaseInsensitiveCompare("a", "B"), 0);
    EXPECT_LT(text::localizedCaseInsensitiveCompare("Layout 10", "Layout 9"), 0);
    EXPECT_NE(text::localizedCaseInsensitiveCompare("resume", "résumé"), 0);
}

}  // namespace
}  // namespace tarnel
