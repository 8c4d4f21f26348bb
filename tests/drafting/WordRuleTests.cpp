/*
 * Holds the test() of each listed word rule to the answer its pattern gives, so that a rule's
 * shortcut can't drift from the pattern unnoticed. allRules() lists the rules by name and member
 * pointer; probeWords() draws words from the patterns' own source and adds odd shapes; the first
 * test runs each rule over all of them. The second test pins three plain shape checks with a
 * table.
 */
#include "core/drafting/SaidWordRules.h"
#include "core/drafting/WordRule.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace tarnel {
namespace {

using drafting::SaidWordRules;

// A member pointer picks the same rule out of any SaidWordRules object, and the name only labels
// failures. A rule that isn't listed here is neither probed nor compared, so a new one needs its
// own entry.
const std::vector<std::pair<const char*, WordRule SaidWordRules::*>>& allRules()
{
    static const std::vector<std::pair<const char*, WordRule SaidWordRules::*>> rules{
        {"eachWord", &SaidWordRules::eachWord},
        {"ofOrSKU", &SaidWordRules::ofOrSKU},
        {"allDigits", &SaidWordRules::allDigits},
        {"decimalNumber", &SaidWordRules::decimalNumber},
        {"shortNumber", &SaidWordRules::shortNumber},
        {"oneDigit", &SaidWordRules::oneDigit},
        {"twoDigits", &SaidWordRules::twoDigits},
        {"letters", &SaidWordRules::letters},
        {"skuWord", &SaidWordRules::skuWord},
        {"countingWord", &SaidWordRules::countingWord},
        {"offWord", &SaidWordRules::offWord},
        {"awayWord", &SaidWordRules::awayWord},
        {"pastWords", &SaidWordRules::pastWords},
        {"leadWord", &SaidWordRules::leadWord},
        {"size", &SaidWordRules::size},
        {"counted", &SaidWordRules::counted},
        {"sizeOrCount", &SaidWordRules::sizeOrCount},
        {"skippedBefore", &SaidWordRules::skippedBefore},
        {"takeWord", &SaidWordRules::takeWord},
        {"lessAfter", &SaidWordRules::lessAfter},
        {"lessBefore", &SaidWordRules::lessBefore},
        {"moreAfter", &SaidWordRules::moreAfter},
        {"moreBefore", &SaidWordRules::moreBefore},
        {"totalBefore", &SaidWordRules::totalBefore},
        {"totalAfter", &SaidWordRules::totalAfter},
        {"fewer", &SaidWordRules::fewer},
        {"moreWords", &SaidWordRules::moreWords},
    };
    return rules;
}

// Words to try on every rule: each run of letters in the rules' patterns with its plural and
// singular forms and a letter less, every word of up to two plain characters, numbers and SKUs of
// many shapes, and words the plain forms leave to the pattern (capitals, accents, other digits).
std::set<std::string> probeWords()
{
    // A set drops repeats, so its size counts distinct words.
    std::set<std::string> words;
    const drafting::SaidWordRules& rules = drafting::saidWordRules();
    // Needs a name: the iterators below refer to the regex and the pattern, and both must outlive
    // them. A pattern with "inch(es)?" would give the runs "inch" and "es".
    const std::regex letterRun("[a-z]+");
    for (const auto& [name, member] : allRules()) {
        const std::string& pattern = (rules.*member).source();
        for (auto match = std::sregex_iterator(pattern.begin(), pattern.end(), letterRun);
             match != std::sregex_iterator(); ++match) {
            const std::string run = match->str();
            // A run has at least one letter, so size() - 1 can't wrap; a run of one letter yields
            // the empty word. These near misses catch a shortcut that takes too much or too
            // little.
            for (const std::string& word :
                 {run, run + "s", run + "es", run + "ies", run.substr(0, run.size() - 1), run + "x", "x" + run}) {
                words.insert(word);
            }
            // The endings above are just appended, as in "pantryies"; here "pantry" becomes
            // "pantries", and on the next line "shelf" becomes "shelves".
            if (run.ends_with('y')) words.insert(run.substr(0, run.size() - 1) + "ies");
            if (run.ends_with('f')) words.insert(run.substr(0, run.size() - 1) + "ves");
        }
    }
    // Thirteen characters give 13 single words and 169 pairs. The bar is among them because it
    // separates alternatives in a pattern and must not count as part of a word.
    const std::string plain = "abmxz0159.'-|";
    words.insert("");
    for (const char first : plain) {
        words.insert(std::string(1, first));
        // The braces make a string of two characters; parentheses would take the first as a repeat
        // count.
        for (const char second : plain) words.insert(std::string{first, second});
    }
    // A line feed at the end is worth trying because in some regex dialects "$" also matches just
    // before it. Digits of other scripts tell a check for 0 to 9 from a wider one.
    for (const char* word :
         {"007",    "10",    "100",    "1234567", "1.5",    "12.25",   "1.",    ".5",     "1.2.3",   "01",
          "9x",     "b30",   "w3030",  "sb36",    "b30x",   "abcd1",   "ab-1",  "a.1",    "b",       "bb",
          "bbb",    "bbbb",  "Each",   "B30",     "12\n",   "each\n",  "café",  "١٢",     "１２",    "b١",
          "apiece", "inch",  "inches", "inchs",   "pantry", "pantrys", "shelf", "shelfs", "shelves", "the\u2028",
          "it's",   "don't", "x-1",    "lazy|",   "|",      "||",      "of1",   "ofx"}) {
        words.insert(word);
    }
    return words;
}

TEST(WordRule, EveryRuleAnswersAsItsPattern)
{
    const drafting::SaidWordRules& rules = drafting::saidWordRules();
    const std::set<std::string> words = probeWords();
    // Guards the comparison itself: if the patterns yielded hardly any runs, it would pass having
    // tried little.
    ASSERT_GT(words.size(), 800U);
    for (const auto& [name, member] : allRules()) {
        const WordRule& rule = rules.*member;
        std::size_t matched = 0;
        for (const std::string& word : words) {
            // The pattern is the authority here, and test() has to agree whether the answer is yes
            // or no.
            const bool expected = rule.pattern().test(word);
            EXPECT_EQ(rule.test(word), expected) << name << " on \"" << word << "\"";
            matched += expected ? 1 : 0;
        }
        // Without one match, a test() that refuses every word would pass.
        EXPECT_GT(matched, 0U) << name;
    }
}

TEST(WordRule, PlainShapes)
{
    struct Case {
        const char* word;
        bool digits;
        bool decimal;
        bool lettersThenDigit;
    };
    // A decimal wants digits on both sides of a single point, so "1." and ".5" fail while "120"
    // passes. For letters then a digit, what follows the first digit doesn't matter ("bw30x"), but
    // a leading digit ("30b") or a point in between ("b.30") does.
    const Case cases[] = {
        {"", false, false, false},      {"0", true, true, false},      {"120", true, true, false},
        {"1.5", false, true, false},    {"1.", false, false, false},   {".5", false, false, false},
        {"1.2.3", false, false, false}, {"b30", false, false, true},   {"b", false, false, false},
        {"30b", false, false, false},   {"bw30x", false, false, true}, {"b.30", false, false, false},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(WordRule::digits(testCase.word), testCase.digits) << testCase.word;
        EXPECT_EQ(WordRule::decimal(testCase.word), testCase.decimal) << testCase.word;
        EXPECT_EQ(WordRule::lettersThenDigit(testCase.word), testCase.lettersThenDigit) << testCase.word;
    }
}

}  // namespace
}  // namespace tarnel
