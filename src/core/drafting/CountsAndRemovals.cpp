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
std::vector<std::string> foldedWords(std::string_view text)
{
    std::vector<std::string> words;
    for (auto& piece : askedRules().nonAlphanumerics.split(text::lowercased(text))) {
        if (piece.size() < 2 || askedRules().leadingDigit.test(piece)) {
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
    const auto& rule = askedRules();
    std::unordered_map<std::string, std::size_t> holders;  // items whose name holds each word
    std::unordered_set<std::string> catalogKeys;
    for (const auto& item : catalog) {
        auto words = foldedWords(item.name);
        for (const auto& word : std::unordered_set<std::string>(words.begin(), words.end())) {
            ++holders[word];
        }
        catalogKeys.insert(spokenSKU(item.sku));
    }
    std::unordered_set<std::string> telling;
    auto item = std::find_if(catalog.begin(), catalog.end(), [&sku](const InventoryItem& entry) { return entry.sku == sku; });
    if (item != catalog.end()) {
        for (const auto& word : foldedWords(item->name)) {
            if (0.8 * static_cast<double>(catalog.size()) > static_cast<double>(holders[word])) {
                telling.insert(word);
            }
        }
    }
    const std::string key = spokenSKU(sku);
    auto formsOf = [&catalogKeys](const std::string& clause) {
        std::set<std::string> forms;
        for (auto form : skuForms(clause)) {
            if (catalogKeys.count(form) == 0 && !form.empty() && form.back() == 's') {
                form.pop_back();
            }
            forms.insert(std::move(form));
        }
        return forms;
    };
    for (const auto& text : texts) {
        for (const auto& clause : rule.removalClauses.split(text::lowercased(text))) {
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
