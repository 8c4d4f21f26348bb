#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// A next step the staff asked for in their own words, offered after a draft is applied.
enum class DraftFollowUp { picture, createInZoho, planwright, copyText };

inline constexpr std::array<DraftFollowUp, 4> allDraftFollowUps{DraftFollowUp::picture, DraftFollowUp::createInZoho,
                                                                DraftFollowUp::planwright, DraftFollowUp::copyText};

namespace draftFollowUp {

std::string_view rawValue(DraftFollowUp followUp);
std::optional<DraftFollowUp> fromRaw(std::string_view raw);
// The button title: "Make picture", "Create in Zoho", "Open in Planwright", "Copy text".
std::string_view title(DraftFollowUp followUp);
// The follow-up one word of a proposal's `then` list selects; exact and case-sensitive.
std::optional<DraftFollowUp> of(std::string_view word);

}  // namespace draftFollowUp
}  // namespace tarnel
