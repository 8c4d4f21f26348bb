/*
 * Sorts an available figure into a stock case and puts it into words, for one line or a whole
 * quote. The figure is kept with its case, so the label needs no further look-up.
 */
#include "core/quote/QuoteLineStock.h"

#include "core/common/Format.h"

namespace tarnel {

QuoteLineStock QuoteLineStock::classify(const Decimal& available, const Decimal& requested)
{
    // Zero or less is out before the request is looked at, so 0 available against 0 requested is
    // out. An exact match, 3 against 3, is in stock.
    if (!(available > Decimal())) return out(available);
    return available < requested ? shortOf(available) : inStock(available);
}

std::optional<std::string> QuoteLineStock::label(std::string_view unit) const
{
    if (!available_) return std::nullopt;
    const std::string quantity = Format::quantity(*available_) + (unit.empty() ? "" : " " + std::string(unit));
    switch (case_) {
    case Case::shortOfQuantity: return "Only " + quantity + " available";
    case Case::inStock: return quantity + " available";
    // A figure below zero is shown after the words; at zero they stand alone.
    case Case::out: return available_->isNegative() ? "Out of stock · " + quantity : std::string("Out of stock");
    case Case::untracked:
    case Case::unknown: break;
    }
    return std::nullopt;
}

std::optional<std::string> QuoteLineStock::summary(const std::vector<QuoteLineStock>& stocks)
{
    int out = 0;
    int shortLines = 0;
    for (const QuoteLineStock& stock : stocks) {
        if (stock.case_ == Case::out) ++out;
        if (stock.case_ == Case::shortOfQuantity) ++shortLines;
    }
    std::string text;
    const auto part = [&](int count, std::string_view words) {
        if (count == 0) return;
        // The separator goes in only after an earlier part, so a lone count has no stray dot.
        if (!text.empty()) text += " · ";
        text += std::to_string(count) + (count == 1 ? " line" : " lines") + std::string(words);
    };
    part(out, " out of stock");
    part(shortLines, " short of the quoted quantity");
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace tarnel
