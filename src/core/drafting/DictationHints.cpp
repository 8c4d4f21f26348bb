/*
 * Gathers the words for the recognizer in order of priority, since the final cut at 100 keeps the
 * earliest. Fixed trade words go in first, then quote SKUs, draft SKUs, catalog codes and customer
 * names. SKUs pass through hintForm, and HintList drops empty and repeated words.
 */
#include "core/drafting/DictationHints.h"

#include "core/common/Text.h"
#include "core/drafting/JSPattern.h"

#include <algorithm>
#include <unordered_set>

namespace tarnel::drafting {

namespace {

// Catalog codes stop once the list holds 75 words, so they can't use up the last 25 places, which
// customer names may fill.
constexpr std::size_t catalogHintLimit = 75;
constexpr std::size_t hintLimit = 100;

// "B30_WS" → "B30", "SB36-L_WSx" → "SB36 L".
std::string hintForm(const std::string& sku)
{
    // Only the last underscore ending of letters goes: "B30_WS_L" becomes "B30_WS", then "B30 WS".
    static const JSPattern productLineEnding("_[A-Za-z]+$");
    static const JSPattern separators("[_-]+", "g");
    return text::trimmed(separators.replace(productLineEnding.replace(sku, ""), " "));
}

class HintList {
public:
    void add(const std::string& word)
    {
        if (!word.empty() && seen_.insert(word).second) {
            words_.push_back(word);
        }
    }
    std::size_t size() const { return words_.size(); }
    std::vector<std::string> first(std::size_t count) const
    {
        return std::vector<std::string>(words_.begin(), words_.begin() + static_cast<long>(std::min(count, size())));
    }

private:
    std::vector<std::string> words_;
    std::unordered_set<std::string> seen_;
};

}  // namespace

std::vector<std::string> dictationHints(const std::vector<std::string>& quoteSKUs,
                                        const std::vector<std::string>& draftSKUs,
                                        const std::vector<std::string>& catalogSKUs,
                                        const std::vector<std::string>& customerNames)
{
    // Matched against the hint form: "SB36" and "W3030" pass, while "SB36 L" fails on its space.
    static const JSPattern commonSKU("^(?:S?B|DB|W)\\d{2,4}$");
    HintList hints;
    for (const char* word :
         {"Zoho", "Books", "Planwright", "WSx", "assembled", "unassembled", "delivery", "assembly fee", "lazy susan",
          "sink base", "drawer base", "blind corner", "wall cabinet", "uppers", "filler", "toe kick", "crown molding",
          "pantry", "vanity", "SB", "DB", "LS", "BBC", "WDC", "WMC", "PB", "TK8"}) {
        hints.add(word);
    }
    // Quote and draft SKUs are added without a limit check; if they bring the list to 75, no
    // catalog code gets in.
    for (const auto& sku : quoteSKUs) {
        hints.add(hintForm(sku));
    }
    for (const auto& sku : draftSKUs) {
        hints.add(hintForm(sku));
    }
    for (const auto& sku : catalogSKUs) {
        std::string hint = hintForm(sku);
        if (!commonSKU.test(hint)) {
            continue;
        }
        if (hints.size() >= catalogHintLimit) {
            break;
        }
        hints.add(hint);
    }
    for (const auto& name : customerNames) {
        if (hints.size() >= hintLimit) {
            break;
        }
        hints.add(name);
    }
    return hints.first(hintLimit);
}

}  // namespace tarnel::drafting
