/*
 * Builds the price texts for replacing quote lines: a rate for each item, and a sentence comparing
 * the amount taken out with the amount put in. Both the check for missing rates and the sum use
 * effectiveRate, which looks for a remaining quote line of the same item before using the catalog.
 * If any rate is missing, the sentence names what lacks one instead of giving totals.
 */
#include "core/replacelines/ReplaceLinesEstimate.h"

#include "core/common/Format.h"
#include "core/quoteediting/QuoteEditTitle.h"

#include <algorithm>
#include <vector>

namespace tarnel {

namespace {

// Returns a pointer into the given lines, valid only while that vector is unchanged. Ticked lines
// are passed over because they are about to leave the quote.
const QuoteDraftLine* untakenLineOf(const InventoryItem& item, const ReplaceLinesChoice& choice,
                                    const ReplaceLinesChoice::Lines& lines)
{
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const QuoteDraftLine& line) {
        return line.sourceItemID == item.id && !choice.isTicked(line.id());
    });
    return found == lines.end() ? nullptr : &*found;
}

std::string joined(const std::vector<std::string>& labels)
{
    std::string text;
    for (const std::string& label : labels) text += (text.empty() ? "" : ", ") + label;
    return text;
}

}  // namespace

std::optional<Decimal> ReplaceLinesEstimate::effectiveRate(const ReplaceLinesPick& pick,
                                                           const ReplaceLinesChoice& choice,
                                                           const ReplaceLinesChoice::Lines& lines)
{
    // A remaining line decides even when it has no rate itself: the result is then empty and the
    // catalog rate is not tried.
    if (const QuoteDraftLine* line = untakenLineOf(pick.item, choice, lines)) return line->rate;
    return pick.item.rate;
}

std::string ReplaceLinesEstimate::rateText(const std::optional<Decimal>& rate, const Quote& quote)
{
    return rate ? Format::price(rate, quote.currencyCode, quote.precision) : noPrice;
}

std::string ReplaceLinesEstimate::chipText(const InventoryItem& item, const Quote& quote)
{
    return replaceLabel(item) + " · " + rateText(item.rate, quote);
}

std::string ReplaceLinesEstimate::text(const ReplaceLinesChoice& choice, const ReplaceLinesChoice::Lines& lines,
                                       const Quote& quote)
{
    // The hint brings its own leading space, so it can be appended directly; when it can't apply
    // it is an empty string.
    const std::string hint = quote.newCustomerStarted ? "" : undoHint;
    const ReplaceLinesChoice::Lines chosen = choice.chosenLines(lines);

    std::vector<std::string> unpricedPicks;
    for (const ReplaceLinesPick& pick : choice.picks())
        if (!effectiveRate(pick, choice, lines)) unpricedPicks.push_back(replaceLabel(pick.item));
    std::vector<std::string> unratedLines;
    for (const QuoteDraftLine& line : chosen)
        if (!line.rate) unratedLines.push_back(quoteLineLabel(line));
    if (!unpricedPicks.empty() || !unratedLines.empty()) {
        // Picks without a price come first, and lines without a rate are named only when every
        // pick has one. Two unpriced picks A and B read "A, B have no price".
        const bool picks = !unpricedPicks.empty();
        const std::vector<std::string>& names = picks ? unpricedPicks : unratedLines;
        return "The totals aren't known: " + joined(names) + (names.size() == 1 ? " has no " : " have no ") +
               (picks ? "price; enter a rate after replacing." : "rate.") + hint;
    }

    Decimal before;
    for (const QuoteDraftLine& line : chosen) before += line.lineTotal().value_or(Decimal());
    Decimal after;
    bool addsOnto = false;
    for (const ReplaceLinesPick& pick : choice.picks()) {
        // One pick that lands on a remaining line is enough to change the wording for the whole
        // sum.
        addsOnto = addsOnto || untakenLineOf(pick.item, choice, lines) != nullptr;
        // The rate is rounded before multiplying and the product again after, so the total is a
        // sum of rounded amounts. Lines of 40 and 60 replaced by 2 items at 45 give 100 before and
        // 90 after.
        const Decimal rate = Format::roundedAmount(effectiveRate(pick, choice, lines).value_or(Decimal()));
        after += Format::roundedAmount(rate * pick.quantity().value_or(Decimal()));
    }
    return Format::price(before, quote.currencyCode, quote.precision) + " of lines becomes " +
           Format::price(after, quote.currencyCode, quote.precision) + " at " +
           (addsOnto ? "catalog prices and the rates of lines it adds onto" : "catalog prices") +
           (quote.priceListChosen ? ", before the price list" : "") + "." + hint;
}

}  // namespace tarnel
