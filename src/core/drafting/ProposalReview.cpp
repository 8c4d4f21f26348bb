#include "core/drafting/ProposalReview.h"

#include "core/common/Format.h"
#include "core/drafting/DraftedLines.h"

#include <algorithm>
#include <unordered_set>

namespace tarnel::drafting {

namespace {

using RatedQuantity = std::pair<std::optional<Decimal>, Decimal>;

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
    const auto drafted = draftedLines(proposal, lines, change);
    auto found = std::find_if(drafted.begin(), drafted.end(),
                              [&key](const QuoteDraftLine& line) { return line.sourceItemID == *key; });
    if (found == drafted.end()) {
        return std::nullopt;
    }
    return stock(*found, drafted);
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
        return Format::quantity(stock->available().value_or(Decimal())) + " available";
    }
    return std::nullopt;
}

std::vector<std::string> unchangedShortages(const Proposal& proposal, const std::vector<QuoteDraftLine>& lines,
                                            const StockOf& stock)
{
    std::unordered_set<std::string> changed;
    for (const auto& change : proposal.changes) {
        if (auto key = changeKey(change); key && change.included) {
            changed.insert(*key);
        }
    }
    const auto drafted = draftedLines(proposal, lines);
    std::vector<std::string> notes;
    for (const auto& line : drafted) {
        if (changed.count(line.sourceItemID) > 0) {
            continue;
        }
        const QuoteLineStock after = stock(line, drafted);
        if (!after.needsAttention() || stock(line, lines).needsAttention()) {
            continue;
        }
        const std::string label = line.sku.empty() ? line.name : line.sku;
        std::string note = after.stockCase() == QuoteLineStock::Case::shortOfQuantity
                               ? label + ", left as it is, would be short: " +
                                     Format::quantity(after.available().value_or(Decimal())) + " available."
                               : label + ", left as it is, would be out of stock.";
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
    std::unordered_set<std::string> replacedIDs;
    std::unordered_set<std::string> namedIDs;
    for (const auto& change : proposal.changes) {
        if (change.lineID) {
            namedIDs.insert(*change.lineID);
            if (change.included) {
                replacedIDs.insert(*change.lineID);
            }
        }
    }
    std::vector<RatedQuantity> after;
    for (const auto& line : lines) {
        const bool kept = replacedIDs.count(line.sourceItemID) == 0 &&
                          (!proposal.startOver || namedIDs.count(line.sourceItemID) > 0);
        if (kept) {
            after.emplace_back(line.rate, line.quantity);
        }
    }
    for (const auto& change : proposal.changes) {
        if (change.included) {
            after.emplace_back(change.rate, change.after);
        }
    }
    return {subtotalOf(before), subtotalOf(after)};
}

}  // namespace tarnel::drafting
