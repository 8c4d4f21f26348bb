/*
 * Turns a command into a kind of look-up and the text to search for. Settings are checked first,
 * then the patterns in order, with a bare item look-up when nothing fits.
 */
#include "core/drafting/DraftLookUp.h"

#include "core/common/Text.h"

#include <array>

namespace tarnel::drafting {

DraftLookUp lookUpOf(std::string_view command)
{
    const std::string trimmed = text::trimmed(command);
    if (text::lowercased(trimmed) == "go to settings") return {DraftLookUp::Kind::settings, std::nullopt, std::nullopt};

    struct Rule {
        const char* pattern;
        DraftLookUp::Kind kind;
        std::optional<DocumentKind> documents;
    };
    // The first match wins, so the general "find" pattern must stay last. "find invoices for
    // Smith" gives invoices and "Smith"; with that pattern first it would become an item search
    // for "invoices for Smith".
    static const std::array<Rule, 5> rules{{
        {"^find invoices? for (.+)$", DraftLookUp::Kind::documents, DocumentKind::invoices},
        {"^find sales orders? for (.+)$", DraftLookUp::Kind::documents, DocumentKind::salesOrders},
        {"^find quotes? for (.+)$", DraftLookUp::Kind::documents, DocumentKind::quotes},
        {"^find customer (.+)$", DraftLookUp::Kind::customers, std::nullopt},
        {"^find (.+)$", DraftLookUp::Kind::items, std::nullopt},
    }};
    for (const Rule& rule : rules) {
        const std::optional<text::Regex> regex = text::Regex::compile(rule.pattern, true);
        if (!regex) continue;
        // Matches against the trimmed command, not a lowercased one, so the search text keeps its
        // capitals.
        if (const std::optional<text::Regex::Match> match = regex->first(trimmed))
            return {rule.kind, rule.documents, match->group(1)};
    }
    return {DraftLookUp::Kind::items, std::nullopt, std::nullopt};
}

}  // namespace tarnel::drafting
