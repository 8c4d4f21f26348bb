/*
 * Prices chosen lines of its own copy of a draft from a price list. The constructor picks the
 * lines, and either source of rates ends in apply(), which matches rates to lines by position, so
 * the order of `lines_` must not change in between. The caller reads the draft and the priced and
 * unpriced lines afterwards.
 */
#include "core/quoteediting/PriceListPricing.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/quoteediting/QuoteEditTitle.h"
#include "core/zoho/ZohoClient.h"

#include <nlohmann/json.hpp>

namespace tarnel {

PriceListPricing::PriceListPricing(QuoteDraft draft, const std::set<std::string>& lineIDs) : draft_(std::move(draft))
{
    for (const QuoteDraftLine& line : draft_.lines)
        if (lineIDs.count(line.id()) != 0 && line.booksItemID) lines_.push_back(line);
}

std::optional<std::vector<PriceListRateLine>> PriceListPricing::planwrightLines() const
{
    std::vector<PriceListRateLine> request;
    for (const QuoteDraftLine& line : lines_) {
        // One quantity that does not qualify refuses the whole request, so the lines are never
        // split between the two sources.
        if (!PriceListRateLine::planwrightPrices(line.quantity)) return std::nullopt;
        request.push_back(PriceListRateLine{*line.booksItemID, line.quantity});
    }
    return request;
}

void PriceListPricing::applyPlanwrightRates(const std::vector<std::optional<Decimal>>& rates)
{
    // Checked before any line is touched, so an answer of the wrong length changes nothing.
    if (rates.size() != lines_.size()) throw TarnelError(std::string(unreadablePlanwrightAnswer));
    apply(rates);
}

void PriceListPricing::applyBooksRates(ZohoClient& client, const std::string& organizationID, std::stop_token stop)
{
    // `draft_` must have a price list here, as needsRates() tests. All rates are collected before
    // the first is applied, so a request that throws midway leaves the draft unpriced rather than
    // half priced.
    std::vector<std::optional<Decimal>> rates;
    for (const QuoteDraftLine& line : lines_)
        rates.push_back(
            client.booksPriceListRate(draft_.priceList->id, *line.booksItemID, line.quantity, organizationID, stop));
    apply(rates);
}

void PriceListPricing::apply(const std::vector<std::optional<Decimal>>& rates)
{
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        QuoteDraftLine line = lines_[index];
        if (rates[index]) {
            line.rate = rates[index];
            draft_.updateLine(line);
            priced_.insert(line.id());
        } else {
            unpricedLabels_.push_back(quoteLineLabel(line));
        }
    }
}

std::string PriceListPricing::unpricedNote(const std::vector<std::string>& labels, const std::string& listName)
{
    // The text starts with a space so it can follow another sentence. Four labels A to D give "A,
    // B, C and 1 more".
    if (labels.empty()) return "";
    std::string named;
    if (labels.size() <= 3) {
        named = text::joined(labels, ", ");
    } else {
        named = text::joined(std::vector<std::string>(labels.begin(), labels.begin() + 3), ", ") + " and " +
                std::to_string(labels.size() - 3) + " more";
    }
    return " " + listName + " has no rate for " + named +
           (labels.size() == 1 ? ", so it keeps its rate." : ", so they keep their rates.");
}

std::optional<Decimal> readDiscountText(const std::string& typed, bool percentage)
{
    const std::string trimmed = text::trimmed(typed);
    Decimal value;
    if (!trimmed.empty()) {
        // Wrapping the text as a JSON string lets JSONValue::number decide what reads as a number.
        const Json json = trimmed;
        const auto read = JSONValue::number(&json);
        if (!read) return std::nullopt;
        value = *read;
    }
    // Both limits are allowed: 100 passes as a percentage and 100.5 does not, while 150 passes as
    // an amount.
    if (value < Decimal() || (percentage && value > Decimal(100))) return std::nullopt;
    return value;
}

}  // namespace tarnel
