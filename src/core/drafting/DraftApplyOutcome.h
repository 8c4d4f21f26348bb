#pragma once

#include "core/customers/Customer.h"
#include "core/drafting/DraftCustomerOffer.h"
#include "core/drafting/DraftFollowUp.h"
#include "core/drafting/DraftLinesApplied.h"
#include "core/drafting/Proposal.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What applying and undoing a draft say, and what of a draft they keep for later.
namespace tarnel::drafting {

inline constexpr std::string_view applyingStatus = "Applying the draft\u2026";
inline constexpr std::string_view undoingStatus = "Undoing the draft\u2026";
inline constexpr std::string_view staleQuoteMessage =
    "The quote changed since this draft, so it wasn't applied. Describe what you want again to draft from the quote "
    "as it is now.";
inline constexpr std::string_view busyApplyMessage =
    "The quote can't change while Zoho is working on it. Apply the draft again in a moment.";
inline constexpr std::string_view pricingWaitsMessage =
    "Zoho is still working on the quote, so the draft's discount, tax, and fees are waiting. Apply it again in a "
    "moment to finish them.";
inline constexpr std::string_view stillPricingSuffix =
    " Books is still pricing the changed lines, so the total will change once it's done.";
inline constexpr std::string_view undoStaleMessage =
    "The quote changed after the draft was applied, so it can't be undone.";
inline constexpr std::string_view busyUndoMessage =
    "The quote can't change while Zoho is working on it. Undo again in a moment.";
inline constexpr std::string_view undoneMessage = "Undid the draft.";
inline constexpr std::string_view partlyUndoneMessage =
    "Zoho was busy with the quote, so only part of the draft was put back. Undo again in a moment to finish.";
// How a reset's notice names details that went in before it.
inline constexpr std::string_view detailsMade = "set the quote's details";

// The refusal of a draft whose reviewed catalog items changed since.
std::string catalogChangedMessage(const std::vector<std::string>& skus);
// The reply of an apply whose lines went in only in part, the rest of the draft waiting.
std::string partReply(const DraftLinesApplied& lines);
// "Applied the draft" with what went in, and the note while Books still prices the lines.
std::string appliedText(const DraftLinesApplied& lines);
// The pending proposal made of the rest of a draft: it resumes the apply under way.
Proposal keptRest(const Proposal& rest);
// The proposal with its lines and details taken out: what is left once only the pricing waits.
Proposal pricingRest(Proposal proposal);
// The follow-ups the `then` words select, each once, in the order first asked.
std::vector<DraftFollowUp> followUpsOf(const std::vector<std::string>& then);

// Where the customer offer of an applied draft looks.
struct CustomerOfferSearch {
    const std::vector<Customer>* directory = nullptr;
    bool quoteHasCustomer = false;
    bool includeInactive = false;
};
// The directory customer to offer after a draft: the one active customer whose name or company
// matches the draft's name exactly, else for a Zoho customer the draft named, the one result of
// searching the directory (at most `offerResults`) or the name to look up.
std::optional<DraftCustomerOffer> customerOffer(const Proposal& proposal, const CustomerOfferSearch& search);
inline constexpr std::size_t offerResults = 8;

}  // namespace tarnel::drafting
