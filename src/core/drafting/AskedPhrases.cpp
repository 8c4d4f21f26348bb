/*
 * Decides from spoken text whether a change was asked for, refused or asked to be taken away. The
 * text is cut into clauses by clausesOf, each marked negated or not, and askedIn tests a rule
 * against them; TurnAsks runs those tests over the latest words or over everything heard. Rules
 * live in function-local statics, built on first use and kept for the whole run, because the
 * tables hold pointers to them and saidAsNo tells them apart by address.
 */
#include "core/drafting/AskedPhrases.h"

#include "core/common/Text.h"
#include "core/drafting/SaidAmounts.h"

#include <unordered_map>

namespace tarnel::drafting {

bool AskedRules::saidAsNo(const JSPattern& rule) const
{
    // Compares addresses, not patterns, so callers must pass the field of askedRules() itself; a
    // copy of noDiscount would be treated as an ordinary rule.
    return &rule == &noDiscount || &rule == &none || &rule == &dropPrice || &rule == &keepQuoteNo;
}

const JSPattern& AskedRules::tax(std::string_view choice) const
{
    if (choice == "none") {
        return none;
    }
    if (choice == "exempt") {
        return exempt;
    }
    return defaultTax;
}

const AskedRules& askedRules()
{
    // The patterns fill the fields of AskedRules by position, and all have the same type, so a
    // swapped pair would still compile. Keep both orders in step. Groups such as (?:\s+\S+){0,3}?
    // allow a few words in between: "take off the 10 percent" matches the first rule with "the 10"
    // in the gap. The insteadOf pattern stops before a joining word or punctuation without
    // consuming it, so the next clause stays intact when the phrase is cut out.
    static const AskedRules rules{
        JSPattern("\\b(?:no|remove|removing|drop|without|lose|cancel|clear|delete|scrap|forget|get rid of|take "
                  "(?:off|away|out))\\b(?:\\s+\\S+){0,3}?\\s+(?:discount|percent)|\\bdiscount\\b(?:\\s+\\S+){0,3}?\\s+"
                  "(?:off|out|away|gone|removed)\\b"),
        JSPattern("\\bfull price\\b"),
        JSPattern("\\b(?:no|without|remove|drop|zero|skip|not)\\b(?:\\s+\\S+){0,2}?\\s+(?:sales\\s+)?tax|\\btax[- ]?"
                  "free\\b|\\bnon[- ]?taxable\\b|\\bdon'?t (?:charge )?tax"),
        JSPattern("\\bexempt|\\bexemption|\\bresale\\b|\\breseller\\b"),
        JSPattern("\\b(?:add|charge|apply|include|restore|collect|with|plus)\\b(?:\\s+\\S+){0,2}?\\s+(?:sales\\s+)?"
                  "tax(?:es)?\\b|\\bput (?:the\\s+)?(?:sales\\s+)?tax back\\b|\\btaxable\\b|\\b(?:usual|regular|"
                  "normal|default|standard)\\s+(?:sales\\s+)?tax\\b"),
        JSPattern("(?<!\\bun-?)\\b(?:pre-?)?assembled\\b|\\bassemble (?:it|them|everything|all|the cabinets)\\b"),
        JSPattern("\\bun-?assembled\\b|\\brta\\b|\\bready[- ]to[- ]assemble\\b|\\bflat[- ]?pack(?:ed)?\\b"),
        JSPattern("\\bstart(?:ing)?\\s+(?:over|again|fresh|from scratch)\\b|\\b(?:new|fresh|another) quote\\b|\\bfrom "
                  "scratch\\b|\\b(?:scrap|wipe|clear|replace|redo)\\s+(?:that|it|this|everything|all of it|it all|it "
                  "out|the whole thing|(?:the|this) (?:whole |entire )?quote)\\b|\\bdifferent (?:job|quote|kitchen|"
                  "bathroom)\\b"),
        JSPattern("\\bkeep\\b(?:\\s+\\S+){0,4}?\\s+(?:quote|lines|cabinets|everything|what'?s|what is|them|those|it|"
                  "existing|the rest)\\b|\\bkeep what\\b|\\badd (?:it|them|these|this|that) to (?:the|this|what)\\b"),
        JSPattern("\\bdon'?t (?:replace|start over|scrap|wipe|clear)\\b|\\bnot a new quote\\b"),
        JSPattern("\\bzoho\\b|\\bbooks\\b|\\bexisting customer\\b|\\bcustomer record\\b|\\bour\\b(?:\\s+\\S+){0,2}?\\s+"
                  "customer\\b|\\b(?:use|link|pick|choose|select|switch to|attach)\\b(?:\\s+\\S+){0,3}?\\s+customer\\b"),
        JSPattern("\\b(?:catalog|regular|usual|normal|list|standard|original)\\s+(?:price|rate|pricing)\\b"),
        JSPattern("\\b(?:drop|remove|forget|scrap|lose|clear|cancel|undo|no)\\b(?:\\s+\\S+){0,3}?\\s+(?:price|rate)\\b"),
        JSPattern("\\bdiscount|\\boff\\b|\\bpercent"),
        JSPattern("\\btax"),
        JSPattern("\\bdeliver|\\bshipping|\\bfreight"),
        JSPattern("\\bassembl\\w*\\s+(?:fee|charge|cost|price)|\\b(?:fee|charge|cost|price)\\s+(?:(?:for|of)\\s+)?"
                  "(?:the\\s+)?assembl"),
        JSPattern("\\b(?:un-?)?assembled\\b|\\brta\\b|\\bready to assemble\\b|\\bflat ?pack|(?<!\\b(?:fee|charge|cost|"
                  "price) (?:(?:for|of) )?(?:the )?)\\bassembly\\b(?!\\s+(?:fee|charge|cost|price))"),
        JSPattern("\\bzoho\\b|\\bcustomer\\b|\\blink"),
        JSPattern("\\b(?:zoho|books)\\b"),
        JSPattern("\\binstead of\\b[^,;:.!?]*?(?=\\s+(?:and|but|then|also|plus)\\b|[,;:.!?]|$)", "gi"),
        JSPattern("\\b(?:don'?t|do not|doesn'?t|no|not|without|skip|forget|cancel|drop|never ?mind|hold off|scratch|"
                  "remove|delete|clear|blank)\\b|\\b(?:take|leave) (?:it|that|them|the \\w+(?: \\w+)?) (?:off|out)\\b"),
        JSPattern("\\b(?:remove|removing|delete|drop|take|get rid|scrap|lose|cancel|without|swap|switch|replace|"
                  "instead|change|make|turn|no more|none)\\b"),
        JSPattern("\\b(?:remove|removing|delete|drop|take|get rid|scrap|lose|cancel|without|swap|switch|replace|"
                  "instead|no more|none)\\b"),
        JSPattern("[,;:.!?]|\\b(?:and|but|then|also|plus)\\b"),
        JSPattern("[^a-z0-9]+"),
        JSPattern("^\\d"),
    };
    return rules;
}

const std::vector<ChargeRule>& charges()
{
    // The rule pointers refer to fields of the one askedRules() object, which lives as long as
    // this table is used.
    static const std::vector<ChargeRule> table{
        {"discount", {"noDiscount", "discountPercent", "discountAmount"}, &askedRules().discountCharge},
        {"tax", {"tax", "taxRate"}, &askedRules().taxCharge},
        {"delivery", {"deliveryFee"}, &askedRules().deliveryCharge},
        {"assemblyFee", {"assemblyFee"}, &askedRules().assemblyFee}};
    return table;
}

const std::vector<DetailRule>& detailNames()
{
    static const JSPattern name("\\bname\\b|\\bcustomer\\b|\\bprospect\\b");
    static const JSPattern phone("\\bphone\\b|\\bnumber\\b");
    static const JSPattern project("\\bproject\\b");
    static const std::vector<DetailRule> table{
        {"name", "customerName", &name}, {"phone", "phone", &phone}, {"project", "project", &project}};
    return table;
}

const std::vector<FollowUpRule>& followUpRules()
{
    // The leading negative lookahead gives way to the other picture actions: "picture of the
    // quote" matches, while "save the picture" and "text the picture" do not.
    static const JSPattern makeNames("^(?!.*\\b(?:shar|sav|send|text|email))(?=.*\\b(?:picture|image|photo))");
    // "send" counts as sharing unless Zoho, Books or a layout follows before the next comma,
    // semicolon or full stop. "send it to zoho" is therefore no share, but "send it, then open
    // zoho" is.
    static const JSPattern shareNames(
        "\\bshar|\\bsend\\b(?![^,;.]*\\b(?:zoho|books|layout|planwright)\\b)|\\btext\\b|\\bemail");
    static const JSPattern saveNames("\\bsav\\w*\\b.{0,20}\\b(?:picture|image|photo)|\\b(?:picture|image|photo)\\b.{0,20}"
                                     "\\bsav|\\bcamera roll\\b|\\bto (?:my )?photos\\b");
    static const JSPattern readNames("\\bread|\\brecap\\b|\\btotal\\b");
    static const JSPattern copyNames("\\bcopy\\b|\\bsav\\w*\\b.{0,20}\\bquote\\b");
    static const JSPattern zohoNames("\\b(?:create|make|push|send|put|submit|draft|enter)\\b.{0,30}\\b(?:zoho|books)\\b|"
                                     "\\b(?:zoho|books) (?:quote|estimate|draft)\\b");
    static const JSPattern planwrightNames("\\blayout\\b|\\bplanwright\\b");
    static const JSPattern makeAsks("\\bpicture|\\bimage\\b|\\bphoto\\b|\\bjpe?g\\b");
    static const JSPattern shareAsks("\\bshare\\b|\\bsend\\b(?![^,;.]*\\b(?:zoho|books|layout|planwright)\\b)|\\btext "
                                     "(?:it|them|that|the)\\b|\\bemail\\b");
    static const JSPattern saveAsks("\\bsave\\b.{0,30}\\b(?:picture|image|photo)|\\b(?:picture|image|photo)\\b.{0,30}"
                                    "\\bsave\\b|\\bcamera roll\\b|\\bto (?:my )?photos\\b");
    static const JSPattern readAsks("\\bread\\b|\\brepeat\\b|\\brecap\\b|\\bsummar|\\btotal\\b|\\bhow much\\b");
    static const JSPattern copyAsks("\\bsave\\b.{0,30}\\b(?:copy|quote)\\b|\\b(?:keep|make) a copy\\b");
    static const JSPattern planwrightAsks("\\blayout\\b|\\bplanwright\\b|\\bfloor ?plan\\b");
    // Each row gives the naming rule first and the asking rule second. Creating in Zoho uses one
    // pattern for both.
    static const std::vector<FollowUpRule> table{
        {"make picture", &makeNames, &makeAsks},    {"share picture", &shareNames, &shareAsks},
        {"save picture", &saveNames, &saveAsks},    {"read back", &readNames, &readAsks},
        {"save copy", &copyNames, &copyAsks},       {"create in Zoho", &zohoNames, &zohoNames},
        {"Planwright", &planwrightNames, &planwrightAsks}};
    return table;
}

std::optional<std::string> cabinetWord(std::string_view word)
{
    // Lookup is by the exact lowercase word. Words already in catalog form, such as "base" or
    // "drawer", are not listed and so give none. The string_view keys point at literals, which
    // outlive the table.
    static const std::unordered_map<std::string_view, std::string> table{
        {"upper", "wall"}, {"uppers", "wall"},    {"lower", "base"}, {"lowers", "base"},
        {"bases", "base"}, {"drawers", "drawer"}, {"sinks", "sink"}};
    auto found = table.find(word);
    return found == table.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::vector<Clause> clausesOf(std::string_view text, const JSPattern& negationRule)
{
    static const JSPattern sentences("[;.!?]");
    static const JSPattern joins("(\\b(?:and|but|then|also|plus)\\b|[,:])");
    std::vector<Clause> clauses;
    for (const auto& sentence : sentences.split(text::lowercased(text))) {
        // The splitter puts each captured separator between the clause texts.
        const auto pieces = joins.split(sentence);
        // Starts anew with each sentence, so a refusal does not carry over a full stop or a
        // semicolon.
        bool previousNegated = false;
        std::optional<std::string> pending;
        // Clause texts stand at the even places and the captured separators at the odd ones, hence
        // the step of two.
        for (std::size_t index = 0; index < pieces.size(); index += 2) {
            // Keeps the first separator since the last clause that had text. "no discount, and
            // delivery" splits with a blank piece between the comma and "and"; the blank is
            // skipped and the comma remains the one that counts for "delivery".
            if (!pending && index > 0) {
                pending = pieces[index - 1];
            }
            const std::string& clause = pieces[index];
            if (text::trimmed(clause).empty()) {
                continue;
            }
            bool negated = negationRule.test(clause);
            // Only "and", "plus", a comma or a colon can carry a refusal on; after "but", "then"
            // or "also" a clause stands by itself. A clause negated this way can pass the refusal
            // to the next one in turn.
            if (!negated && previousNegated && pending &&
                (*pending == "and" || *pending == "plus" || *pending == "," || *pending == ":")) {
                negated = onlyNamesOrAmounts(clause);
            }
            clauses.push_back(Clause{clause, negated});
            previousNegated = negated;
            pending.reset();
        }
    }
    return clauses;
}

bool askedIn(std::string_view text, const JSPattern& rule)
{
    static const JSPattern percentSign("%", "g");
    // The rules look for the word "percent", so the sign is spelled out first: "10% off" is tested
    // as "10 percent  off".
    const auto clauses = clausesOf(percentSign.replace(text::lowercased(text), " percent "), negation());
    const bool refusal = askedRules().saidAsNo(rule);
    for (const auto& clause : clauses) {
        if (refusal) {
            // A rule that is itself a refusal would be marked negated by its own "no", so that
            // mark is ignored. Its match is cut out and the rest tested instead: "no discount"
            // leaves nothing and counts as asked, while a further negation left in the clause
            // means the refusal is itself refused.
            if (rule.test(clause.text) && !negation().test(rule.replace(clause.text, " "))) {
                return true;
            }
        } else if (!clause.negated && rule.test(clause.text)) {
            return true;
        }
    }
    return false;
}

// latest_ reads the member heard_, not the parameter, which has been moved from by then. This
// depends on heard_ being declared before latest_.
TurnAsks::TurnAsks(std::optional<std::vector<std::string>> heard, std::optional<std::vector<std::string>> latest)
    : heard_(std::move(heard)), latest_(latest ? std::move(*latest) : heard_.value_or(std::vector<std::string>()))
{
}

bool TurnAsks::askedNow(const JSPattern& rule) const
{
    // Only a missing list lets everything through. A list that is present but empty gives no texts
    // to match, so the answer is false unless separate latest texts were given.
    if (!heard_) {
        return true;
    }
    for (const auto& text : latest_) {
        // The "instead of" phrase is cut out before the test, so "use a b30 instead of the b24"
        // does not count as asking for the b24.
        if (askedIn(askedRules().insteadOf.replace(text, " "), rule)) {
            return true;
        }
    }
    return false;
}

bool TurnAsks::askedAway(const JSPattern& rule) const
{
    if (!heard_) {
        return true;
    }
    for (const auto& text : latest_) {
        // The text goes in whole here, because the "instead of" phrases are evidence of something
        // being taken away. Clauses are judged by the negative rule, not by negation() as in
        // askedIn.
        for (const auto& clause : clausesOf(text, askedRules().negative)) {
            if (clause.negated && rule.test(clause.text)) {
                return true;
            }
        }
        // "use a b30 instead of the b24" takes the b24 away.
        for (const auto& phrase : askedRules().insteadOf.matches(text::lowercased(text))) {
            if (rule.test(phrase)) {
                return true;
            }
        }
    }
    return false;
}

// Searches everything heard, not just the latest texts. An empty optional keeps "nothing to judge
// by" apart from false, which means words were heard but none asked for it.
std::optional<bool> TurnAsks::asked(const JSPattern& rule) const
{
    if (!heard_) {
        return std::nullopt;
    }
    for (const auto& text : *heard_) {
        if (askedIn(drafting::askedRules().insteadOf.replace(text, " "), rule)) {
            return true;
        }
    }
    return false;
}

}  // namespace tarnel::drafting
