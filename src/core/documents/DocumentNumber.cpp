/*
 * Recognises texts shaped like document numbers and finds the search modes they may belong to. The
 * shape check lives in prefix, which yields the letters in upper case. The same check serves
 * prefixes, which gathers the prefixes of many numbers into a set, and modes, which looks the
 * typed prefix up in each kind's set.
 */
#include "core/documents/DocumentNumber.h"

#include "core/common/Text.h"
#include "core/documents/SearchModeTexts.h"

#include <algorithm>

namespace tarnel::DocumentNumber {

namespace {

bool isASCIILetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

const DocumentPrefixes& defaultPrefixes()
{
    // Built on the first call and then shared, so the reference stays valid and modes can keep
    // pointers into it.
    static const DocumentPrefixes table{
        {DocumentKind::quotes, {"QT", "EST"}},       {DocumentKind::retainerInvoices, {"RET"}},
        {DocumentKind::salesOrders, {"SO"}},         {DocumentKind::invoices, {"INV"}},
        {DocumentKind::packages, {"PKG"}},           {DocumentKind::creditNotes, {"CN"}},
        {DocumentKind::salesReturns, {"RMA", "SR"}},
    };
    return table;
}

std::optional<std::string> prefix(std::string_view typed)
{
    const std::string trimmed = text::trimmed(typed);
    constexpr std::string_view enDash = "\u2013";
    std::size_t dash = std::string::npos;
    std::size_t dashLength = 1;
    // The first dash of either sort decides the split. In "INV-2024-7" the tail is "2024-7", which
    // the digit check below refuses.
    for (std::size_t at = 0; at < trimmed.size(); ++at) {
        if (trimmed[at] == '-') {
            dash = at;
            break;
        }
        // An en dash takes three bytes in UTF-8, so its length is kept to find where the digits
        // start. Near the end substr returns a shorter piece, which cannot match.
        if (std::string_view(trimmed).substr(at, enDash.size()) == enDash) {
            dash = at;
            dashLength = enDash.size();
            break;
        }
    }
    if (dash == std::string::npos) return std::nullopt;
    const std::string_view head = std::string_view(trimmed).substr(0, dash);
    const std::string_view tail = std::string_view(trimmed).substr(dash + dashLength);
    // The length is in bytes, which equals the number of letters for every head that passes, as
    // only ASCII letters do.
    if (head.empty() || head.size() > 6 || !std::all_of(head.begin(), head.end(), isASCIILetter)) return std::nullopt;
    if (!text::isASCIIDigits(tail)) return std::nullopt;
    std::string upper(head);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

std::set<std::string> prefixes(const std::vector<std::string>& numbers)
{
    std::set<std::string> found;
    for (const std::string& number : numbers) {
        if (auto each = prefix(number)) found.insert(std::move(*each));
    }
    return found;
}

std::vector<SearchMode> modes(std::string_view text, const DocumentPrefixes& learned, SearchMode excluding)
{
    std::vector<SearchMode> found;
    const std::optional<std::string> typed = prefix(text);
    if (!typed) return found;
    for (const SearchMode mode : allSearchModes) {
        if (mode == excluding) continue;
        const std::optional<DocumentKind> kind = documentKind(mode);
        if (!kind) continue;
        const auto own = learned.find(*kind);
        const std::set<std::string>* set = nullptr;
        // An empty learned set counts as nothing learned and falls back to the defaults. With
        // {"AB"} learned for invoices, "INV-12" no longer finds the invoice mode.
        if (own != learned.end() && !own->second.empty()) {
            set = &own->second;
        } else if (const auto usual = defaultPrefixes().find(*kind); usual != defaultPrefixes().end()) {
            set = &usual->second;
        }
        // The pointer is still null for a kind with neither learned nor default prefixes, such as
        // payments received before any are learned; its mode is then left out.
        if (set && set->contains(*typed)) found.push_back(mode);
    }
    return found;
}

}  // namespace tarnel::DocumentNumber
