/*
 * Works out what is said and kept once a draft has been applied in full or in part. The reply
 * functions word the counts in DraftLinesApplied, keptRest and pricingRest cut a proposal down to
 * what is still to be used, and followUpsOf and customerOffer turn its follow-up words and
 * customer name into typed offers. The functions share no state and leave their inputs unchanged.
 */
#include "core/drafting/DraftApplyOutcome.h"

#include "core/catalog/SearchIndex.h"
#include "core/common/Text.h"
#include "core/customers/CustomerSearchIndex.h"

#include <algorithm>

namespace tarnel::drafting {

std::string catalogChangedMessage(const std::vector<std::string>& skus)
{
    return "The catalog changed for " + text::joined(skus, ", ") +
           " since this draft, so it wasn't applied. Describe what you want again to draft from the catalog as it is "
           "now.";
}

std::string partReply(const DraftLinesApplied& lines)
{
    // With 2 added, 1 updated, 0 removed and a total of 5, this reads "3 of 5 line changes were
    // applied".
    std::string count = std::to_string(lines.added + lines.updated + lines.removed) + " of " +
                        std::to_string(lines.total) + " line changes were applied";
    const std::vector<std::string> summary = lines.summary();
    if (!summary.empty()) count += " (" + text::joined(summary, ", ") + ")";
    std::vector<std::string> parts;
    // A stop takes precedence over missed lines: when both happened, only the wait for Zoho is
    // told.
    if (lines.stopped) {
        parts.push_back("Zoho is still working on the quote, so " + count +
                        " and the rest of the draft is waiting. Apply it again in a moment to finish.");
    } else {
        const std::string missed =
            lines.missed == 1 ? "one line change" : std::to_string(lines.missed) + " line changes";
        parts.push_back("Zoho Books didn't take " + missed + ", so " + count +
                        " and the rest of the draft is waiting. Apply it again to try the rest.");
    }
    const std::vector<std::string> gone = lines.goneSentence();
    parts.insert(parts.end(), gone.begin(), gone.end());
    return text::joined(parts, " ");
}

std::string appliedText(const DraftLinesApplied& lines)
{
    std::string applied = "Applied the draft";
    const std::vector<std::string> summary = lines.summary();
    if (!summary.empty()) applied += ": " + text::joined(summary, ", ");
    applied += ".";
    if (lines.stopped) applied += stillPricingSuffix;
    return applied;
}

// Starts from a fresh Proposal and copies chosen members, so the others fall back to their
// defaults. A new member that must survive a partial apply has to be copied here.
Proposal keptRest(const Proposal& rest)
{
    Proposal kept;
    kept.startOver = rest.startOver;
    kept.changes = rest.changes;
    kept.details = rest.details;
    kept.zohoCustomer = rest.zohoCustomer;
    kept.assembly = rest.assembly;
    kept.pricing = rest.pricing;
    kept.then = rest.then;
    kept.resumes = true;
    kept.unknown = rest.unknown;
    return kept;
}

// Works the other way round from keptRest: what isn't cleared here stays, including the customer,
// assembly and follow-ups.
Proposal pricingRest(Proposal proposal)
{
    proposal.startOver = false;
    proposal.changes.clear();
    proposal.details = ToolArgs();
    return proposal;
}

std::vector<DraftFollowUp> followUpsOf(const std::vector<std::string>& then)
{
    std::vector<DraftFollowUp> followUps;
    for (const std::string& word : then) {
        const std::optional<DraftFollowUp> followUp = draftFollowUp::of(word);
        // Compares follow-ups rather than words, so two words with the same meaning give one
        // entry. Unrecognized words are skipped.
        if (followUp && std::find(followUps.begin(), followUps.end(), *followUp) == followUps.end())
            followUps.push_back(*followUp);
    }
    return followUps;
}

std::optional<DraftCustomerOffer> customerOffer(const Proposal& proposal, const CustomerOfferSearch& search)
{
    std::string name;
    const bool named = proposal.zohoCustomer.has_value();
    // A Zoho customer named in the proposal is used even when the quote already has one; the plain
    // customer name detail counts only when it has none.
    if (named) {
        name = *proposal.zohoCustomer;
    } else if (!search.quoteHasCustomer) {
        if (const auto detail = proposal.details["customerName"]) name = text::trimmed(detail->string().value_or(""));
    }
    if (name.empty()) return std::nullopt;
    static const std::vector<Customer> none;
    const std::vector<Customer>& directory = search.directory ? *search.directory : none;

    // A name that normalizes to nothing would equal every empty company.
    const std::string key = SearchIndex::normalize(name);
    const Customer* exact = nullptr;
    int matches = 0;
    if (!key.empty()) {
        for (const Customer& customer : directory) {
            // Inactive customers are passed over here whatever `includeInactive` says; that flag
            // reaches only the wider search below.
            if (!customer.isActive()) continue;
            if (SearchIndex::normalize(customer.name) != key && SearchIndex::normalize(customer.company) != key)
                continue;
            exact = &customer;
            ++matches;
        }
    }
    // `exact` holds the last match, so it is used only when it was the sole one. Two active
    // customers sharing a company give 2 and no exact offer.
    if (matches == 1) return DraftCustomerOffer{exact->name, exact->id};
    // A name taken from the details is offered only on a sole exact match. An explicitly named
    // customer goes on to the search and, failing a single result, is offered by name without an
    // id.
    if (!named) return std::nullopt;
    const std::vector<Customer> found =
        CustomerSearchIndex(directory).search(name, search.includeInactive, offerResults);
    if (found.size() == 1) return DraftCustomerOffer{found.front().name, found.front().id};
    return DraftCustomerOffer{name, std::nullopt};
}

}  // namespace tarnel::drafting
