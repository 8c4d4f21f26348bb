/*
 * Feeds style texts to ThemeCSS::sanitize and compares the result character by character. A table
 * covers single rewrites, and the later tests cover the length limit and the rule that cleaning a
 * cleaned text changes nothing. That rule binds the rewrites together: whatever one of them
 * inserts must pass through the next run untouched.
 */
#include "core/theme/ThemeCSS.h"

#include "core/common/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnel {
namespace {

struct CleanerCase {
    const char* name;
    std::string input;
    std::string output;
};

TEST(ThemeCSSTest, CleansWhatCouldLoadOrEscape)
{
    const CleanerCase cases[] = {
        {"empty stays empty", "", ""},
        {"plain rules are kept with their spaces", "  .a { color: red; }  ", "  .a { color: red; }  "},
        {"closing style tag", "a</StYlE>b", "a >b"},
        {"import with url", "@IMPORT url(x.css);.a{}", " .a{}"},
        {"charset and namespace", "@charset \"utf-8\";@namespace svg url(x);b", "  b"},
        {"at-rule name followed by a letter", "@imports x;", "@imports x;"},
        {"font face with its block", "a @font-face { src: url(f.woff) } b", "a   b"},
        {"unquoted picture url gains quotes", "a{background:url(data:image/png;base64,AAAA)}",
         "a{background:url(\"data:image/png;base64,AAAA\")}"},
        {"quoted picture url with spaces", "a{b:url( 'DATA:IMAGE/PNG;base64,AA\"AA' )}",
         "a{b:url(\"DATA:IMAGE/PNG;base64,AAAA\")}"},
        {"picture url in double quotes", "a{b:url(\"data:image/svg+xml;utf8,x\")}",
         "a{b:url(\"data:image/svg+xml;utf8,x\")}"},
        {"data url of another type", "a{b:url(data:text/html,x)}", "a{b:none}"},
        {"web address", "a{b:url(https://example.com/x.png)}", "a{b:none}"},
        {"url without closing parenthesis", "a{b:url(x", "a{b:none(x}"},
        {"picture url with a parenthesis inside", "a{b:url(data:image/png;base64,(x)}", "a{b:none}"},
        {"picture url with a line feed", "a{b:url(data:image/png;base64,A\nB)}", "a{b:none}"},
        {"vendor image-set", "a{b:-webkit-image-set(x)}", "a{b:none(x)}"},
        {"cross-fade and element", "a{b:cross-fade(x);c:element(#y)}", "a{b:none(x);c:none(#y)}"},
        {"loading name inside a word", "a{b:my-image(x);c:srcset(y)}", "a{b:my-image(x);c:srcset(y)}"},
        {"expression with spaces", "a{b:Expression  (alert(1))}", "a{b:none(alert(1))}"},
        {"comment splitting a keyword", "a{b:expr/**/ession(x)}", "a{b:expr ession(x)}"},
        {"comment between non-word characters", "a{/* note */b:c}", "a{b:c}"},
        {"unclosed comment is kept", "a{b:c} /* open", "a{b:c} /* open"},
        {"binding and behavior", "a{-moz-binding : url(x.xml#y);BEHAVIOR:url(z)}", "a{--blocked: none;--blocked:none}"},
        {"backslashes and escapes removed", "a{b:u\\rl(x)}", "a{b:none}"},
        {"stray closing brace", "} a { b }", "  a { b }"},
        {"unclosed brace", "a { b { c", "a { b { c}}"},
    };
    for (const auto& c : cases) EXPECT_EQ(ThemeCSS::sanitize(c.input), c.output) << c.name;
}

TEST(ThemeCSSTest, MarkersInTheInputAreNotTrusted) { EXPECT_EQ(ThemeCSS::sanitize("a\uE0000\uE000b"), "a0b"); }

TEST(ThemeCSSTest, CutsLongTextsAndKeepsBracesClosed)
{
    const std::string long20000(20000, 'a');
    EXPECT_EQ(ThemeCSS::sanitize(long20000), std::string(16384, 'a'));
    // The limit counts scalars, not bytes or UTF-16 units.
    std::string emoji;
    // These are 68000 bytes of UTF-8; a limit in bytes would keep only 4096 emoji.
    for (int i = 0; i < 17000; ++i) emoji += "\U0001F600";
    EXPECT_EQ(text::scalars(ThemeCSS::sanitize(emoji)).size(), 16384u);

    // Removing a tag turns "<" into " " but a picture url gains two quotation marks: the text grows.
    std::string growing = "a{";
    while (text::scalars(growing).size() < 16370) growing += "b:url(data:image/png;base64,A);";
    // Each rule has 31 scalars and gains two, so 528 rules grow from 16370 scalars to 17426 and
    // pass the limit only after cleaning. The closing brace has to fit inside the limit as well.
    const std::string cleaned = ThemeCSS::sanitize(growing);
    EXPECT_LE(text::scalars(cleaned).size(), 16384u);
    EXPECT_EQ(cleaned.back(), '}');
    EXPECT_EQ(ThemeCSS::sanitize(cleaned), cleaned);
}

TEST(ThemeCSSTest, CleaningItsOwnOutputChangesNothing)
{
    const char* inputs[] = {
        "@import url(a);a{b:url(data:image/png;base64,AA)}</style><script>",
        "}}}{{{ /* x */ expression(1) -moz-binding:1",
        "a{b:url(x}",
        "\xc3\xa9 \xF0\x9F\x98\x80 { content: '\\41' }",
    };
    // The last input spells é and U+1F600 as raw UTF-8 bytes and holds a CSS escape, so multi-byte
    // text and backslash removal get a second run too.
    for (const char* input : inputs) {
        const std::string once = ThemeCSS::sanitize(input);
        EXPECT_EQ(ThemeCSS::sanitize(once), once) << input;
    }
}

}  // namespace
}  // namespace tarnel
