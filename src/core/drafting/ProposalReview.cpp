/*
 * Works out what a proposal would do to the quote's lines: the stock of the changed lines, the
 * untouched lines it would leave short, and the subtotals before and after. The stock functions
 * draft the resulting lines with draftedLines(), hand the whole list to the stock callback and
 * find a line again by position, so the callback must return one entry per line in the same order.
 * Only toggleChange() alters the proposal.
 */
#include "core/drafting/ProposalReview.h"

#include "core/common/Format.h"
#include "core/drafting/DraftedLines.h"

#include <algorithm>
#include <unordered_set>

namespace tarnel::drafting {

namespace {

using RatedQuantity = std::pair<std::optional<Decimal>, Decimal>;

// The rate is rounded before the multiplication and the product after it: 2.333 times 3 is worked
// out as 2.33 times 3, or 6.99, not 7.00. A missing rate is ignored on a zero quantity, as in a
// removal, and otherwise leaves the subtotal unknown.
std::optional<Decimal> subtotalOf(const std::vector<RatedQuantity>& pairs)
{
    Decimal total;
    for (const auto& pair : pairs) {
        if (!pair.first) {
            if (!pair.second.isZero()) {
                return std::nullopt;
            }
            continue;
        }
        total += Format::roundedAmount(Format::roundedAmount(*pair.first) * pair.second);
    }
    return total;
}

}  // namespace

bool toggleChange(Proposal& proposal, const std::string& sku)
{
    auto bySKU = [&proposal](const std::string& wanted) {
        return std::find_if(proposal.changes.begin(), proposal.changes.end(),
                            [&wanted](const LineChange& change) { return change.sku == wanted; });
    };
    auto found = bySKU(sku);
    if (found == proposal.changes.end()) {
        return false;
    }
    found->included = !found->included;
    // The partner gets the same value instead of a flip of its own, so a pair that was on and off
    // ends up alike: switching off the one that is on leaves both off.
    if (found->pair) {
        const bool included = found->included;
        auto partner = bySKU(*found->pair);
        if (partner != proposal.changes.end()) {
            partner->included = included;
        }
    }
    return true;
}

std::optional<QuoteLineStock> lineStock(const LineChange& change, const Proposal& proposal,
                                        const std::vector<QuoteDraftLine>& lines, const StockOf& stock)
{
    const auto key = changeKey(change);
    if (change.after.isZero() || !key) {
        return std::nullopt;
    }
    // Passing the change itself counts it in even when it is switched off.
    const auto drafted = draftedLines(proposal, lines, change);
    auto found = std::find_if(drafted.begin(), drafted.end(),
                              [&key](const QuoteDraftLine& line) { return line.sourceItemID == *key; });
    if (found == drafted.end()) {
        return std::nullopt;
    }
    return stock(drafted)[static_cast<std::size_t>(found - drafted.begin())];
}

std::vector<std::optional<QuoteLineStock>> changeStocks(const Proposal& proposal,
                                                        const std::vector<QuoteDraftLine>& lines, const StockOf& stock)
{
    // The quote lines each included change works on; a change touching only lines no other one
    // touches drafts the same lines whether it is counted in as an extra or as included.
    const auto touched = [](const LineChange& change) {
        std::vector<std::string> ids;
        if (auto key = changeKey(change)) ids.push_back(std::move(*key));
        if (change.after.isZero()) ids.insert(ids.end(), change.otherLineIDs.begin(), change.otherLineIDs.end());
        return ids;
    };
    // Counts the included changes per line id. Two changes on one line give it 2, and alone() then
    // holds for neither.
    std::unordered_map<std::string, int> touches;
    for (const auto& change : proposal.changes) {
        if (!change.included) {
            continue;
        }
        for (const auto& id : touched(change)) {
            ++touches[id];
        }
    }
    const auto alone = [&](const LineChange& change) {
        const auto ids = touched(change);
        return !ids.empty() && std::all_of(ids.begin(), ids.end(), [&touches](const std::string& id) {
            const auto found = touches.find(id);
            return found != touches.end() && found->second == 1;
        });
    };
    // A change that is switched off is not in the shared draft, so its stock needs a draft of its
    // own. The same goes for a change whose partner is off or touches a line together with another
    // change.
    const auto sharesBase = [&](const LineChange& change) {
        if (!change.included || !alone(change)) {
            return false;
        }
        if (!change.pair) {
            return true;
        }
        const auto partner = std::find_if(proposal.changes.begin(), proposal.changes.end(),
                                          [&change](const LineChange& other) { return other.sku == *change.pair; });
        return partner == proposal.changes.end() || (partner->included && alone(*partner));
    };

    std::optional<std::vector<QuoteDraftLine>> drafted;
    std::vector<QuoteLineStock> draftedStock;
    std::vector<std::optional<QuoteLineStock>> stocks;
    stocks.reserve(proposal.changes.size());
    for (const auto& change : proposal.changes) {
        const auto key = changeKey(change);
        if (change.after.isZero() || !key) {
            // The empty entry keeps the results in step with proposal.changes, position by
            // position.
            stocks.emplace_back();
            continue;
        }
        if (!sharesBase(change)) {
            stocks.push_back(lineStock(change, proposal, lines, stock));
            continue;
        }
        // Drafted at the first change that can use it, and its stock read once; the two lists must
        // stay paired, because an index into one is used in the other.
        if (!drafted) {
            drafted = draftedLines(proposal, lines);
            draftedStock = stock(*drafted);
        }
        const auto found = std::find_if(drafted->begin(), drafted->end(),
                                        [&key](const QuoteDraftLine& line) { return line.sourceItemID == *key; });
        if (found == drafted->end()) {
            stocks.emplace_back();
        } else {
            stocks.push_back(draftedStock[static_cast<std::size_t>(found - drafted->begin())]);
        }
    }
    return stocks;
}

std::optional<std::string> stockNote(const std::optional<QuoteLineStock>& stock)
{
    if (!stock) {
        return std::nullopt;
    }
    if (stock->stockCase() == QuoteLineStock::Case::out) {
        return "None available";
    }
    if (stock->stockCase() == QuoteLineStock::Case::shortOfQuantity) {
        // A missing figure is shown as zero.
        return Format::quantity(stock->available().value_or(Decimal())) + " available";
    }
    return std::nullopt;
}

std::vector<std::string> unchangedShortages(const Proposal& proposal, const std::vector<QuoteDraftLine>& lines,
                                            const StockOf& stock)
{
    // A switched-off change does not count, so its line is checked here like one left alone.
    std::unordered_set<std::string> changed;
    for (const auto& change : proposal.changes) {
        if (auto key = changeKey(change); key && change.included) {
            changed.insert(*key);
        }
    }
    const auto drafted = draftedLines(proposal, lines);
    const std::vector<QuoteLineStock> afterStock = stock(drafted);
    std::optional<std::vector<QuoteLineStock>> beforeStock;
    // A line no change touches stands in the drafted lines as on the quote, in the same order among
    // the lines of its id: its n-th appearance is the quote's n-th line of that id.
    std::unordered_map<std::string, std::vector<std::size_t>> quoteLinesOf;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        quoteLinesOf[lines[index].sourceItemID].push_back(index);
    }
    std::unordered_map<std::string, std::size_t> seen;
    std::vector<std::string> notes;
    for (std::size_t index = 0; index < drafted.size(); ++index) {
        const auto& line = drafted[index];
        if (changed.count(line.sourceItemID) > 0) {
            continue;
        }
        // Counted before the skips below, so a line in good stock still takes its number. With an
        // id on the quote's second and fifth line, its second appearance here has nth 1 and is
        // compared with index 4.
        const std::size_t nth = seen[line.sourceItemID]++;
        const QuoteLineStock& after = afterStock[index];
        if (!after.needsAttention()) {
            continue;
        }
        if (!beforeStock) {
            beforeStock = stock(lines);
        }
        const auto& same = quoteLinesOf[line.sourceItemID];
        // Lines that needed attention before the proposal are not its doing and get no note.
        if (nth < same.size() && (*beforeStock)[same[nth]].needsAttention()) {
            continue;
        }
        const std::string label = line.sku.empty() ? line.name : line.sku;
        std::string note = after.stockCase() == QuoteLineStock::Case::shortOfQuantity
                               ? label + ", left as it is, would be short: " +
                                     Format::quantity(after.available().value_or(Decimal())) + " available."
                               : label + ", left as it is, would be out of stock.";
        // Two lines with one label and the same figures would repeat the sentence.
        if (std::find(notes.begin(), notes.end(), note) == notes.end()) {
            notes.push_back(std::move(note));
        }
    }
    return notes;
}

std::pair<std::optional<Decimal>, std::optional<Decimal>> proposalSubtotals(const DraftContext& context,
                                                                            const Proposal& proposal)
{
    const auto& lines = context.quote->lines();
    std::vector<RatedQuantity> before;
    for (const auto& line : lines) {
        before.emplace_back(line.rate, line.quantity);
    }
    // Named lines belong to a change, switched on or off; replaced ones to an included change,
    // whose own entry takes their place.
    std::unordered_set<std::string> replacedIDs;
    std::unordered_set<std::string> namedIDs;
    for (const auto& change : proposal.changes) {
        if (change.lineID) {
            namedIDs.insert(*change.lineID);
            if (change.included) {
                replacedIDs.insert(*change.lineID);
                // A removal takes the SKU from every line it is on, as applying it does.
                if (change.after.isZero()) {
                    replacedIDs.insert(change.otherLineIDs.begin(), change.otherLineIDs.end());
                }
            }
        }
    }
    std::vector<RatedQuantity> after;
    for (const auto& line : lines) {
        // On a start over a quote line survives when a change names it but is switched off;
        // unnamed lines go. With lines A, B and C, an included change to A and a switched-off one
        // to B, the later subtotal holds A's change and B.
        const bool kept = replacedIDs.count(line.sourceItemID) == 0 &&
                          (!proposal.startOver || namedIDs.count(line.sourceItemID) > 0);
        if (kept) {
            after.emplace_back(line.rate, line.quantity);
        }
    }
    for (const auto& change : proposal.changes) {
        if (change.included) {
            // A removal enters with quantity zero and so adds nothing, with or without a rate.
            after.emplace_back(change.rate, change.after);
        }
    }
    return {subtotalOf(before), subtotalOf(after)};
}

}  // namespace tarnel::drafting
