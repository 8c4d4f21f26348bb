/*
 * Decides whether said words back up a value: a name, project, phone number, look-up or SKU. For
 * names and projects, identityWords() cuts a text into lowercase words with "|" at pauses,
 * fieldsOf() labels the words that a cue such as "customer" governs, and saidIdentity() and
 * fillsField() read those labels. Words, owners and fields share one numbering, so they have to
 * come from the same text. lookupsAsked() builds on saidIdentity() and skuForms() clause by
 * clause, while namedIn() separately picks which of some SKUs the words mean.
 */
#include "core/drafting/IdentityReading.h"

#include "core/common/Text.h"
#include "core/drafting/AskedPhrases.h"
#include "core/drafting/DraftWords.h"
#include "core/drafting/SaidWordRules.h"

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_set>

namespace tarnel::drafting {

// Words that may stand between a cue and its name without counting as part of it. nameEdges()
// contains all of them as well, so a word added here probably belongs there too.
const std::unordered_set<std::string>& fillerWords()
{
    static const std::unordered_set<std::string> words{"for", "the", "a", "an", "is", "called", "named", "of", "at"};
    return words;
}

// Words at which a cued name is taken to be complete: fieldGoesOn() stops at them, and joinsName()
// refuses a continuation that contains one.
const std::unordered_set<std::string>& nameEdges()
{
    static const std::unordered_set<std::string> words{"our", "my",    "your", "their", "his",  "her", "its",  "this", "that", "these",
                               "those", "the", "a",    "an",    "under", "about", "named", "called", "for", "from",
                               "at",  "with",  "to",   "by",    "in",   "on",  "is",   "of"};
    return words;
}

namespace {

using Words = std::vector<std::string>;
using WordSet = std::unordered_set<std::string>;

// Words that show an "and" starts a new request instead of a second name: in "customer bob and add
// two", "add" keeps the rest out of the name.
const WordSet& notNames()
{
    static const WordSet words{"add",  "make", "remove", "change", "set",    "put",     "use",    "give",
                               "take", "send", "share",  "create", "drop",   "delete",  "swap",   "replace",
                               "switch", "include", "save", "text", "email", "show",   "read",   "link",
                               "apply", "keep", "skip",  "him",    "me",     "us",      "you",    "then"};
    return words;
}

// These end a field once it holds at least one word. Before that they are passed over, so "project
// at" can still be followed by its name.
const WordSet& fieldEnds()
{
    static const WordSet words{"for", "from", "at", "with", "to", "by", "in", "on", "is", "of"};
    return words;
}

std::optional<Field> fieldCue(const std::string& word)
{
    static const std::map<std::string, Field, std::less<>> cues{{"customer", Field::name}, {"name", Field::name},
                                                                {"client", Field::name},   {"prospect", Field::name},
                                                                {"project", Field::project}, {"job", Field::project}};
    auto found = cues.find(word);
    return found == cues.end() ? std::nullopt : std::optional<Field>(found->second);
}

// Besides the cue words, "for" counts right after quote, estimate, bid or proposal. It doesn't
// tell a name from a project, so fieldCue() gives nothing for it and fieldsOf() labels its words
// Field::either. The index has to lie within the words.
bool isCue(const Words& words, long index)
{
    static const JSPattern documentWord("^(?:quote|estimate|bid|proposal)$");
    const std::string& word = words[static_cast<std::size_t>(index)];
    return fieldCue(word) || (word == "for" && index > 0 && documentWord.test(words[static_cast<std::size_t>(index - 1)]));
}

bool inSet(const WordSet& set, const std::string& word) { return set.count(word) > 0; }

// Does the "and" at `index` join more of the same name (or project)?
bool joinsName(const Words& words, long index, bool project)
{
    const auto& rule = saidWordRules();
    static const JSPattern anyDigit("\\d");
    // Collects what follows the "and" up to the next pause, phrase end, field end or cue; the
    // checks below judge that whole stretch, so one unfitting word rejects all of it.
    Words taken;
    for (long next = index + 1; next < static_cast<long>(words.size()); ++next) {
        const std::string& word = words[static_cast<std::size_t>(next)];
        if (word == "|" || inSet(rule.phraseEnds, word) || inSet(fieldEnds(), word) || fieldCue(word)) {
            break;
        }
        taken.push_back(word);
    }
    if (taken.empty()) {
        return false;
    }
    auto sizeOrCounted = [&rule](const std::string& word) { return rule.counted.test(word) || rule.size.test(word); };
    // A second name may have at most two words, none of them a size or a count. A project is
    // looser: up to eight words, as long as at least one isn't a size or a count.
    if (!project && (taken.size() >= 3 || std::any_of(taken.begin(), taken.end(), sizeOrCounted))) {
        return false;
    }
    if (project && (taken.size() >= 9 || std::all_of(taken.begin(), taken.end(), sizeOrCounted))) {
        return false;
    }
    for (const auto& word : taken) {
        // The word goes through spokenNumbers() before the digit test, so a number spoken as a
        // word is refused like one written in digits.
        if (word == "|" || inSet(rule.phraseEnds, word) || inSet(fillerWords(), word) || inSet(nameEdges(), word) ||
            inSet(rule.namesOnlyWords, word) || inSet(notNames(), word) || fieldCue(word) ||
            anyDigit.test(DraftWords::spokenNumbers(word))) {
            return false;
        }
    }
    return true;
}

// A word that makes the cued name longer.
bool takesPart(const Words& words, long index)
{
    const auto& rule = saidWordRules();
    const std::string& word = words[static_cast<std::size_t>(index)];
    return word != "|" && !inSet(rule.phraseEnds, word) && !inSet(fillerWords(), word) && !isCue(words, index);
}

}  // namespace

// Pauses become the word "|", and a possessive leaves its owner's index in owners instead of a
// word. "Bob's project, Main St." gives bob, project, |, main, st, | with owners {0}. The second
// pattern spares a point before a digit, so "2.5" becomes 2 and 5 with no pause between. A
// possessive with no word before it records -1, which matches no index.
IdentityWords identityWords(std::string_view text)
{
    static const JSPattern possessive("['’]s\\b", "g");
    static const JSPattern punctuation("[,;:!?]|\\.(?!\\d)", "g");
    static const JSPattern identitySplit("[^\\p{L}\\p{N}|]+", "u");
    std::string cleaned = possessive.replace(text::lowercased(text), " |s ");
    cleaned = punctuation.replace(cleaned, " | ");
    IdentityWords result;
    for (auto& piece : identitySplit.split(cleaned)) {
        if (piece == "|s") {
            result.owners.insert(static_cast<long>(result.words.size()) - 1);
        } else if (!piece.empty()) {
            result.words.push_back(std::move(piece));
        }
    }
    return result;
}

// Each cue claims a run of words on one side of it, forward by default. The result has one entry
// per word, empty where no cue reaches; fillers inside a run are labelled too, but cues, pauses
// and the phrase ends that stop a run are not.
std::vector<std::optional<Field>> fieldsOf(const std::vector<std::string>& words, const std::set<long>& owners)
{
    const auto& rule = saidWordRules();
    const long size = static_cast<long>(words.size());
    std::vector<std::optional<Field>> fields(words.size());
    for (long cue = 0; cue < size; ++cue) {
        if (!isCue(words, cue)) {
            continue;
        }
        const std::string& cueWord = words[static_cast<std::size_t>(cue)];
        const Field field = fieldCue(cueWord).value_or(Field::either);
        bool forward = true;
        // A cue word may follow its name. In "bob is the customer" nothing comes after the cue,
        // and looking back past "the" and "is" finds "bob", so the run goes backward. It stays
        // forward when a usable word follows, or when what lies before is a pause, a phrase end or
        // another cue. The "for" cue skips this and reads forward.
        if (field != Field::either) {
            long before = cue - 1;
            while (before >= 0 && inSet(fillerWords(), words[static_cast<std::size_t>(before)])) {
                --before;
            }
            if (before >= 0) {
                const long next = cue + 1;
                const bool nextIsWord = next < size && words[static_cast<std::size_t>(next)] != "|" &&
                                        !inSet(rule.phraseEnds, words[static_cast<std::size_t>(next)]) &&
                                        !inSet(fillerWords(), words[static_cast<std::size_t>(next)]) &&
                                        !isCue(words, next);
                if (!nextIsWord) {
                    const std::string& beforeWord = words[static_cast<std::size_t>(before)];
                    forward = beforeWord == "|" || inSet(rule.phraseEnds, beforeWord) || isCue(words, before);
                }
            }
        }
        const long step = forward ? 1 : -1;
        int taken = 0;
        for (long at = cue + step; at >= 0 && at < size; at += step) {
            const std::string& word = words[static_cast<std::size_t>(at)];
            if (fieldCue(word) || word == "|") {
                break;
            }
            if (inSet(rule.phraseEnds, word)) {
                // An "and" can carry a forward run on. For a name that takes exactly one word so
                // far, as in "bob and alice"; after two words the name counts as complete.
                // Projects and the undecided field need at least one word.
                const bool joins = word == "and" && forward &&
                                   (field == Field::name ? taken == 1 : taken >= 1) &&
                                   joinsName(words, at, field != Field::name);
                if (!joins) {
                    break;
                }
            } else if (taken >= 1 && inSet(fieldEnds(), word)) {
                break;
            }
            // The first cue to reach a word keeps it, so where two runs overlap the earlier cue in
            // the text wins.
            if (!fields[static_cast<std::size_t>(at)]) {
                fields[static_cast<std::size_t>(at)] = field;
            }
            if (takesPart(words, at)) {
                ++taken;
            }
            // A possessive closes a name: in "quote for bob's kitchen" the run ends after "bob",
            // and "kitchen" stays without a label. A project runs on, since "project bob's
            // kitchen" is one title.
            if (forward && field != Field::project && owners.count(at) > 0) {
                break;
            }
        }
    }
    return fields;
}

namespace {

// Compares digits alone. The value needs at least seven, so a short number can't be confirmed by
// some quantity or size in the text.
bool phoneSaid(const std::vector<std::string>& texts, std::string_view value)
{
    static const JSPattern nonDigits("\\D", "g");
    static const JSPattern letterOrNumberBreaks("[^\\p{L}\\p{N}]+", "u");
    const std::string wanted = nonDigits.replace(value, "");
    if (wanted.size() < 7) {
        return false;
    }
    // The whole run has to match, so a longer number that merely contains the wanted one doesn't
    // count. A leading 1 may be present on either side and missing on the other.
    auto matches = [&wanted](const std::string& run) {
        return run == wanted || run == "1" + wanted || "1" + run == wanted;
    };
    const auto& rule = saidWordRules();
    // Consecutive pieces that read as digits make one run; any other piece ends it.
    auto anyRun = [&matches](const Words& pieces, const std::function<std::optional<std::string>(const std::string&)>& digits) {
        std::string run;
        for (const auto& piece : pieces) {
            if (auto digit = piece.empty() ? std::nullopt : digits(piece)) {
                run += *digit;
                continue;
            }
            if (matches(run)) {
                return true;
            }
            run.clear();
        }
        // A run that reaches the end of the text has no other piece after it to close it, so it is
        // tested here.
        return matches(run);
    };
    for (const auto& text : texts) {
        const std::string lowered = text::lowercased(text);
        // The text is read two ways: piece by piece through digitOf(), then after spokenNumbers()
        // has rewritten it, taking whole pieces of digits. Either reading is enough.
        if (anyRun(letterOrNumberBreaks.split(lowered),
                   [](const std::string& piece) { return DraftWords::digitOf(piece); }) ||
            anyRun(letterOrNumberBreaks.split(DraftWords::spokenNumbers(lowered)), [&rule](const std::string& piece) {
                return rule.allDigits.test(piece) ? std::optional<std::string>(piece) : std::nullopt;
            })) {
            return true;
        }
    }
    return false;
}

// Whether the cued field `field` goes on from `index` in the direction `step`.
bool fieldGoesOn(const Words& words, const std::vector<std::optional<Field>>& fields, long index, long step, Field field)
{
    const auto& rule = saidWordRules();
    for (long at = index; at >= 0 && at < static_cast<long>(words.size()); at += step) {
        const std::string& word = words[static_cast<std::size_t>(at)];
        const auto& wordField = fields[static_cast<std::size_t>(at)];
        if (!wordField || *wordField != field || word == "|" || inSet(nameEdges(), word) || fieldCue(word)) {
            return false;
        }
        // A filler or phrase end that carries the label decides nothing by itself. In "customer
        // bob and alice" the "and" is looked past, and "alice" shows that the name goes on after
        // "bob".
        if (inSet(fillerWords(), word) || inSet(rule.phraseEnds, word)) {
            continue;
        }
        return true;
    }
    return false;
}

}  // namespace

// Looks for the value's words in a row in any of the texts. Where a cue labels them, the label has
// to fit and the value has to be the whole cued name; words without a label count wherever they
// stand. No texts, or a value without words, back up nothing.
bool saidIdentity(const std::vector<std::string>& texts, std::string_view value, Identity identity)
{
    if (texts.empty()) {
        return false;
    }
    if (identity == Identity::phone) {
        return phoneSaid(texts, value);
    }
    Words target;
    // Pauses are dropped from the value but stay in the said words, so "Smith, Bob" can match
    // "smith bob", while "bob smith" can't match across the comma of "bob, smith". The loop may
    // run over the temporary because words is a data member, which keeps the whole result alive.
    for (auto& word : identityWords(value).words) {
        if (word != "|") {
            target.push_back(std::move(word));
        }
    }
    if (target.empty()) {
        return false;
    }
    const Field wanted = identity == Identity::name ? Field::name : Field::project;
    for (const auto& text : texts) {
        const auto said = identityWords(text);
        const auto fields = fieldsOf(said.words, said.owners);
        const long length = static_cast<long>(target.size());
        for (long start = 0; start + length <= static_cast<long>(said.words.size()); ++start) {
            bool fits = true;
            std::optional<Field> first;
            for (long offset = 0; offset < length && fits; ++offset) {
                const std::string& word = said.words[static_cast<std::size_t>(start + offset)];
                const std::string& wantedWord = target[static_cast<std::size_t>(offset)];
                // The said word may carry an extra "s" or "es", so a plural or a possessive
                // without its apostrophe still matches. It doesn't work the other way round.
                fits = word == wantedWord || word == wantedWord + "s" || word == wantedWord + "es";
                const auto& field = fields[static_cast<std::size_t>(start + offset)];
                if (fits && field) {
                    // A label for the other field rules this position out; Field::either fits
                    // both. The first label met is kept, to test below where the cued run ends.
                    fits = *field == wanted || *field == Field::either;
                    if (fits && !first) {
                        first = field;
                    }
                }
            }
            if (!fits) {
                continue;
            }
            // Stops part of a cued name from passing as the whole. With "customer bob smith" said,
            // "bob" fails because "smith" goes on with the same label, and "bob smith" passes.
            if (!first || (!fieldGoesOn(said.words, fields, start - 1, -1, *first) &&
                           !fieldGoesOn(said.words, fields, start + length, 1, *first))) {
                return true;
            }
        }
    }
    return false;
}

// Gives every single word plus the joins of a letters word with the one or two number words after
// it, as SKUs are often spoken in pieces: "w 30 36" gives w, 30, 36, w30 and w3036.
std::set<std::string> skuForms(std::string_view text)
{
    const auto& rule = saidWordRules();
    Words words;
    for (auto& piece : askedRules().nonAlphanumerics.split(text::lowercased(text))) {
        if (!piece.empty()) {
            words.push_back(std::move(piece));
        }
    }
    std::set<std::string> forms(words.begin(), words.end());
    for (std::size_t index = 0; index + 1 < words.size(); ++index) {
        if (rule.letters.test(words[index]) && rule.allDigits.test(words[index + 1])) {
            forms.insert(words[index] + words[index + 1]);
            if (index + 2 < words.size() && rule.allDigits.test(words[index + 2])) {
                forms.insert(words[index] + words[index + 1] + words[index + 2]);
            }
        }
    }
    return forms;
}

// Keeps the look-ups that some clause, not a negated one, both asks for and names. Refused ones
// are added to problems, which the caller owns; what is there already stays. Without readings
// there is nothing to check against and all commands are kept.
std::vector<std::string> lookupsAsked(const std::vector<std::string>& commands,
                                      const std::optional<std::vector<std::string>>& readings,
                                      const std::vector<std::string>& drafted, std::vector<std::string>& problems)
{
    enum class Of { name, item, nothing };
    struct LookupForm {
        JSPattern command;
        JSPattern plain;
        JSPattern asked;
        Of of;
    };
    // The first form whose command fits is used, so the order matters: the bare "find " has to
    // come last, or it would take "find quotes for bob" and treat the rest as an item.
    static const std::vector<LookupForm> forms = [] {
        std::vector<LookupForm> list;
        auto add = [&list](const char* command, const char* asked, Of of) {
            // The same prefix is compiled twice: the first is tested on the lowercased command,
            // the second ignores case and cuts the prefix from the original, so the operand keeps
            // its capitals.
            list.push_back(LookupForm{JSPattern(command), JSPattern(command, "i"), JSPattern(asked), of});
        };
        add("^find invoices? for ", "\\binvoices?\\b", Of::name);
        add("^find sales orders? for ", "\\bsales orders?\\b|\\borders?\\b", Of::name);
        add("^find quotes? for ", "\\bquotes\\b|\\bestimates\\b|\\b(?:find|look up|show|list|pull up)\\b.{0,20}\\bquote",
            Of::name);
        add("^find customer ",
            "\\b(?:find|look ?up|search|look for|pull up|who is)\\b.{0,30}\\bcustomer|\\bcustomer\\b.{0,30}\\b(?:info|"
            "details|record|phone|email)\\b",
            Of::name);
        add("^go to settings$", "\\bsettings?\\b", Of::nothing);
        add("^find ",
            "\\b(?:find|look ?up|search|check|stock|available|availability|how many|price of|what'?s the price|cost of)"
            "\\b",
            Of::item);
        return list;
    }();
    static const JSPattern referent("\\b(?:those|these|them|that one|they|it)\\b");
    std::vector<std::string> kept;
    for (const auto& command : commands) {
        if (!readings) {
            kept.push_back(command);
            continue;
        }
        const std::string lowered = text::lowercased(command);
        const LookupForm* form = nullptr;
        for (const auto& candidate : forms) {
            if (candidate.command.test(lowered)) {
                form = &candidate;
                break;
            }
        }
        // A command of no known form is dropped without a problem, unlike a known one that wasn't
        // asked for.
        if (form == nullptr) {
            continue;
        }
        const std::string operand = text::trimmed(form->plain.replace(command, ""));
        bool passes = false;
        for (const auto& reading : *readings) {
            for (const auto& clause : clausesOf(reading, negation())) {
                // The request and its operand have to fall in the same clause; asking in one and
                // naming in another isn't enough. Once a clause passes, the remaining ones are
                // skipped.
                if (passes || clause.negated || !form->asked.test(clause.text)) {
                    continue;
                }
                if (form->of == Of::nothing || saidIdentity({clause.text}, operand, Identity::name)) {
                    passes = true;
                } else if (form->of == Of::item) {
                    // An item may be said as a SKU in pieces, or by a word such as "those" or
                    // "it". The pointing word counts just for SKUs in drafted, so it can't bring
                    // in a look-up of something else.
                    const std::string spoken = spokenSKU(operand);
                    passes = skuForms(clause.text).count(spoken) > 0 ||
                             (referent.test(text::lowercased(clause.text)) &&
                              std::any_of(drafted.begin(), drafted.end(),
                                          [&spoken](const std::string& sku) { return spokenSKU(sku) == spoken; }));
                }
            }
        }
        if (passes) {
            kept.push_back(command);
        } else {
            problems.push_back("Left out “" + command + "”: it wasn't asked for.");
        }
    }
    return kept;
}

// Tells whether a cue gives the field any real word, whatever it is. Field::either doesn't count,
// so "quote for bob" fills neither the name nor the project.
bool fillsField(std::string_view text, Field wanted)
{
    const auto words = identityWords(text);
    const auto fields = fieldsOf(words.words, words.owners);
    for (std::size_t index = 0; index < words.words.size(); ++index) {
        const std::string& word = words.words[index];
        if (fields[index] == wanted && word != "|" && fillerWords().count(word) == 0 && nameEdges().count(word) == 0) {
            return true;
        }
    }
    return false;
}

// The result holds pointers to the items, so the vector has to outlive it and must not be changed
// meanwhile. When a SKU occurs twice, emplace leaves the first item in place.
NamingCatalog namingCatalog(const std::vector<InventoryItem>& items)
{
    NamingCatalog catalog;
    catalog.forms.reserve(items.size());
    catalog.first.reserve(items.size());
    for (const auto& item : items) {
        catalog.forms.insert(spokenSKU(item.sku));
        catalog.first.emplace(std::string_view(item.sku), &item);
    }
    return catalog;
}

// Makes the catalog for this one call; for repeated calls over the same items, the overload below
// saves building it again.
std::vector<std::string> namedIn(const std::vector<std::string>& words, const std::vector<std::string>& skus,
                                 const std::vector<InventoryItem>& items)
{
    return namedIn(words, skus, namingCatalog(items));
}

// Tries SKUs first, then the words of item names. The words are expected in lowercase, as they are
// compared with lowercased names. The result keeps the order of skus, and is empty when the words
// don't settle which is meant.
std::vector<std::string> namedIn(const std::vector<std::string>& words, const std::vector<std::string>& skus,
                                 const NamingCatalog& catalog)
{
    const auto& rule = saidWordRules();
    static const JSPattern hyphens("-", "g");
    static const JSPattern nameBreaks("[^\\p{L}\\p{N}]+", "u");
    static const JSPattern all("^(?:each|both|all|every|apiece)$");
    const auto& catalogForms = catalog.forms;
    std::set<std::string> candidates;
    // A final "s" is taken as a plural unless the catalog has the form as it stands: "b30s"
    // becomes "b30" when no item is called "b30s".
    auto addCandidate = [&catalogForms, &candidates](std::string form) {
        if (catalogForms.count(form) == 0 && !form.empty() && form.back() == 's') {
            form.pop_back();
        }
        candidates.insert(std::move(form));
    };
    for (const auto& word : words) {
        std::string joined = hyphens.replace(word, "");
        if (rule.skuWord.test(joined)) {
            addCandidate(joined);
        }
    }
    for (std::size_t index = 0; index + 1 < words.size(); ++index) {
        if (!rule.letters.test(words[index]) || !rule.allDigits.test(words[index + 1])) {
            continue;
        }
        const std::string two = words[index] + words[index + 1];
        const std::string third =
            index + 2 < words.size() && rule.allDigits.test(words[index + 2]) ? words[index + 2] : std::string();
        // Joined pieces count only if the catalog has them, since any word before a number could
        // look like a SKU. "w 30 36" tries w30 and w3036, and both count if both exist. Without a
        // third piece the two forms are equal, and the set drops the repeat.
        for (const std::string& form : {two, two + third}) {
            if (catalogForms.count(form) > 0) {
                addCandidate(form);
            }
        }
    }
    std::vector<std::string> named;
    // Once something SKU-like was said it decides alone, even if none of the SKUs match; going on
    // would let a name, or the single-SKU rule below, answer for a different item.
    if (!candidates.empty()) {
        for (const auto& sku : skus) {
            if (candidates.count(spokenSKU(sku)) > 0) {
                named.push_back(sku);
            }
        }
        return named;
    }
    const std::unordered_set<std::string> said(words.begin(), words.end());
    std::vector<std::pair<std::string, int>> scores;
    int best = 0;
    for (const auto& sku : skus) {
        int score = 0;
        auto item = catalog.first.find(std::string_view(sku));
        if (item != catalog.first.end()) {
            // Pieces of one character are left out, as they would match by chance. A SKU missing
            // from the catalog keeps a score of 0.
            for (const auto& piece : nameBreaks.split(text::lowercased(item->second->name))) {
                if (text::scalars(piece).size() >= 2 && said.count(piece) > 0) {
                    ++score;
                }
            }
        }
        best = std::max(best, score);
        scores.emplace_back(sku, score);
    }
    // No name word was said, so a single SKU is the one that can be meant, and among several
    // nothing is chosen.
    if (best == 0) {
        return skus.size() == 1 ? skus : std::vector<std::string>();
    }
    for (const auto& entry : scores) {
        if (entry.second == best) {
            named.push_back(entry.first);
        }
    }
    // A tie is accepted only with a word such as "both" or "all". If two items score 1 for "base",
    // "base" alone names neither, and "both base" names the two.
    const bool each = std::any_of(words.begin(), words.end(), [](const std::string& word) { return all.test(word); });
    return named.size() == 1 || each ? named : std::vector<std::string>();
}

}  // namespace tarnel::drafting
