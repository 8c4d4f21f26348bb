/*
 * Turns a spoken count into the quantities it can mean, and decides whether said words ask to take
 * a SKU's line off. A RemovalReader first counts how many catalog names hold each word, then tests
 * clause by clause: a clause needs a change word, no negation, and the SKU's spoken form or a word
 * telling enough of its item. Item names and clauses are folded by the same function, so their
 * words compare directly. The reader refers to the catalog without copying it, so the catalog must
 * outlive it.
 */
#include "core/drafting/CountsAndRemovals.h"

#include "core/common/Text.h"
#include "core/drafting/AskedPhrases.h"
#include "core/drafting/IdentityReading.h"
#include "core/drafting/JSNumber.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace tarnel::drafting {

namespace {

// Lowercased words of two characters or more, not starting with a digit, folded to the catalog's
// cabinet words ("uppers" → "wall") or without a plural "s".
// The lowercased pieces between runs of characters other than ASCII letters and digits; item names
// are mostly ASCII, and a removal reads every one of them.
std::vector<std::string> removalPieces(std::string_view text)
{
    // One byte outside ASCII sends the whole text to the pattern, since the byte loop below would
    // cut a multi-byte letter apart.
    const bool ascii = std::all_of(text.begin(), text.end(), [](char character) {
        return static_cast<unsigned char>(character) < 0x80;
    });
    if (!ascii) {
        return askedRules().nonAlphanumerics.split(text::lowercased(text));
    }
    // A new piece opens only after a filled one, so a run of separators makes one break. A
    // trailing separator leaves an empty last piece: "end-panel " gives "end", "panel" and "",
    // which foldedWords skips.
    std::vector<std::string> pieces(1);
    for (char character : text) {
        if (character >= 'A' && character <= 'Z') {
            character = static_cast<char>(character - 'A' + 'a');
        }
        if ((character >= 'a' && character <= 'z') || (character >= '0' && character <= '9')) {
            pieces.back() += character;
        } else if (!pieces.back().empty()) {
            pieces.emplace_back();
        }
    }
    return pieces;
}

// A word cabinetWord doesn't know loses one final "s", so "panels" and "panel" meet. The cut is
// crude ("glass" becomes "glas") but does no harm to the comparison, because names and clauses are
// cut alike.
std::vector<std::string> foldedWords(std::string_view text)
{
    std::vector<std::string> words;
    for (auto& piece : removalPieces(text)) {
        // An ASCII first character is judged directly; only others need the pattern.
        const auto first = static_cast<unsigned char>(piece.empty() ? '\0' : piece[0]);
        const bool leadingDigit = first < 0x80 ? (first >= '0' && first <= '9') : askedRules().leadingDigit.test(piece);
        if (piece.size() < 2 || leadingDigit) {
            continue;
        }
        if (auto cabinet = cabinetWord(piece)) {
            words.push_back(*cabinet);
        } else {
            if (piece.back() == 's') {
                piece.pop_back();
            }
            words.push_back(std::move(piece));
        }
    }
    return words;
}

}  // namespace

// For a line at 5 and a count of 2: total gives 2, more gives 7, less gives 3, and either gives
// both 2 and 7. Less 8 gives 0.
std::vector<Decimal> countMeans(const Count& count, const Decimal& before)
{
    const Decimal value = JSNumber::decimal(count.value);
    switch (count.kind) {
    case Count::Kind::total:
        return {value};
    case Count::Kind::more:
        return {before + value};
    case Count::Kind::less:
        return {value < before ? before - value : Decimal()};
    case Count::Kind::either:
        break;
    }
    return {value, before + value};
}

bool removalAsked(const std::vector<std::string>& texts, const std::string& sku,
                  const std::vector<InventoryItem>& catalog, bool counted)
{
    return RemovalReader(catalog).asked(texts, sku, counted);
}

// Makes the spoken keys itself and points keys_ at its own set, so asked reads both kinds of
// reader the same way.
RemovalReader::RemovalReader(const std::vector<InventoryItem>& catalog) : catalog_(catalog), keys_(&ownKeys_)
{
    ownKeys_.reserve(catalog.size());
    for (const auto& item : catalog) {
        ownKeys_.insert(spokenSKU(item.sku));
    }
    countNameWords();
}

RemovalReader::RemovalReader(const std::vector<InventoryItem>& catalog, const std::unordered_set<std::string>& keys)
    : catalog_(catalog), keys_(&keys)
{
    countNameWords();
}

void RemovalReader::countNameWords()
{
    holders_.reserve(catalog_.size());
    for (const auto& item : catalog_) {
        auto words = foldedWords(item.name);
        // Duplicates go first, so a name that holds a word twice counts as one holder.
        std::sort(words.begin(), words.end());
        words.erase(std::unique(words.begin(), words.end()), words.end());
        for (auto& word : words) {
            ++holders_[std::move(word)];
        }
    }
}

bool RemovalReader::asked(const std::vector<std::string>& texts, const std::string& sku, bool counted) const
{
    const auto& rule = askedRules();
    const auto& catalog = catalog_;
    const auto& catalogKeys = *keys_;
    std::unordered_set<std::string> telling;
    // A SKU that isn't in the catalog leaves `telling` empty; then only its spoken form can name
    // it.
    auto item = std::find_if(catalog.begin(), catalog.end(), [&sku](const InventoryItem& entry) { return entry.sku == sku; });
    if (item != catalog.end()) {
        for (const auto& word : foldedWords(item->name)) {
            auto held = holders_.find(word);
            const std::size_t holding = held == holders_.end() ? 0 : held->second;
            // A word is telling when fewer than 80% of the items hold it. In a catalog of 10, a
            // word in 7 names counts and one in 8 doesn't, so a word common to nearly all items
            // can't pick out a line.
            if (0.8 * static_cast<double>(catalog.size()) > static_cast<double>(holding)) {
                telling.insert(word);
            }
        }
    }
    const std::string key = spokenSKU(sku);
    auto formsOf = [&catalogKeys](const std::string& clause) {
        std::set<std::string> forms;
        for (auto form : skuForms(clause)) {
            // A final "s" is taken as a plural only when the form as it stands isn't a catalog
            // key, so a SKU that really ends in "s" keeps it.
            if (catalogKeys.count(form) == 0 && !form.empty() && form.back() == 's') {
                form.pop_back();
            }
            forms.insert(std::move(form));
        }
        return forms;
    };
    for (const auto& text : texts) {
        for (const auto& clause : rule.removalClauses.split(text::lowercased(text))) {
            // The change words are blanked before the negation test, so a negation that is part of
            // them doesn't rule the clause out, while one elsewhere does.
            if (!rule.change.test(clause) || negation().test(rule.change.replace(clause, " "))) {
                continue;
            }
            const auto forms = formsOf(clause);
            const auto words = foldedWords(clause);
            const bool names = forms.count(key) > 0 || std::any_of(words.begin(), words.end(), [&telling](const std::string& word) {
                                   return telling.count(word) > 0;
                               });
            if (!names) {
                continue;
            }
            if (counted && !rule.taking.test(clause)) {
                // The replacement has to be a different SKU of the catalog; a form that only looks
                // like a SKU doesn't count.
                const bool swapped = std::any_of(forms.begin(), forms.end(), [&](const std::string& form) {
                    return form != key && catalogKeys.count(form) > 0;
                });
                if (!swapped) {
                    continue;
                }
            }
            return true;
        }
    }
    return false;
}

}  // namespace tarnel::drafting
