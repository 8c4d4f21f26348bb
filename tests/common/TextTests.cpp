/*
 * Pins the text helpers, which take UTF-8 and count by scalar, UTF-16 unit, byte or user-perceived
 * character, depending on the function. Expected values are mostly written out, while some tests
 * hold a fast path to a slower one: LocalizedStandardOrder to localizedStandardCompare, and
 * graphemeBoundaries to graphemes. The regular expression tests cover both the free functions and
 * compiled Regex objects.
 */
#include "core/common/Text.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(Text, FoldsCaseAndDiacritics)
{
    EXPECT_EQ(text::folded("CAFÉ"), "cafe");
    EXPECT_EQ(text::folded("Crème Brûlée"), "creme brulee");
    // Folding can change the length: one ß becomes two letters.
    EXPECT_EQ(text::folded("Straße"), "strasse");
    EXPECT_EQ(text::folded("B12_WS"), "b12_ws");
}

TEST(Text, CapitalizesTheFirstScalarOnly)
{
    // The first scalar may take several bytes, so the é of "été" must be raised as a whole.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"quote QT-1", "Quote QT-1"}, {"été x", "Été x"}, {"Already", "Already"}, {"", ""}, {"1 page", "1 page"}};
    for (const auto& [given, capitalized] : cases) EXPECT_EQ(text::capitalized(given), capitalized);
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
    // Every ASCII white space goes; the separators U+001C to U+001F and other controls stay.
    EXPECT_EQ(text::trimmed("\t\n\v\f\r x\r\f\v\n\t"), "x");
    EXPECT_EQ(text::trimmed("\x1C\x1Fx\x08\x1E "), "\x1C\x1Fx\x08\x1E");
    EXPECT_EQ(text::trimmed("\u0085x\u0085"), "x");
    EXPECT_EQ(text::collapsedWhitespace("  Ann's\n\t kitchen\u2003 "), "Ann's kitchen");
}

// White space is collapsed over the bytes: every ASCII character alone and in runs, at the ends
// and inside, Unicode spaces, other characters kept byte for byte, and broken UTF-8 read as U+FFFD.
TEST(Text, CollapsesWhiteSpaceOverTheBytes)
{
    for (char c = 1; c > 0; ++c) {
        // Puts the character at both ends, singly and in a run of three. For a space the ends
        // vanish and the run becomes one space; any other character leaves the text untouched.
        const std::string text = std::string(1, c) + "b30" + c + "w" + c + c + c + "x2" + c + c;
        // The range from tab to carriage return also takes in line feed, vertical tab and form
        // feed.
        const bool space = c == ' ' || (c >= '\t' && c <= '\r');
        EXPECT_EQ(text::collapsedWhitespace(text), space ? "b30 w x2" : text) << "character " << static_cast<int>(c);
    }
    struct Case {
        std::string text;
        std::string expected;
    };
    // Broken bytes are not replaced one for one in every case: the cut sequence E2 80 gives a
    // single U+FFFD, while the encoded surrogate ED A0 80 gives three.
    const Case cases[] = {
        {" \t\n ", ""},
        {"\u3000W\u00A0\u00A0\u2003\u0085\u202F36\u00D7 12\u2033\u2028", "W 36\u00D7 12\u2033"},
        {"caf\u00e9 \U0001F6AA door", "caf\u00e9 \U0001F6AA door"},
        {"a \xE2\x80  b", "a \uFFFD b"},
        {"\xFF\xFE x", "\uFFFD\uFFFD x"},
        {"\xED\xA0\x80 y", "\uFFFD\uFFFD\uFFFD y"},
    };
    for (const Case& each : cases) EXPECT_EQ(text::collapsedWhitespace(each.text), each.expected) << each.text;
}

TEST(Text, SplitsAtLineBreaksKeepingEmptyLinesAndJoinsBack)
{
    EXPECT_EQ(text::splitLines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b", ""}));
    // A text with n breaks gives n + 1 lines, so an empty text is one empty line. That is what
    // lets joining restore every sample below.
    EXPECT_EQ(text::splitLines(""), std::vector<std::string>{""});
    EXPECT_EQ(text::splitLines("a\r\nb"), (std::vector<std::string>{"a\r", "b"}));  // only "\n" breaks
    for (const std::string sample : {"", "\n", "one", "a\n\nb\n", "\n\nx"})
        EXPECT_EQ(text::joined(text::splitLines(sample), "\n"), sample);
}

TEST(Text, ClassifiesScalars)
{
    EXPECT_TRUE(text::isAlphanumeric(U'é'));
    // A mark counts as alphanumeric but not as a letter, as the last checks show; likewise ½ is a
    // number character but no decimal digit.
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
    // Digits of other scripts pass here but not in isASCIIDigits, the one to use where only 0 to 9
    // will do. Both refuse an empty text.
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
    // The emoji lies beyond U+FFFF and takes two UTF-16 units, so the length is 1 + 2 + 1.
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
    // Sort keys are compared as plain strings and must give the order of localizedStandardCompare
    // without calling it for each pair.
    std::sort(skus.begin(), skus.end(), [](const std::string& a, const std::string& b) {
        return text::localizedStandardSortKey(a) < text::localizedStandardSortKey(b);
    });
    EXPECT_EQ(skus, (std::vector<std::string>{"B9", "B12", "b13", "B100", "W3030"}));
}

TEST(Text, RegularExpressions)
{
    EXPECT_TRUE(text::matchesWholly("^\\d+$", "12345"));
    EXPECT_FALSE(text::matchesWholly("\\d+", "12a"));
    // A pattern that does not compile counts as no match and does not throw.
    EXPECT_FALSE(text::matchesWholly("(", "anything"));
    const auto match = text::firstMatch("(\\d+)x(\\d+)", "size 30x24 in");
    ASSERT_TRUE(match.has_value());
    // The whole match comes first, then the groups in order.
    EXPECT_EQ(*match, (std::vector<std::string>{"30x24", "30", "24"}));
    EXPECT_FALSE(text::firstMatch("z", "abc").has_value());

    // The second group takes as little as it can, so " = 3" goes to the optional third group.
    // Without " = " the second group runs to the end, and the third is empty rather than an empty
    // string.
    static const text::Regex item = *text::Regex::compile("^([0-9]+)\\. (.+?)(?: = (.+))?$");
    EXPECT_EQ(item.wholeMatch("1. B24 = 3"), (std::vector<std::string>{"1. B24 = 3", "1", "B24", "3"}));
    const auto groups = item.wholeMatchGroups("2. W × 1");
    ASSERT_TRUE(groups.has_value());
    EXPECT_EQ((*groups)[3], std::nullopt);
    EXPECT_FALSE(item.matchesWholly("x 1. B24"));
    // Exponential backtracking stops at the step limit and counts as no match.
    EXPECT_FALSE(text::Regex::compile("(a+)+b", false, 1)->matchesWholly(std::string(40, 'a') + "c"));
    // The same limit leaves room for a short text that does match.
    EXPECT_TRUE(text::Regex::compile("(a+)+b", false, 1)->matchesWholly("aaab"));
}

}  // namespace
}  // namespace tarnel

namespace tarnel {
namespace {

TEST(Text, CountsUserPerceivedCharacters)
{
    // A line break of \r\n, a letter with its combining accent, a family joined by U+200D and a
    // flag made of two regional indicators each count as one character.
    EXPECT_EQ(text::graphemeCount(""), 0u);
    EXPECT_EQ(text::graphemeCount("abc"), 3u);
    EXPECT_EQ(text::graphemeCount("a\r\nb"), 3u);
    EXPECT_EQ(text::graphemeCount("e\u0301te\u0301"), 3u);
    EXPECT_EQ(text::graphemeCount("\U0001F468\u200D\U0001F469\u200D\U0001F467"), 1u);
    EXPECT_EQ(text::graphemeCount("\U0001F1E8\U0001F1E6!"), 2u);
    EXPECT_EQ(text::firstGraphemes("e\u0301te\u0301", 2), "e\u0301t");
    EXPECT_EQ(text::firstGraphemes("a\r\nb", 2), "a\r\n");
    // Asking for more characters than there are gives the whole text.
    EXPECT_EQ(text::firstGraphemes("abc", 5), "abc");
    EXPECT_EQ(text::firstGraphemes("\U0001F1E8\U0001F1E6!", 1), "\U0001F1E8\U0001F1E6");
}

// The byte offsets of the characters agree with the characters themselves, ASCII or not.
TEST(Text, GraphemeBoundariesAreByteOffsetsOfTheCharacters)
{
    using Bounds = std::vector<std::size_t>;
    EXPECT_EQ(text::graphemeBoundaries(""), Bounds{0});
    EXPECT_EQ(text::graphemeBoundaries("a\r\nb"), (Bounds{0, 1, 3, 4}));
    EXPECT_EQ(text::graphemeBoundaries("e\u0301t"), (Bounds{0, 3, 4}));
    // The middle dot takes 2 bytes, the space 1, the flag 8 and the exclamation mark 1. There is
    // one offset more than there are characters: the last is the length of the text.
    EXPECT_EQ(text::graphemeBoundaries("\u00B7 \U0001F1E8\U0001F1E6!"), (Bounds{0, 2, 3, 11, 12}));
    for (const std::string sample : {"caf\u00E9 \u2019s", "\U0001F468\u200D\U0001F469 x", "plain words"}) {
        Bounds expected{0};
        for (const std::string& cluster : text::graphemes(sample)) expected.push_back(expected.back() + cluster.size());
        EXPECT_EQ(text::graphemeBoundaries(sample), expected) << sample;
    }
}

TEST(Text, FoldsWidthOnly)
{
    EXPECT_EQ(text::widthFolded("\uFF21\uFF22\uFF23\uFF11\u3000x"), "ABC1 x");
    // Folding goes both ways: full-width letters and digits become ASCII, while half-width
    // katakana becomes full-width.
    EXPECT_EQ(text::widthFolded("\uFF76"), "\u30AB");
    // Other compatibility forms are not width variants.
    EXPECT_EQ(text::widthFolded("\uFB01\u00BD"), "\uFB01\u00BD");
}

TEST(Text, FirstScalarsCutsWithoutSplittingACharacter)
{
    // Two scalars are three bytes here, since é takes two; a cut by bytes would split it.
    EXPECT_EQ(text::firstScalars("héllo", 2), "hé");
    EXPECT_EQ(text::firstScalars("héllo", 10), "héllo");
}

TEST(Text, LocalizedCaseInsensitiveComparisonKeepsDigitsAsWritten)
{
    EXPECT_EQ(text::localizedCaseInsensitiveCompare("Walk-In", "walk-in"), 0);
    EXPECT_LT(text::localizedCaseInsensitiveCompare("a", "B"), 0);
    // Digits compare one by one, 1 before 9, where localizedStandardCompare would put 9 before 10.
    // Accents still tell texts apart in this comparison.
    EXPECT_LT(text::localizedCaseInsensitiveCompare("Layout 10", "Layout 9"), 0);
    EXPECT_NE(text::localizedCaseInsensitiveCompare("resume", "résumé"), 0);
}

TEST(Text, CompiledRegularExpressions)
{
    EXPECT_FALSE(text::Regex::compile("("));
    const auto pair = text::Regex::compile("(\\d+)(x)?");
    ASSERT_TRUE(pair);
    const auto all = pair->all("30x 24");
    ASSERT_EQ(all.size(), 2U);
    EXPECT_EQ(all[0].groups[2], "x");
    // The second match, 24, has no x, so its optional group is empty. Its location 4 counts from
    // the start of the text, not from the end of the first match.
    EXPECT_FALSE(all[1].groups[2]);
    EXPECT_EQ(all[1].location, 4U);
    EXPECT_EQ(pair->count("1 2 3"), 3U);
    // The text ends with a match, so an empty last piece remains.
    EXPECT_EQ(pair->split("a1b22"), (std::vector<std::string>{"a", "b", ""}));
    // $1 stands for the digits alone, so the x that was matched with 30 disappears.
    EXPECT_EQ(pair->replacing("w30x12", "<$1>"), "w<30><12>");
    EXPECT_EQ(pair->replacingFirst("b30 w12"), "b w12");
    EXPECT_TRUE(text::Regex::compile("ABC", true)->found("xabcx"));
    // The emoji fills units 0 and 1, so position 2 with length 1 is the a.
    EXPECT_EQ(text::utf16Slice("\U0001F600ab", 2, 1), "a");

    // Patterns made and dropped again and again reuse nothing of one another.
    for (int round = 0; round < 600; ++round) {
        // The two patterns give opposite answers for 7, so a round that met the pattern of the
        // round before would fail.
        const auto digits = text::Regex::compile(round % 2 == 0 ? "\\d" : "[a-z]");
        EXPECT_EQ(digits->found("7"), round % 2 == 0);
    }
}

// Catalog SKUs are compared by hand; the order must be the collator's for any such text.
TEST(Text, PlainTextsCompareAsTheCollatorComparesThem)
{
    // The fixed texts cover what a comparison by hand can easily get wrong: leading zeros as in B9
    // and B09, case alone, the empty text, lone and doubled underscores, and punctuation between
    // digits.
    std::vector<std::string> texts{
        "B9", "B09",  "b9",      "B10",         "B_SW",        "B30_SW",   "B30_SWx",    "B30A", "B3",   "",
        "_",  "0",    "00",      "007",         "7",           "W3030",    "w3030",      "A",    "a",    "Z9",
        "9Z", "B30_", "B30__SW", "BBC36-12_SW", "SP2434.5_WS", "BLS36/39", "HDP-1.5_WS", "B 30", "B-30", "B.30"};
    std::uint32_t seed = 7;
    const auto next = [&seed] {
        // A small generator with a fixed seed gives the same 400 texts on every run. The unsigned
        // product wraps by definition, and the upper bits are the ones used.
        seed = seed * 1103515245U + 12345U;
        return (seed >> 16U) & 0x7FFFU;
    };
    constexpr std::string_view alphabet = "aAbBxXzZ0129_-./ ";
    for (int count = 0; count < 400; ++count) {
        std::string text;
        // Lengths run from 0 to 8, so empty texts can occur.
        const std::uint32_t length = next() % 9;
        for (std::uint32_t index = 0; index < length; ++index) text += alphabet[next() % alphabet.size()];
        texts.push_back(text);
    }
    // The views point into the strings of `texts`, so they are made only after the last push_back;
    // growing the vector would leave them dangling.
    std::vector<std::string_view> views(texts.begin(), texts.end());
    const text::LocalizedStandardOrder order(views);
    for (std::size_t a = 0; a < texts.size(); ++a) {
        // Taking every seventh text as the second one keeps this to 430 by 62 pairs.
        for (std::size_t b = 0; b < texts.size(); b += 7) {
            const int expected = text::localizedStandardCompare(texts[a], texts[b]);
            EXPECT_EQ(order.compare(a, b), expected) << texts[a] << " against " << texts[b];
        }
    }
}

TEST(Text, StableOrderKeepsTextsThatCompareTheSameInTheOrderGiven)
{
    const std::vector<std::string_view> texts{"b12", "B9", "B12", "a", "b012"};
    // The result holds indexes into the given list. a comes first, then B9; b12, B12 and b012
    // compare the same and so stay in the order 0, 2, 4.
    EXPECT_EQ(text::LocalizedStandardOrder(texts).stableOrder(), (std::vector<std::uint32_t>{3, 1, 0, 2, 4}));
    const std::vector<std::string_view> sorted{"a", "B9", "b12", "B12"};
    EXPECT_EQ(text::LocalizedStandardOrder(sorted).stableOrder(), (std::vector<std::uint32_t>{0, 1, 2, 3}));
    const std::vector<std::string_view> accented{"é2", "e10", "E2"};
    // é2 falls between E2 and e10: the number outweighs the accent, which only decides between
    // equal numbers.
    EXPECT_EQ(text::LocalizedStandardOrder(accented).stableOrder(), (std::vector<std::uint32_t>{2, 0, 1}));
    // Plain texts before the first other one take the collator's keys all the same.
    const std::vector<std::string_view> accentedLast{"e10", "E2", "B9", "é2"};
    EXPECT_EQ(text::LocalizedStandardOrder(accentedLast).stableOrder(), (std::vector<std::uint32_t>{2, 1, 3, 0}));
}

TEST(Text, SortKeysOfManyTexts)
{
    const std::vector<std::string_view> texts{"B12", "b9", "W3030"};
    const std::vector<std::string> keys = text::localizedStandardSortKeys(texts);
    ASSERT_EQ(keys.size(), 3U);
    // Keys come back in the order of the texts, not sorted: keys[1] belongs to b9 and is less than
    // the key of B12.
    EXPECT_LT(keys[1], keys[0]);
    // A key made in a batch equals one made alone, so the two kinds can be compared with each
    // other.
    EXPECT_EQ(keys[2], text::localizedStandardSortKey("W3030"));
}

}  // namespace
}  // namespace tarnel
