/*
 * Maps follow-ups to and from their raw names, gives their button titles, and picks one from a
 * word of a proposal. Raw names convert both ways, while several words may lead to the same
 * follow-up.
 */
#include "core/drafting/DraftFollowUp.h"

#include <utility>

namespace tarnel::draftFollowUp {

std::string_view rawValue(DraftFollowUp followUp)
{
    switch (followUp) {
    case DraftFollowUp::picture:
        return "picture";
    case DraftFollowUp::createInZoho:
        return "createInZoho";
    case DraftFollowUp::planwright:
        return "planwright";
    case DraftFollowUp::copyText:
        return "copyText";
    }
    // Reached only by a value outside the enumerators; it gives an empty view.
    return {};
}

std::optional<DraftFollowUp> fromRaw(std::string_view raw)
{
    // Searching through `rawValue` keeps both directions in step, but a new enumerator is found
    // only once it is also listed in `allDraftFollowUps`.
    for (DraftFollowUp followUp : allDraftFollowUps) {
        if (rawValue(followUp) == raw) return followUp;
    }
    return std::nullopt;
}

std::string_view title(DraftFollowUp followUp)
{
    switch (followUp) {
    case DraftFollowUp::picture:
        return "Make picture";
    case DraftFollowUp::createInZoho:
        return "Create in Zoho";
    case DraftFollowUp::planwright:
        return "Open in Planwright";
    case DraftFollowUp::copyText:
        return "Copy text";
    }
    return {};
}

std::optional<DraftFollowUp> of(std::string_view word)
{
    // Three picture wordings share one follow-up, so the word that was said cannot be recovered
    // from the result.
    static constexpr std::pair<std::string_view, DraftFollowUp> words[] = {
        {"make picture", DraftFollowUp::picture},  {"share picture", DraftFollowUp::picture},
        {"save picture", DraftFollowUp::picture},  {"create in Zoho", DraftFollowUp::createInZoho},
        {"Planwright", DraftFollowUp::planwright}, {"save copy", DraftFollowUp::copyText},
    };
    for (const auto& [said, followUp] : words) {
        if (said == word) return followUp;
    }
    return std::nullopt;
}

}  // namespace tarnel::draftFollowUp
