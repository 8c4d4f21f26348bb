/*
 * Pins the pattern wrapper's behaviour where regular expression engines tend to differ: flags,
 * replacement text, splitting, groups that took no part, and broken input. Each test builds its
 * patterns in place and checks complete results, so no state carries over.
 */
#include "core/drafting/JSPattern.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using Texts = std::vector<std::string>;

TEST(JSPattern, FlagsOnlyCaseAndGlobalChangeAnything)
{
    EXPECT_TRUE(JSPattern("base", "gi").test("BASE cabinet"));
    EXPECT_FALSE(JSPattern("base", "g").test("BASE cabinet"));
    EXPECT_EQ(JSPattern("^b", "u").test("a\nb"), JSPattern("^b").test("a\nb"));
    // Even with "m", `^` matches only at the start of the text, not after a line break.
    EXPECT_FALSE(JSPattern("^b", "m").test("a\nb"));
}

TEST(JSPattern, ReplaceFirstOrEveryMatchLiterally)
{
    EXPECT_EQ(JSPattern("o").replace("foo boo", "0"), "f0o boo");
    EXPECT_EQ(JSPattern("o", "g").replace("foo boo", "0"), "f00 b00");
    EXPECT_EQ(JSPattern("z", "g").replace("foo", "0"), "foo");
    // Replacement text goes in as written, so "$1" isn't filled from the group. Use the function
    // form below to build text from groups.
    EXPECT_EQ(JSPattern("(o)", "g").replace("fo", "$1&"), "f$1&");
    EXPECT_EQ(JSPattern("(\\d)\\s*%", "g").replace("10 % and 5%", [](const JSPattern::Groups& groups) {
        return *groups[1] + " percent";
    }),
              "10 percent and 5 percent");
    // "x*" matches the empty text before "a", before "b" and at the end, which gives three dashes.
    // The search must step on after an empty match or it would never finish.
    EXPECT_EQ(JSPattern("x*", "g").replace("ab", "-"), "-a-b-");
    EXPECT_EQ(JSPattern("é", "g").replace("café é", "e"), "cafe e");
}

TEST(JSPattern, SplitKeepsEmptyPiecesAndCapturedSeparators)
{
    EXPECT_EQ(JSPattern(",").split("a,,b"), (Texts{"a", "", "b"}));
    EXPECT_EQ(JSPattern("(,)").split("a,b"), (Texts{"a", ",", "b"}));
    // The first group takes no part in the match on ";" and still yields an empty piece, so each
    // separator adds one piece per group.
    EXPECT_EQ(JSPattern("(,)|(;)").split("a;b"), (Texts{"a", "", ";", "b"}));
    EXPECT_EQ(JSPattern(",").split(""), Texts{""});
    EXPECT_EQ(JSPattern(",").split(",a,"), (Texts{"", "a", ""}));
    EXPECT_EQ(JSPattern("x*").split("ab"), Texts{"ab"});
}

TEST(JSPattern, ExecAndMatches)
{
    auto groups = JSPattern("(a)?(b*)c").exec("xc");
    ASSERT_TRUE(groups);
    EXPECT_EQ((*groups)[0], "c");
    // A group that took no part is nullopt, while one that matched nothing is an empty string.
    EXPECT_EQ((*groups)[1], std::nullopt);
    EXPECT_EQ((*groups)[2], "");
    EXPECT_FALSE(JSPattern("q").exec("abc"));
    EXPECT_EQ(JSPattern("\\d+").matches("b30 and w3036"), (Texts{"30", "3036"}));
}

TEST(JSPattern, IllFormedTextIsMatchedAsReplacementCharacters)
{
    // The literal is cut in two because "b" is a hex digit and would be read as part of `\xff`.
    // The three bytes expected are U+FFFD in UTF-8.
    EXPECT_EQ(JSPattern("b", "g").replace("a\xff" "b", "c"), "a\xEF\xBF\xBD" "c");
}

TEST(JSPattern, RunawayMatchOnHostileTextCountsAsNone)
{
    // The nested repeats can divide 40 letters in a vast number of ways before the "!" rules them
    // all out. The call must still come back with no match.
    std::string hostile(40, 'a');
    EXPECT_FALSE(JSPattern("^(a+)+$").test(hostile + "!"));
}

}  // namespace
}  // namespace tarnel
