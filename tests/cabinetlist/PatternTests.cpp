/*
 * Runs the shared list patterns against short inputs and checks what finding, splitting and
 * replacing through them return. The tests keep no state between them: they ask for a pattern by
 * its accessor and use the result at once. Positions are counted in UTF-16 units, so they go with
 * text::utf16Slice rather than with std::string offsets. The last test compiles plain spellings of
 * some patterns and holds the shared ones to the same results, so a pattern can be tuned for speed
 * without changing what it finds.
 */
#include "core/cabinetlist/Pattern.h"

#include <gtest/gtest.h>

namespace tarnel::cabinetlist {
namespace {

using Pieces = std::vector<std::string>;

// A separator at the start yields an empty first piece and two in a row an empty middle one:
// "a,,b" has two matches and so three pieces. Empty text has no match and still gives one piece.
TEST(PatternTests, SplitKeepsEmptyPiecesAndAlwaysOneMoreThanMatches)
{
    EXPECT_EQ(Pattern::tokenBreaks().split("b30, w3030"), (Pieces{"b30", "w3030"}));
    EXPECT_EQ(Pattern::tokenBreaks().split(" b30"), (Pieces{"", "b30"}));
    EXPECT_EQ(Pattern::separators().split("a,,b"), (Pieces{"a", "", "b"}));
    EXPECT_EQ(Pattern::spaces().split(""), (Pieces{""}));
    EXPECT_EQ(Pattern::spaces().split("b30"), (Pieces{"b30"}));
}

TEST(PatternTests, GroupsThatTookNoPartHaveNoValue)
{
    const auto match = Pattern::fractionCount().first("qty 1.5");
    ASSERT_TRUE(match);
    // The size is fixed by the pattern, not by the alternative that matched, so an index stays in
    // range but its value must be tested before it is read.
    ASSERT_EQ(match->groups.size(), 4U);
    EXPECT_EQ(match->groups[1], "1.5");
    EXPECT_FALSE(match->groups[2]);
    EXPECT_FALSE(match->groups[3]);
}

TEST(PatternTests, RangesCountUTF16Units)
{
    // A bullet is one unit, an emoji two.
    const auto afterBullet = Pattern::skuToken().first("\u2022 b30");
    ASSERT_FALSE(afterBullet);  // anchored at the start
    const auto bullet = Pattern::digits().first("\u2022 b30");
    ASSERT_TRUE(bullet);
    // The bullet is unit 0, the space 1 and the b 2. Counted in UTF-8 bytes the digits would start
    // at 5.
    EXPECT_EQ(bullet->location, 3U);
    const auto emoji = Pattern::digits().first("\U0001F600 b30");
    ASSERT_TRUE(emoji);
    EXPECT_EQ(emoji->location, 4U);
    // As a byte offset, 4 would be the space right after the emoji, which is why the slice has to
    // go through utf16Slice.
    EXPECT_EQ(text::utf16Slice("\U0001F600 b30", emoji->location, emoji->length), "30");
}

TEST(PatternTests, LineSuffixSplitsCoreLineAndAssembledMark)
{
    const auto assembled = Pattern::lineSuffix().first("B30_SWx");
    ASSERT_TRUE(assembled);
    EXPECT_EQ(assembled->group(1), "B30");
    EXPECT_EQ(assembled->group(2), "SW");
    EXPECT_EQ(assembled->group(3), "x");
    // A missing mark still matches and reads as an empty string, while text without a line part
    // gives no match at all.
    EXPECT_EQ(Pattern::lineSuffix().first("B30_SW")->group(3), "");
    EXPECT_FALSE(Pattern::lineSuffix().first("B30"));
}

TEST(PatternTests, CaseOptions)
{
    EXPECT_TRUE(Pattern::countCell().found("QTY: 3"));
    // countToken knows lower case alone, so capitals must be lowered before it is tried.
    EXPECT_FALSE(Pattern::countToken().found("QTY3"));
    EXPECT_TRUE(Pattern::countToken().found("qty3"));
}

TEST(PatternTests, SkuToken)
{
    for (const char* yes : {"b30", "w3030", "2db18", "sb-36"}) EXPECT_TRUE(Pattern::skuToken().found(yes)) << yes;
    for (const char* no : {"30", "base", "30b"}) EXPECT_FALSE(Pattern::skuToken().found(no)) << no;
}

TEST(PatternTests, QuantityMembersRefuseDecimalsAndSizes)
{
    // The index is a position in the list, so reordering the patterns breaks this test. Finding
    // just the 1 in "1.5" would turn one and a half into one.
    EXPECT_FALSE(Pattern::quantities()[0].found("qty 1.5"));
    EXPECT_FALSE(Pattern::quantities()[0].found("qty 1/2"));
    EXPECT_TRUE(Pattern::quantities()[0].found("qty 12"));
    EXPECT_FALSE(Pattern::quantities()[2].found("30x34"));
    EXPECT_TRUE(Pattern::quantities()[2].found("3x b30"));
}

TEST(PatternTests, ReplacingUsesGroupTemplatesAndReplacingFirstDropsOneMatch)
{
    EXPECT_EQ(Pattern::spacedSlash().replacing("1 / 2", "$1/"), "1/2");
    // The match takes the dash with its space, and the second bullet stays because one match is
    // dropped.
    EXPECT_EQ(Pattern::bullet().replacingFirst("- - B30"), "- B30");
    EXPECT_EQ(Pattern::bullet().replacingFirst("B30"), "B30");
}

// Some patterns start with a look-behind so that a hostile run is not searched again from each of
// its characters; they must find exactly what the patterns as written find.
TEST(PatternTests, RunStartLookBehindsChangeNoResult)
{
    struct Pair {
        const text::Regex& used;
        const char* written;
        // Must equal the option of the shared pattern, or the two would differ by letter case
        // instead of by their look-behind.
        bool caseInsensitive;
    };
    const std::vector<Pair> pairs{
        {Pattern::rowEdges(), R"(^[^\S\t]+|[^\S\t]+$)", false},
        {Pattern::headerEnd(), R"([:.]+$)", false},
        {Pattern::email(), R"([^\s@]+@[^\s@]+\.[a-z]{2,})", false},
        {Pattern::contact(),
         R"([^\s@]+@[^\s@]+\.[a-z]{2,}|https?://\S+|www\.\S+|\(?\b\d{3}\)?[\s.-]\d{3}[\s.-]\d{4}\b)", true},
        {Pattern::separators(), R"(\s*[,;]\s*|\s+(?:and|&|\+)\s+)", true},
        {Pattern::tokenEdges(), R"(^[^a-z0-9]+|[^a-z0-9]+$)", false},
    };
    const std::vector<std::string> texts{
        "",      "   ",   " a b  ", "a , , b", "a ,, b", "b30 and  and w3030", "x & y + z", "a@b.co1x@y.org",
        "mail a@b.com, c@d.org now", "a@b@c.de", "x@y.zz x@y.zz x@y.zz", "call 555-123-4567 or www.x.com/a",
        "Qty::", "..:", "a.:.:", "!!b30!!", "--", "\u00A0b30\u2003", "\t a \t", "http://x y@z.io",
    };
    for (const Pair& pair : pairs) {
        const auto written = text::Regex::compile(pair.written, pair.caseInsensitive);
        ASSERT_TRUE(written) << pair.written;
        for (const std::string& input : texts) {
            // Wrapping $0 in brackets shows where each match begins and ends, so a shifted match
            // fails even if the number of matches is the same.
            EXPECT_EQ(pair.used.replacing(input, "<$0>"), written->replacing(input, "<$0>")) << pair.written << " on " << input;
            EXPECT_EQ(pair.used.split(input), written->split(input)) << pair.written << " on " << input;
        }
    }
}

}  // namespace
}  // namespace tarnel::cabinetlist
