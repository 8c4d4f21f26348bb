/*
 * Pins the text clean-up that turns spoken or transcribed phrases into the written form drafting
 * works on: plain numbers, quote numbers, phone numbers, capitalised names, and yes or no answers.
 * Each test hands literal text to one function and compares the whole result, so spacing and
 * punctuation count as much as the words. The tests share no state and can run in any order. The
 * splitting test also takes a second route, working out its expected words with a pattern instead
 * of listing them.
 */
#include "core/drafting/DraftWords.h"
#include "core/drafting/JSPattern.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

struct TextCase {
    const char* said;
    const char* written;
};

TEST(DraftWords, SpokenNumbers)
{
    // Number words join only while they can form one number: "two hundred and five" is 2 × 100 + 5
    // = 205, but "twenty twenty" stays "20 20". "a" counts as one in "a hundred and twenty" and "a
    // dozen", yet stays a word in "a million". Digits join across "point" ("3 point 5" gives 3.5)
    // but not with a scale word, so "5 hundred" gives "5 100". A hyphen opens only beside a number
    // word, which leaves "well-known" whole.
    const TextCase cases[] = {
        {"two hundred and five", "205"},
        {"twenty five", "25"},
        {"twenty-five", "25"},
        {"a hundred and twenty", "120"},
        {"two thousand twenty four", "2024"},
        {"one million two hundred thousand", "1200000"},
        {"twenty twenty", "20 20"},
        {"five five", "5 5"},
        {"nineteen ninety", "19 90"},
        {"a dozen", "12"},
        {"two dozen", "24"},
        {"a million", "a 1000000"},
        {"three point five", "3.5"},
        {"three point one four", "3.14"},
        {"3 point 5", "3.5"},
        {"5 hundred", "5 100"},
        {"point five", "point 5"},
        {"  Add   Two  B30s  ", "Add 2 B30s"},
        {"bread and butter", "bread and butter"},
        {"well-known four-drawer", "well-known 4 drawer"},
        {"TWO Hundred\tand\nfive", "205"},
        {"Twenty\u00A0Five caf\u00E9", "25 caf\u00E9"},
        {"", ""},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(DraftWords::spokenNumbers(testCase.said), testCase.written) << testCase.said;
    }
}

// Plain text is split by hand; the pattern's white space decides everywhere else.
TEST(DraftWords, SpacedWordsSplitAsThePatternDoes)
{
    EXPECT_EQ(DraftWords::spacedWords("  add\t2 \r\nb30  "), (std::vector<std::string>{"add", "2", "b30"}));
    EXPECT_EQ(DraftWords::spacedWords("a\u00A0b\u2028c"), (std::vector<std::string>{"a", "b", "c"}));
    static const JSPattern spaces("\\s+");
    // These texts sit where definitions of white space tend to differ, such as a file separator,
    // U+0085 and a zero-width space, and one holds a byte that isn't valid UTF-8.
    const char* texts[] = {"",
                           " ",
                           "a",
                           "  a  b ",
                           "a\tb\nc\rd",
                           "a\vb\fc",
                           "a\x1c b",
                           "a\u0085b",
                           "caf\u00E9  x",
                           "x\x01y",
                           "1 2 3 ",
                           "|| . '-",
                           "\u3000a\u3000",
                           "a\u200Bb",
                           "\xFF a",
                           "tab\t\t\tend"};
    for (const char* text : texts) {
        std::vector<std::string> expected;
        // Separators at either end leave empty pieces in the pattern's split; spacedWords gives
        // none, so they are dropped before comparing.
        for (auto& piece : spaces.regex().split(text)) {
            if (!piece.empty()) expected.push_back(std::move(piece));
        }
        EXPECT_EQ(DraftWords::spacedWords(text), expected) << text;
    }
}

TEST(DraftWords, CleanUtterance)
{
    // Several clean-ups meet in one string here, so their order matters. "half a dozen" becomes 12
    // / 2 = 6 and takes the "a" with it, while "a half dozen" keeps its leading "a".
    const TextCase cases[] = {
        {"Hey Tarnel, um, can you please add two B30s", "add 2 B30s"},
        {"add a sink base, thank you.", "add a sink base"},
        {"call it “Smith’s kitchen”", "call it \"Smith's kitchen\""},
        {"add half a dozen cabinets", "add 6 cabinets"},
        {"add a half dozen cabinets", "add a 6 cabinets"},
        {"a pair of hinges", "2 hinges"},
        {"ten percent off", "10% off"},
        {"delivery $ 150", "delivery $150"},
        {"open cutie 12 34", "open QT-1234"},
        {"what?!", "what"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(DraftWords::cleanUtterance(testCase.said), testCase.written) << testCase.said;
    }
}

TEST(DraftWords, SpokenQuoteNumbers)
{
    EXPECT_EQ(DraftWords::spokenQuoteNumbers("cutie 12 34"), "QT-1234");
    EXPECT_EQ(DraftWords::spokenQuoteNumbers("QT-000123"), "QT-000123");
    EXPECT_EQ(DraftWords::spokenQuoteNumbers("q t number 1234 5678 90"), "QT-1234");
}

TEST(DraftWords, SpokenPhone)
{
    // Ten digits, or eleven starting with 1, get the full layout, with "oh" read as 0. Seven
    // digits are only joined, and text without a number comes back trimmed.
    const TextCase cases[] = {
        {"five five five oh one two three four five six", "(555) 012-3456"},
        {"1 555 012 3456", "(555) 012-3456"},
        {"+15550123456", "(555) 012-3456"},
        {"555 0123", "5550123"},
        {"  no number here ", "no number here"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(DraftWords::spokenPhone(testCase.said), testCase.written) << testCase.said;
    }
}

TEST(DraftWords, TitleCase)
{
    EXPECT_EQ(DraftWords::titleCase("  mary-jane  o'neil "), "Mary-Jane O'Neil");
    // Text that already holds a capital is returned as it is, so "jr" stays small.
    EXPECT_EQ(DraftWords::titleCase("McDonald jr"), "McDonald jr");
}

TEST(DraftWords, YesAndNo)
{
    for (const char* said : {"yeah", "yes please", "ok go ahead", "Yes.", "um, sure"}) {
        EXPECT_TRUE(DraftWords::isYes(said)) << said;
    }
    // A yes followed by a further request must not count as plain agreement, or the request would
    // be lost; empty text is no answer either.
    for (const char* said : {"", "yes and add a b30", "no"}) {
        EXPECT_FALSE(DraftWords::isYes(said)) << said;
    }
    EXPECT_TRUE(DraftWords::isNo("no thanks"));
    EXPECT_TRUE(DraftWords::isNo("never mind"));
    // "no discount" is an instruction about the quote, not a refusal.
    EXPECT_FALSE(DraftWords::isNo("no discount"));
}

TEST(DraftWords, DigitOf)
{
    EXPECT_EQ(DraftWords::digitOf("nine"), "9");
    EXPECT_EQ(DraftWords::digitOf("oh"), "0");
    // Only words for a single digit convert. Text already in digits passes whole, and matching is
    // case-sensitive, so callers must lower-case first.
    EXPECT_EQ(DraftWords::digitOf("ten"), std::nullopt);
    EXPECT_EQ(DraftWords::digitOf("42"), "42");
    EXPECT_EQ(DraftWords::digitOf("Nine"), std::nullopt);
}

}  // namespace
}  // namespace tarnel
