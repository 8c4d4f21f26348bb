#pragma once

#include "core/drafting/JSPattern.h"
#include "core/drafting/SaidAmounts.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tarnel::drafting {

// The word tests (each tested on one word), phrase tests and word sets of reading what was said.
struct SaidWordRules {
    JSPattern eachWord{"^(?:each|apiece)$"};
    JSPattern ofOrSKU{"^(?:of|[a-z]+\\d.*)$"};
    JSPattern allDigits{"^\\d+$"};
    JSPattern decimalNumber{"^\\d+(?:\\.\\d+)?$"};
    JSPattern shortNumber{"^[1-9]\\d?$"};
    JSPattern oneDigit{"^\\d$"};
    JSPattern twoDigits{"^\\d\\d$"};
    JSPattern letters{"^[a-z]{1,3}$"};
    JSPattern skuWord{"^[a-z]+\\d"};
    JSPattern countingWord{"^(?:to|times|x|quantity|qty|it)$"};
    JSPattern offWord{"^(?:off|out|away)$"};
    JSPattern awayWord{"^(?:from|off|out|away)$"};
    JSPattern pastWords{"^(?:of|from|the|those|these|my|our|your)$"};
    JSPattern leadWord{"^(?:the|also)$"};
    JSPattern size{"^(?:inch(?:es)?|in|wide|tall|deep|high|foot|feet|ft)$"};
    JSPattern counted{
        "^(?:bases?|cabinets?|uppers?|lowers?|walls?|drawers?|pantry|pantries|fillers?|panels?|sinks?|vanity|"
        "vanities|doors?|units?|pieces?|boxes|corners?|lazy|more|less|fewer|of|toe|kicks?|crowns?|moldings?|"
        "mouldings?|trim|rails?)$"};
    JSPattern sizeOrCount{
        "^(?:inch(?:es)?|in|wide|tall|deep|high|foot|feet|ft|by|x|bases?|cabinets?|uppers?|lowers?|walls?|drawers?|"
        "pantry|pantries|fillers?|panels?|sinks?|vanity|vanities|doors?|shelf|shelves|units?|pieces?|boxes|corners?|"
        "lazy)$"};
    JSPattern skippedBefore{"^(?:the|those|these|just|only|exactly|another)$"};
    JSPattern takeWord{"^(?:take|knock)$"};
    JSPattern lessAfter{"^(?:less|fewer|off|out|away)$"};
    JSPattern lessBefore{
        "^(?:remove|removing|drop|delete|minus|subtract|reduce|reducing|decrease|decreasing|lower|lowering|cut)$"};
    JSPattern moreAfter{"^(?:more|extra|additional)$"};
    JSPattern moreBefore{"^(?:add|plus|increase|increasing|raise|raising|bump)$"};
    JSPattern totalBefore{"^(?:to|it|them|be)$"};
    JSPattern totalAfter{"^(?:total|altogether|instead)$"};
    JSPattern fewer{"^(?:reduce|reducing|decrease|decreasing|lower|lowering|cut|down|subtract|less|fewer)$"};
    JSPattern moreWords{"^(?:increase|increasing|raise|raising|bump|up|more)$"};
    JSPattern negation{"\\b(?:don'?t|do not|doesn'?t|didn'?t|not|no|never|without|skip|forget|cancel|hold off|never ?mind)\\b"};
    JSPattern namesOnlySplit{"[^a-z0-9.']+"};

    std::unordered_set<std::string> phraseEnds{"|", "||", "and", "plus", "with", "then", "also", "but"};
    std::unordered_set<std::string> free{"free", "waive", "waived", "waiving", "complimentary"};
    std::unordered_set<std::string> none{"no", "without", "remove", "drop", "skip", "waive", "cancel"};
    std::unordered_set<std::string> money{"for", "dollars", "dollar", "bucks", "buck"};
    std::unordered_set<std::string> namesOnlyWords{"the",      "a",        "an",      "my",      "our",     "your",   "that",     "this",
                           "those",    "these",    "its",     "their",   "either",  "too",    "also",     "as",
                           "well",     "after",    "all",     "please",  "discount", "discounts", "tax", "taxes",
                           "delivery", "shipping", "freight", "fee",     "fees",    "charge", "charges",  "assembly",
                           "cost",     "costs",    "price",   "prices",  "rate",    "rates",  "picture",  "photo",
                           "zoho",     "customer", "phone",   "number",  "project", "name",   "it",       "them"};
    std::unordered_set<std::string> amountWords{"to", "at", "of", "for", "dollars", "dollar", "bucks", "percent", "each"};
    std::unordered_map<std::string, Amount> cues{
        {"at", Amount::price},          {"each", Amount::price},         {"apiece", Amount::price},
        {"per", Amount::price},         {"price", Amount::price},        {"priced", Amount::price},
        {"prices", Amount::price},      {"cost", Amount::price},         {"costs", Amount::price},
        {"rate", Amount::price},        {"unit", Amount::price},         {"sell", Amount::price},
        {"selling", Amount::price},     {"delivery", Amount::delivery},  {"deliver", Amount::delivery},
        {"delivered", Amount::delivery}, {"shipping", Amount::delivery}, {"ship", Amount::delivery},
        {"shipped", Amount::delivery},  {"freight", Amount::delivery},   {"assembly", Amount::assembly},
        {"assemble", Amount::assembly}, {"assembling", Amount::assembly}, {"off", Amount::discount},
        {"discount", Amount::discount}, {"discounted", Amount::discount}, {"tax", Amount::tax},
        {"taxes", Amount::tax},         {"taxed", Amount::tax}};

    std::optional<Amount> cueOf(const std::vector<std::string>& words, long index) const
    {
        if (index < 0 || index >= static_cast<long>(words.size())) {
            return std::nullopt;
        }
        auto found = cues.find(words[static_cast<std::size_t>(index)]);
        return found == cues.end() ? std::nullopt : std::optional<Amount>(found->second);
    }
};

const SaidWordRules& saidWordRules();

}  // namespace tarnel::drafting
