#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/drafting/DraftContext.h"
#include "core/drafting/DraftLineReader.h"
#include "core/drafting/Proposal.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The describe-a-quote conversation's texts: what a turn replies, what it records as its outcome,
// and the sentences of the session's refusals.
namespace tarnel::drafting {

inline constexpr std::string_view setupMessage =
    "Describing a quote needs Brimmoral's AI: sign in to Brimmoral in Settings to use it. Settings shows whether "
    "it's available. Or try the demo.";
inline constexpr std::string_view stoppedMessage = "Stopped drafting.";
inline constexpr std::string_view stoppedRefiningMessage = "Stopped drafting. The draft didn't change.";
inline constexpr std::string_view quoteChangedLeadIn = "The quote changed, so this is a new draft. ";
inline constexpr std::string_view changedWhileDrafting =
    "The quote changed while drafting, so the draft was left alone. Draft again from the quote as it is now.";
inline constexpr std::string_view emptiedMessage = "That leaves nothing in the draft, so it was discarded.";
inline constexpr std::string_view nothingFound = "Nothing to change on the quote was found.";
inline constexpr std::string_view unchangedSuffix = " The draft didn't change.";
inline constexpr std::string_view discardedMessage = "Discarded the draft.";
inline constexpr std::string_view demoName = "The demo";
// The example in the describe sheet's empty box; the demo drafter must draft what it says.
inline constexpr std::string_view describeExample =
    "L-shaped kitchen about ten by twelve, sink under the window, lazy susan in the corner, uppers 36 tall, "
    "assembled, ten percent off, 150 delivery, for Dana Whitlock";

// One row of the lines being drafted, made from the streamed progress.
struct DraftStreamedLine {
    int id = 0;
    std::string sku;
    std::optional<std::string> name;
    std::string count;
    bool removes = false;
    bool assumed = false;
    std::string area;

    friend bool operator==(const DraftStreamedLine&, const DraftStreamedLine&) = default;
};

// "2 new lines, 1 changed, 1 removed" of the included changes; empty when none is included.
std::string changeCounts(const Proposal& proposal);
// The outcome a turn records: "Drafted " + the counts (or "quote details") + the questions asked.
std::string outcome(const Proposal& proposal);
// ", cabinets " + the after-subtotal in the quote's currency, or empty when it has none.
std::string subtotalText(const DraftContext& context, const Proposal& proposal);
// The reply of a turn that kept a proposal.
std::string gist(const Proposal& proposal, bool refined, const std::string& subtotal);
// The rows of the streamed lines, named from the catalog (first item with exactly that SKU).
std::vector<DraftStreamedLine> streamedRows(const std::vector<StreamedDraftLine>& lines,
                                            const std::vector<InventoryItem>& catalog);
// What the privacy note says the drafter named `name` receives; none for the demo.
std::optional<std::string> sentNote(const std::optional<std::string>& name, bool isDemo);

}  // namespace tarnel::drafting
