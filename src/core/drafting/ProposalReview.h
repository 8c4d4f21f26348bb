#pragma once

#include "core/drafting/DraftContext.h"
#include "core/drafting/Proposal.h"
#include "core/quote/QuoteLineStock.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the review of a proposal shows beside its lines: switching a change on and off, the stock
// each proposed line would have, the lines it would leave short, and the subtotals.
namespace tarnel::drafting {

// The stock of every line among all of them, in line order, from one pass over the lines: a long
// quote's review must not look the whole quote up again for each line.
using StockOf = std::function<std::vector<QuoteLineStock>(const std::vector<QuoteDraftLine>& lines)>;

// Flips the first change with that SKU, and sets its pair alike; false when no change has the SKU.
bool toggleChange(Proposal& proposal, const std::string& sku);

// The stock of the line the change makes, as if it and the rest of the proposal were applied;
// none for a removal or when no line matches.
std::optional<QuoteLineStock> lineStock(const LineChange& change, const Proposal& proposal,
                                        const std::vector<QuoteDraftLine>& lines, const StockOf& stock);

// `lineStock` of each change, in order; the lines as the proposal would leave them are drafted and
// read once for all the changes it already includes.
std::vector<std::optional<QuoteLineStock>> changeStocks(const Proposal& proposal,
                                                        const std::vector<QuoteDraftLine>& lines, const StockOf& stock);

// "None available", "3 available", or none.
std::optional<std::string> stockNote(const std::optional<QuoteLineStock>& stock);

// One sentence for each line the proposal leaves alone that it would make short or out of stock.
std::vector<std::string> unchangedShortages(const Proposal& proposal, const std::vector<QuoteDraftLine>& lines,
                                            const StockOf& stock);

// The line subtotal now and after the proposal, each line rounded to cents; none where a line
// with a quantity has no rate.
std::pair<std::optional<Decimal>, std::optional<Decimal>> proposalSubtotals(const DraftContext& context,
                                                                            const Proposal& proposal);

}  // namespace tarnel::drafting
