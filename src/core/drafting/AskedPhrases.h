#pragma once

#include "core/drafting/JSPattern.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The phrase rules that tell whether the salesperson asked for each kind of change, and the
// readers that apply one to what was said. Rules are matched against lowercased text.
namespace tarnel::drafting {

struct AskedRules {
    // Requests.
    JSPattern noDiscount;
    JSPattern fullPrice;
    JSPattern none;  // no sales tax
    JSPattern exempt;
    JSPattern defaultTax;
    JSPattern assembled;
    JSPattern unassembled;
    JSPattern startOver;
    JSPattern keepQuote;
    JSPattern keepQuoteNo;
    JSPattern zoho;
    JSPattern usualPrice;
    JSPattern dropPrice;
    // Charges and assembly.
    JSPattern discountCharge;
    JSPattern taxCharge;
    JSPattern deliveryCharge;
    JSPattern assemblyFee;
    JSPattern assemblyMode;
    // Other request words.
    JSPattern zohoWords;
    JSPattern zohoOrBooks;
    JSPattern insteadOf;
    JSPattern negative;
    JSPattern change;
    JSPattern taking;
    JSPattern removalClauses;
    JSPattern nonAlphanumerics;
    JSPattern leadingDigit;

    // The rules worded as a refusal themselves, whose own "no" does not negate them.
    bool saidAsNo(const JSPattern& rule) const;
    // "none" → `none`, "exempt" → `exempt`, anything else → `defaultTax`.
    const JSPattern& tax(std::string_view choice) const;
};

const AskedRules& askedRules();

// A charge of the answer: its pricing keys and the rule that tells it was spoken of.
struct ChargeRule {
    std::string name;  // "discount", "tax", "delivery", "assemblyFee"
    std::vector<std::string> keys;
    const JSPattern* rule;
};
const std::vector<ChargeRule>& charges();

// A customer detail: its details key and the rule that tells it was spoken of.
struct DetailRule {
    std::string name;  // "name", "phone", "project"
    std::string key;
    const JSPattern* rule;
};
const std::vector<DetailRule>& detailNames();

// A follow-up action: the rule that names it and the rule that asks for it.
struct FollowUpRule {
    std::string action;
    const JSPattern* names;
    const JSPattern* asks;
};
const std::vector<FollowUpRule>& followUpRules();

// The catalog word of a spoken cabinet word ("uppers" → "wall"); none for other words.
std::optional<std::string> cabinetWord(std::string_view word);

struct Clause {
    std::string text;  // lowercased, as cut
    bool negated = false;

    friend bool operator==(const Clause&, const Clause&) = default;
};

// The text's clauses, cut at sentence ends and joining words; a clause is negated when it holds a
// refusal, or carries on a refused clause with only names and amounts ("no discount and delivery").
std::vector<Clause> clausesOf(std::string_view text, const JSPattern& negationRule);

// Whether the rule was asked, not refused, in the text.
bool askedIn(std::string_view text, const JSPattern& rule);

// The tests of one turn's words: what is asked for now, what is asked to be taken away, and what
// was asked in everything heard. With nothing heard, everything the AI proposes stands.
class TurnAsks {
public:
    // `latest` none: the heard texts stand in.
    TurnAsks(std::optional<std::vector<std::string>> heard, std::optional<std::vector<std::string>> latest);

    bool askedNow(const JSPattern& rule) const;
    bool askedAway(const JSPattern& rule) const;
    // None when nothing was heard.
    std::optional<bool> asked(const JSPattern& rule) const;

private:
    std::optional<std::vector<std::string>> heard_;
    std::vector<std::string> latest_;
};

}  // namespace tarnel::drafting
