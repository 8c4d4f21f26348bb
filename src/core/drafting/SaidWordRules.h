/*
 * Holds the vocabulary for reading amounts and counts out of said words: single-word rules, two
 * text patterns, plain word sets and a map from cue words to money kinds. Each WordRule gives one
 * test twice, as an anchored pattern and as a word list or function, so an edit to one half must
 * be matched in the other. The lists are all lower case and the set and map lookups are exact, so
 * words must be lowered before they are tested. The only logic with a result of its own is cueOf,
 * which reads the map and changes nothing. Code elsewhere reaches the table through
 * saidWordRules().
 */
#pragma once

#include "core/drafting/JSPattern.h"
#include "core/drafting/SaidAmounts.h"
#include "core/drafting/WordRule.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tarnel::drafting {

// The word tests (each tested on one word), phrase tests and word sets of reading what was said.
struct SaidWordRules {
    WordRule eachWord{"^(?:each|apiece)$", {"each", "apiece"}};
    // Letters followed by a digit are enough for the second branch, and anything may follow:
    // "w3030" and "b30" pass, "30" and "base" do not.
    WordRule ofOrSKU{"^(?:of|[a-z]+\\d.*)$",
                     [](std::string_view word) { return word == "of" || WordRule::lettersThenDigit(word); }};
    WordRule allDigits{"^\\d+$", WordRule::digits};
    // A point needs digits on both sides: "12" and "12.5" pass, "12." and ".5" do not.
    WordRule decimalNumber{"^\\d+(?:\\.\\d+)?$", WordRule::decimal};
    // Whole numbers from 1 to 99 without a leading zero: "7" and "30" pass, while "0", "05" and
    // "100" fail. The empty test must stay ahead of word[0], which is undefined on an empty view.
    WordRule shortNumber{"^[1-9]\\d?$", [](std::string_view word) {
                             return !word.empty() && word.size() <= 2 && word[0] != '0' && WordRule::digits(word);
                         }};
    // Unlike shortNumber, this accepts "0".
    WordRule oneDigit{"^\\d$", [](std::string_view word) { return word.size() == 1 && WordRule::digits(word); }};
    // A leading zero is fine here, so "05" passes although shortNumber turns it down.
    WordRule twoDigits{"^\\d\\d$", [](std::string_view word) { return word.size() == 2 && WordRule::digits(word); }};
    WordRule letters{"^[a-z]{1,3}$", [](std::string_view word) {
                         // std::all_of is true for an empty range, so without this test an empty
                         // word would pass where the pattern asks for at least one letter.
                         return !word.empty() && word.size() <= 3 &&
                                std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
                     }};
    // The pattern has no end anchor: only the start of the word is tested, so "b30" and "b30ws"
    // both pass.
    WordRule skuWord{"^[a-z]+\\d", WordRule::lettersThenDigit};
    WordRule countingWord{"^(?:to|times|x|quantity|qty|it)$", {"to", "times", "x", "quantity", "qty", "it"}};
    WordRule offWord{"^(?:off|out|away)$", {"off", "out", "away"}};
    WordRule awayWord{"^(?:from|off|out|away)$", {"from", "off", "out", "away"}};
    WordRule pastWords{"^(?:of|from|the|those|these|my|our|your)$",
                       {"of", "from", "the", "those", "these", "my", "our", "your"}};
    WordRule leadWord{"^(?:the|also)$", {"the", "also"}};
    WordRule size{"^(?:inch(?:es)?|in|wide|tall|deep|high|foot|feet|ft)$",
                  {"inch", "inches", "in", "wide", "tall", "deep", "high", "foot", "feet", "ft"}};
    // Overlaps with sizeOrCount but is not a subset of it: "of", "more", "trim" and the toe kick
    // words are only here, "shelf", "by" and the size words only there. A new cabinet word may
    // have to go into both.
    WordRule counted{
        "^(?:bases?|cabinets?|uppers?|lowers?|walls?|drawers?|pantry|pantries|fillers?|panels?|sinks?|vanity|"
        "vanities|doors?|units?|pieces?|boxes|corners?|lazy|more|less|fewer|of|toe|kicks?|crowns?|moldings?|"
        "mouldings?|trim|rails?)$",
        {"base",    "bases",    "cabinet",  "cabinets", "upper",     "uppers",  "lower", "lowers", "wall",  "walls",
         "drawer",  "drawers",  "pantry",   "pantries", "filler",    "fillers", "panel", "panels", "sink",  "sinks",
         "vanity",  "vanities", "door",     "doors",    "unit",      "units",   "piece", "pieces", "boxes", "corner",
         "corners", "lazy",     "more",     "less",     "fewer",     "of",      "toe",   "kick",   "kicks", "crown",
         "crowns",  "molding",  "moldings", "moulding", "mouldings", "trim",    "rail",  "rails"}};
    WordRule sizeOrCount{
        "^(?:inch(?:es)?|in|wide|tall|deep|high|foot|feet|ft|by|x|bases?|cabinets?|uppers?|lowers?|walls?|drawers?|"
        "pantry|pantries|fillers?|panels?|sinks?|vanity|vanities|doors?|shelf|shelves|units?|pieces?|boxes|corners?|"
        "lazy)$",
        {"inch",  "inches", "in",     "wide",     "tall",    "deep",     "high",   "foot",    "feet",  "ft",
         "by",    "x",      "base",   "bases",    "cabinet", "cabinets", "upper",  "uppers",  "lower", "lowers",
         "wall",  "walls",  "drawer", "drawers",  "pantry",  "pantries", "filler", "fillers", "panel", "panels",
         "sink",  "sinks",  "vanity", "vanities", "door",    "doors",    "shelf",  "shelves", "unit",  "units",
         "piece", "pieces", "boxes",  "corner",   "corners", "lazy"}};
    WordRule skippedBefore{"^(?:the|those|these|just|only|exactly|another)$",
                           {"the", "those", "these", "just", "only", "exactly", "another"}};
    WordRule takeWord{"^(?:take|knock)$", {"take", "knock"}};
    WordRule lessAfter{"^(?:less|fewer|off|out|away)$", {"less", "fewer", "off", "out", "away"}};
    // "lower" is also a cabinet word in counted and sizeOrCount, so a match here does not by
    // itself settle that something is being reduced.
    WordRule lessBefore{
        "^(?:remove|removing|drop|delete|minus|subtract|reduce|reducing|decrease|decreasing|lower|lowering|cut)$",
        {"remove", "removing", "drop", "delete", "minus", "subtract", "reduce", "reducing", "decrease", "decreasing",
         "lower", "lowering", "cut"}};
    WordRule moreAfter{"^(?:more|extra|additional)$", {"more", "extra", "additional"}};
    WordRule moreBefore{"^(?:add|plus|increase|increasing|raise|raising|bump)$",
                        {"add", "plus", "increase", "increasing", "raise", "raising", "bump"}};
    WordRule totalBefore{"^(?:to|it|them|be)$", {"to", "it", "them", "be"}};
    WordRule totalAfter{"^(?:total|altogether|instead)$", {"total", "altogether", "instead"}};
    // Narrower than lessBefore in one way and wider in another: "remove", "drop", "delete" and
    // "minus" are absent, while "down", "less" and "fewer" are added.
    WordRule fewer{"^(?:reduce|reducing|decrease|decreasing|lower|lowering|cut|down|subtract|less|fewer)$",
                   {"reduce", "reducing", "decrease", "decreasing", "lower", "lowering", "cut", "down", "subtract",
                    "less", "fewer"}};
    // "add" and "plus" belong to moreBefore and do not match here; "up" matches only here.
    WordRule moreWords{"^(?:increase|increasing|raise|raising|bump|up|more)$",
                       {"increase", "increasing", "raise", "raising", "bump", "up", "more"}};
    // The word boundaries keep "no" from matching inside "note" and "not" inside "nothing". They
    // also stop "never" from matching the start of "nevermind", which is why the last alternative
    // allows the space to be left out.
    JSPattern negation{
        "\\b(?:don'?t|do not|doesn'?t|didn'?t|not|no|never|without|skip|forget|cancel|hold off|never ?mind)\\b"};
    // Point and apostrophe are kept out of the separators so that "12.50" and "don't" stay whole.
    // A comma does separate: "1,200" gives "1" and "200".
    JSPattern namesOnlySplit{"[^a-z0-9.']+"};

    // The bars are matched as words of their own, so they count only when they stand alone in the
    // word list.
    std::unordered_set<std::string> phraseEnds{"|", "||", "and", "plus", "with", "then", "also", "but"};
    std::unordered_set<std::string> free{"free", "waive", "waived", "waiving", "complimentary"};
    // "waive" is in the set above as well, so a test against one set does not exclude the other.
    std::unordered_set<std::string> none{"no", "without", "remove", "drop", "skip", "waive", "cancel"};
    // None of these words is a key in cues: they can mark a number as money, but cueOf gives no
    // kind for them.
    std::unordered_set<std::string> money{"for", "dollars", "dollar", "bucks", "buck"};
    std::unordered_set<std::string> namesOnlyWords{
        "the",      "a",         "an",     "my",     "our",      "your",     "that",    "this",  "those",   "these",
        "its",      "their",     "either", "too",    "also",     "as",       "well",    "after", "all",     "please",
        "discount", "discounts", "tax",    "taxes",  "delivery", "shipping", "freight", "fee",   "fees",    "charge",
        "charges",  "assembly",  "cost",   "costs",  "price",    "prices",   "rate",    "rates", "picture", "photo",
        "zoho",     "customer",  "phone",  "number", "project",  "name",     "it",      "them"};
    // "percent" is listed here but is neither in money nor a key in cues.
    std::unordered_set<std::string> amountWords{"to",     "at",    "of",      "for", "dollars",
                                                "dollar", "bucks", "percent", "each"};
    // Several words share a kind, but each word has exactly one. Forms are listed one by one
    // because nothing is stemmed: "ship" and "shipped" are found, "ships" is not.
    std::unordered_map<std::string, Amount> cues{{"at", Amount::price},
                                                 {"each", Amount::price},
                                                 {"apiece", Amount::price},
                                                 {"per", Amount::price},
                                                 {"price", Amount::price},
                                                 {"priced", Amount::price},
                                                 {"prices", Amount::price},
                                                 {"cost", Amount::price},
                                                 {"costs", Amount::price},
                                                 {"rate", Amount::price},
                                                 {"unit", Amount::price},
                                                 {"sell", Amount::price},
                                                 {"selling", Amount::price},
                                                 {"delivery", Amount::delivery},
                                                 {"deliver", Amount::delivery},
                                                 {"delivered", Amount::delivery},
                                                 {"shipping", Amount::delivery},
                                                 {"ship", Amount::delivery},
                                                 {"shipped", Amount::delivery},
                                                 {"freight", Amount::delivery},
                                                 {"assembly", Amount::assembly},
                                                 {"assemble", Amount::assembly},
                                                 {"assembling", Amount::assembly},
                                                 {"off", Amount::discount},
                                                 {"discount", Amount::discount},
                                                 {"discounted", Amount::discount},
                                                 {"tax", Amount::tax},
                                                 {"taxes", Amount::tax},
                                                 {"taxed", Amount::tax}};

    // Gives the money kind of the word at the index, or nothing when the index is outside the list
    // or the word is no cue. With the words "delivery", "is", "80", index 0 gives delivery, while
    // 1, 3 and -1 give nothing.
    std::optional<Amount> cueOf(const std::vector<std::string>& words, long index) const
    {
        // The index is signed so that a caller can ask for a neighbour of the first or last word
        // without checking first. The test must come before the cast below, which would turn -1
        // into a huge position.
        if (index < 0 || index >= static_cast<long>(words.size())) {
            return std::nullopt;
        }
        // find leaves the map alone, whereas operator[] would insert unknown words and could not
        // be used in a const method.
        auto found = cues.find(words[static_cast<std::size_t>(index)]);
        // The kind is wrapped explicitly because std::nullopt and a bare Amount have no common
        // type for the conditional.
        return found == cues.end() ? std::nullopt : std::optional<Amount>(found->second);
    }
};

// Bind the result to a reference: a copy would duplicate every rule, set and map. cueOf is const,
// so it can be called through it.
const SaidWordRules& saidWordRules();

}  // namespace tarnel::drafting
