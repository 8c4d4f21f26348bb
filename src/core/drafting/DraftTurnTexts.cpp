/*
 * Words the conversation around a draft: what a turn answers, what it records, the rows shown
 * while lines stream in, and the privacy note. outcome() and gist() both build on changeCounts(),
 * so the reply and the record give the same numbers. gist() takes the subtotal as ready text, in
 * the form subtotalText() makes. Everything is computed from the arguments, with no state kept
 * between calls.
 */
#include "core/drafting/DraftTurnTexts.h"

#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/drafting/ProposalReview.h"

#include <algorithm>

namespace tarnel::drafting {

std::string changeCounts(const Proposal& proposal)
{
    int included = 0;
    int added = 0;
    int removals = 0;
    int removed = 0;  // lines: a SKU's removal takes its other lines too
    for (const LineChange& change : proposal.changes) {
        if (!change.included) continue;
        ++included;
        if (change.before.isZero()) ++added;
        if (change.after.isZero()) {
            ++removals;
            removed += 1 + static_cast<int>(change.otherLineIDs.size());
        }
    }
    // Subtracts removals, not removed, because included counts changes while removed counts lines.
    // With three included changes, one new, one edited and one removal that takes two other lines,
    // this gives 3 - 1 - 1 = 1 and the text "1 new line, 1 changed, 3 removed".
    const int changed = included - added - removals;
    std::vector<std::string> parts;
    if (added > 0) parts.push_back(std::to_string(added) + " new line" + (added == 1 ? "" : "s"));
    if (changed > 0) parts.push_back(std::to_string(changed) + " changed");
    if (removed > 0) parts.push_back(std::to_string(removed) + " removed");
    return text::joined(parts, ", ");
}

// Without included changes the counts are empty, and "quote details" takes their place. Questions
// are recorded in full, unlike in gist(), which only counts them when there are several.
std::string outcome(const Proposal& proposal)
{
    const std::string counts = changeCounts(proposal);
    std::string made = "Drafted " + (counts.empty() ? std::string("quote details") : counts);
    if (!proposal.questions.empty()) {
        std::vector<std::string> asked;
        for (const DraftQuestion& question : proposal.questions) asked.push_back(question.question);
        made += "; asked " + text::joined(asked, " ");
    }
    return made + ".";
}

// Starts with a comma so that it can follow the counts inside gist()'s sentence; an empty result
// lets that sentence close right after them. A quote without a currency code is shown in USD.
std::string subtotalText(const DraftContext& context, const Proposal& proposal)
{
    const std::optional<Decimal> after = proposalSubtotals(context, proposal).second;
    if (!after) return {};
    const std::string& code = context.quote->currencyCode();
    return ", cabinets " + Format::price(after, code.empty() ? "USD" : code, 2);
}

std::string gist(const Proposal& proposal, bool refined, const std::string& subtotal)
{
    // Also true when there are no changes at all.
    const bool noneIncluded = std::none_of(proposal.changes.begin(), proposal.changes.end(),
                                           [](const LineChange& change) { return change.included; });
    std::string head;
    // The proposal's own message stands in only when no change is included; otherwise the counts
    // and the subtotal speak and the message is left out. In the message case the subtotal isn't
    // shown either.
    if (proposal.message && noneIncluded) {
        head = *proposal.message;
    } else {
        const std::string counts = changeCounts(proposal);
        head = std::string(refined ? "Updated the draft" : "Here's a draft") + ": " +
               (counts.empty() ? std::string("quote details") : counts) + subtotal + ".";
    }
    std::string questions;
    // A single question is repeated word for word; with more, the reply gives just their number
    // and points below.
    if (proposal.questions.size() == 1)
        questions = " " + proposal.questions.front().question;
    else if (proposal.questions.size() > 1)
        questions = " " + std::to_string(proposal.questions.size()) + " questions below.";
    return head + questions + " Apply it, or say what to change.";
}

std::vector<DraftStreamedLine> streamedRows(const std::vector<StreamedDraftLine>& lines,
                                            const std::vector<InventoryItem>& catalog)
{
    std::vector<DraftStreamedLine> rows;
    rows.reserve(lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const StreamedDraftLine& line = lines[index];
        DraftStreamedLine row;
        // The position serves as the id, so a row keeps its id as long as new lines are added at
        // the end.
        row.id = static_cast<int>(index);
        row.sku = line.sku;
        // The SKU must match exactly, case included. A line whose SKU isn't in the catalog still
        // gets a row, with its name unset.
        const auto item = std::find_if(catalog.begin(), catalog.end(),
                                       [&line](const InventoryItem& each) { return each.sku == line.sku; });
        if (item != catalog.end()) row.name = item->name;
        const bool sets = line.action == StreamedDraftLine::Action::set;
        // Zero means removal only for a set action. Set 0 reads "remove", set 4 reads "make it 4",
        // and any other action with 4 reads "4".
        row.removes = sets && line.quantity == 0;
        row.count = !sets         ? std::to_string(line.quantity)
                    : row.removes ? std::string("remove")
                                  : "make it " + std::to_string(line.quantity);
        row.assumed = line.assumed();
        row.area = line.area;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<std::string> sentNote(const std::optional<std::string>& name, bool isDemo)
{
    // The name is compared as well as the flag, so a drafter called by the demo's name gets no
    // note even when isDemo is false.
    if (!name || isDemo || *name == demoName) return std::nullopt;
    return *name +
           " receives what you type or dictate, the catalog's SKUs and names, and the quote's SKUs, quantities, and "
           "charges, as on the phone. Prices, stock, and Zoho records stay on this computer. Names and phone numbers "
           "you include are sent with your words.";
}

}  // namespace tarnel::drafting
