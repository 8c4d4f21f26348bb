/*
 * Checks the steps that turn typed text into plain lowercase text and then into tokens. asciiFold
 * maps characters, workingText goes on to settle fractions, remove prices and squeeze space, and
 * tokensOf, wordsOf and cut work on text of that kind. cut and windowQualifies scan by hand, so
 * their tests generate inputs in bulk and compare the answers with Pattern. A change to a scan or
 * to its pattern has to keep the two in step.
 */
#include "core/cabinetlist/Pattern.h"
#include "core/cabinetlist/WorkingText.h"
#include "core/common/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarnel::cabinetlist {
namespace {

using Words = std::vector<std::string>;

TEST(WorkingTextTests, AsciiFoldSpellsOutPunctuationAndFractions)
{
    EXPECT_EQ(asciiFold("B30 \u00D7 2 \u2013 34\u00BD tall"), "b30 x 2 - 34 1/2 tall");
    EXPECT_EQ(asciiFold("\u201C30\u2033\u201D \u2018a\u2019 \u2032"), "\"30\"\" 'a' '");
    EXPECT_EQ(asciiFold("Caf\u00E9"), "cafe");
    // Each character without an ASCII form becomes one space, so the two here leave two spaces and
    // b30 doesn't merge with x. Folding doesn't squeeze space; workingText does that later.
    EXPECT_EQ(asciiFold("B30\u6728\U0001F600x"), "b30  x");
    EXPECT_EQ(asciiFold("1\u20442 \u215E \uFF0B \u2212"), "1/2  7/8 + -");
    EXPECT_EQ(asciiFold(""), "");
}

TEST(WorkingTextTests, WorkingTextSteps)
{
    // Several rules meet in this table. A number tied to qty or pcs may lose trailing zeros, so
    // 3.50 gives 3.5, while a loose 150.00, a dollar amount or 1,250 is removed as a price. A half
    // becomes .5, but 30 1/4 keeps its fraction. In "2 x $150.00 = $300.00 B30" both amounts and
    // the equals sign go, and the 2 closes up with its x.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"B30 \u00D7 2 \u2013 34\u00BD tall", "b30 x 2 - 34.5 tall"},
        {"qty: 3.00", "qty: 3"},
        {"qty: 3.50", "qty: 3.5"},
        {"3.000 pcs", "3 pcs"},
        {"10.0 pcs", "10.0 pcs"},
        {"qty: 1234.5", "qty: 1234.5"},
        {"2 x $150.00 = $300.00 B30", "2x b30"},
        {"B30 at $150", "b30"},
        {"B30 $150.00", "b30"},
        {"B30 1,250", "b30"},
        {"B30 150.00", "b30"},
        {"B30 150.00 total", "b30"},
        {"1 / 2", "1/2"},
        {"30 1/2 wide", "30.5 wide"},
        {"30-1/2 wide", "30.5 wide"},
        {"30 1/4 wide", "30 1/4 wide"},
        {"  B30\t\n  W3030  ", "b30 w3030"},
        {" \t ", ""},
        {"Caf\u00E9 \U0001F600 B30", "cafe b30"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(workingText(input), expected) << input;
}

TEST(WorkingTextTests, TrimZeros)
{
    // The arguments are the digits before and after the point. Only zeros at the end go, so "0500"
    // leaves "05" and gives 3.05, and when no decimals are left the point goes too.
    EXPECT_EQ(trimZeros("3", "50"), "3.5");
    EXPECT_EQ(trimZeros("3", "00"), "3");
    EXPECT_EQ(trimZeros("12", ""), "12");
    EXPECT_EQ(trimZeros("3", "0500"), "3.05");
}

TEST(WorkingTextTests, Tokens)
{
    EXPECT_EQ(tokensOf("b30, w3030 (2)"), (Words{"b30", "w3030", "2"}));
    // A dash at the edge of a token is dropped, and "--" leaves no token at all, but a dash or
    // point inside one stays, as in b30-2dr and w30.5.
    EXPECT_EQ(tokensOf("#b30-"), (Words{"b30"}));
    EXPECT_EQ(tokensOf("--"), Words{});
    EXPECT_EQ(tokensOf(""), Words{});
    EXPECT_EQ(tokensOf("a|b"), (Words{"a", "b"}));
    EXPECT_EQ(tokensOf("b30-2dr w30.5"), (Words{"b30-2dr", "w30.5"}));
}

TEST(WorkingTextTests, WordsAreSingular)
{
    // Plurals lose their ending, yet glass and bus keep their s. In the next check the point in
    // "doors." hides the plural, so that word stays as it is.
    EXPECT_EQ(wordsOf("2 shelves, glass doors"), (Words{"2", "shelf", "glass", "door"}));
    EXPECT_EQ(wordsOf("doors. bus"), (Words{"doors.", "bus"}));
    EXPECT_EQ(wordsOf(" . "), Words{});
}

TEST(WorkingTextTests, CutTidiesSpace)
{
    EXPECT_EQ(cut("b30 x2 w3030", 4, 2), "b30 w3030");
    // A length that runs past the end is cut short at the end of the text.
    EXPECT_EQ(cut("b30 x2", 4, 10), "b30");
    // Positions count characters, not bytes: x2 is at character 6, although the bullet's three
    // UTF-8 bytes put it at byte 8.
    EXPECT_EQ(cut("\u2022 b30 x2", 6, 2), "\u2022 b30");
}

// ASCII space is tidied by hand: it answers as the pattern does, for every ASCII character, alone
// and in runs (a vertical tab is space to the pattern, a file separator is not).
TEST(WorkingTextTests, CutTidiesSpaceAsThePatternSays)
{
    for (char c = 1; c > 0; ++c) {
        // The character stands alone, in a run of three and at the end. The y added below is the
        // piece to cut, and the pattern side has a space in its place.
        const std::string kept = std::string("b30") + c + "w" + c + c + c + "x2" + c;
        const std::string expected = text::trimmed(Pattern::spaces().replacing(kept + " ", " "));
        EXPECT_EQ(cut(kept + "y", kept.size(), 1), expected) << "character " << static_cast<int>(c);
    }
}

// The windows are read by hand for letters and digits: they answer as the patterns do, for every
// token of up to four characters from letters, digits and what working text may hold besides.
TEST(WorkingTextTests, WindowsQualifyAsThePatternsSay)
{
    const std::string alphabet[] = {"a", "z", "0", "9", "-", ".", " ", "\n", "\xc3\xa9"};
    std::vector<std::string> tokens = {""};
    for (std::size_t length = 0, from = 0; length < 4; ++length) {
        // The end is fixed before the inner loop adds to the vector, so each pass extends only the
        // tokens of the pass before. Four passes give 1 + 9 + 81 + 729 + 6561 = 7381 tokens.
        const std::size_t to = tokens.size();
        for (std::size_t index = from; index < to; ++index)
            for (const std::string& character : alphabet) tokens.push_back(tokens[index] + character);
        from = to;
    }
    // A window qualifies in one of two ways: each token matches the window pattern by itself, or
    // all of them joined are letters only.
    const auto byPattern = [](const std::vector<std::string>& window) {
        const bool pieces = std::all_of(window.begin(), window.end(),
                                        [](const std::string& token) { return Pattern::windowToken().found(token); });
        std::string joined;
        for (const std::string& token : window) joined += token;
        return pieces || Pattern::lettersOnly().found(joined);
    };
    for (const std::string& token : tokens) {
        // The token is tried before a digit, before letters and after a letter, so both ways to
        // qualify are tested with it in first and in last place.
        for (const std::vector<std::string>& window : {Words{token, "1"}, Words{token, "ab"}, Words{"b", token}}) {
            EXPECT_EQ(windowQualifies(window), byPattern(window)) << "\"" << token << "\"";
        }
    }
    EXPECT_TRUE(windowQualifies({"b", "15", "x"}));
    EXPECT_TRUE(windowQualifies({"sb", "36"}));
    EXPECT_FALSE(windowQualifies({"base", "30w"}));
}

}  // namespace
}  // namespace tarnel::cabinetlist
