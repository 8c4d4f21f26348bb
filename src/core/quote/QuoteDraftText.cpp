/*
 * Writes a quote as text to copy, in three layouts. The current and legacy layouts share one
 * builder for heading, items and totals and hand it a function that writes a single item entry,
 * while the simple layout builds its own shorter text. Each picks its currency first, then
 * collects lines of text and joins them with line breaks at the end. Nothing is validated here, so
 * an incomplete quote still gets a text.
 */
#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/quote/QuoteDraft.h"
#include "core/quote/QuoteTextImport.h"

#include <functional>

namespace tarnel {

namespace {

using MoneyText = std::function<std::string(const std::optional<Decimal>&)>;

// A missing amount becomes words instead of a zero, so an unpriced line is not mistaken for a free
// one. An empty currency leaves out the prefix and its space.
std::string moneyText(const std::optional<Decimal>& amount, std::string_view currency)
{
    if (!amount) return "Not provided";
    std::string text = currency.empty() ? std::string() : std::string(currency) + " ";
    return text + Format::amountText(*amount);
}

void appendAll(std::vector<std::string>& lines, const std::vector<std::string>& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
}

// The currency of a text: the argument when given (even empty), else the customer's.
std::string quoteTextCurrency(const std::optional<std::string>& currencyCode,
                                     const std::optional<BooksQuoteCustomer>& customer)
{
    // An empty argument thus overrides the customer's currency and gives amounts without a prefix.
    if (currencyCode) return *currencyCode;
    if (customer && customer->currencyCode) return *customer->currencyCode;
    return {};
}

// An exemption is shown ahead of a tax. With neither the result is empty and the caller decides:
// the numbered layouts write a zero tax, the simple one leaves the line out. A tax named City at
// 8.25 percent starts with "Tax (City, 8.25%): ".
std::optional<std::string> quoteTaxText(const QuoteDraft& draft, const MoneyText& money)
{
    if (draft.taxExemption()) return "Tax: Exempt (" + draft.taxExemption()->code + ")";
    if (!draft.tax()) return std::nullopt;
    const auto& percentage = draft.tax()->percentage;
    return "Tax (" + draft.tax()->name + ", " + (percentage ? percentage->toString() + "%" : "rate not provided") +
           "): " + money(draft.estimatedTax());
}

// Heading, items and totals of the current and legacy layouts; only the item entries differ.
std::string numberedQuoteText(const QuoteDraft& draft, const std::string& currency,
                                     const std::function<std::string(const QuoteDraftLine&)>& itemEntry)
{
    std::vector<std::string> lines{"Quote", "Customer: " + (draft.customer() ? draft.customer()->name : "Not selected")};
    if (!currency.empty()) lines.push_back("Currency: " + currency);
    if (draft.location) lines.push_back("Location: " + draft.location->name);
    if (draft.priceList) lines.push_back("Price list: " + draft.priceList->name + " (rates preserved)");
    lines.emplace_back();
    lines.emplace_back("Items:");
    for (std::size_t index = 0; index < draft.lines.size(); ++index) {
        const QuoteDraftLine& line = draft.lines[index];
        // Numbering starts at 1 and follows the order of the lines, so moving a line renumbers the
        // text.
        lines.push_back(std::to_string(index + 1) + ". " + itemEntry(line));
        appendAll(lines, QuoteTextImport::indented(line.description));
    }
    if (draft.lines.empty()) lines.emplace_back("None");
    lines.emplace_back();
    const MoneyText money = [&](const std::optional<Decimal>& amount) { return moneyText(amount, currency); };
    lines.push_back("Subtotal: " + money(draft.subtotal()));
    if (draft.discount) lines.push_back("Discount: " + draft.discount->zohoValue());
    lines.push_back(quoteTaxText(draft, money).value_or("Tax: " + money(Decimal())));
    lines.push_back("Shipping: " + money(draft.shippingCharge));
    lines.push_back("Estimated total: " + money(draft.total()));
    return text::joined(lines, "\n");
}

}  // namespace

std::string QuoteDraft::plainText(const std::optional<std::string>& currencyCode, int /*precision*/) const
{
    // Item amounts are written without a currency, which appears in the heading and the totals
    // instead. Without a rate the entry ends in "× Not provided = Not provided", since such a line
    // has no total either.
    return numberedQuoteText(*this, quoteTextCurrency(currencyCode, customer_), [](const QuoteDraftLine& line) {
        std::string entry = QuoteTextImport::identity(line) + ": " + line.quantity.toString();
        if (!line.unit.empty()) entry += " " + QuoteTextImport::unitText(line.unit);
        return entry + " × " + moneyText(line.rate, "") + " = " + moneyText(line.lineTotal(), "");
    });
}

std::string QuoteDraft::legacyText(const std::optional<std::string>& currencyCode, int /*precision*/) const
{
    const std::string currency = quoteTextCurrency(currencyCode, customer_);
    return numberedQuoteText(*this, currency, [&](const QuoteDraftLine& line) {
        std::string identity = line.sku;
        // The dash stands only between two present parts, so a line with just a SKU or just a name
        // has no stray separator.
        if (!line.sku.empty() && !line.name.empty()) identity += " — ";
        identity += line.name;
        std::string entry = identity + " | Qty " + line.quantity.toString();
        if (!line.unit.empty()) entry += " " + line.unit;
        // Unlike the current layout, this one repeats the currency on each amount.
        return entry + " | Rate " + moneyText(line.rate, currency) + " | Line total " +
               moneyText(line.lineTotal(), currency);
    });
}

std::string QuoteDraft::simpleText(const std::optional<std::string>& currencyCode) const
{
    const std::string currency = quoteTextCurrency(currencyCode, customer_);
    const MoneyText money = [&](const std::optional<Decimal>& amount) {
        return QuoteTextImport::simpleMoney(amount, currency);
    };
    std::vector<std::string> text{customer_ ? "Quote for " + customer_->name : "Quote"};
    if (location) text.push_back("Location: " + location->name);
    text.emplace_back();
    for (const QuoteDraftLine& line : lines) {
        std::string entry = line.quantity.toString() + " × " + QuoteTextImport::simpleIdentity(line);
        // An unpriced line shows only its quantity and identity.
        if (line.rate) {
            entry += " @ " + money(line.rate);
            // For a quantity of 1 the line total is just the rate rounded to cents, so it would
            // add nothing.
            if (line.quantity != Decimal(1)) entry += " = " + money(line.lineTotal());
        }
        text.push_back(std::move(entry));
        appendAll(text, QuoteTextImport::indented(line.description));
    }
    if (lines.empty()) text.emplace_back("None");
    text.emplace_back();
    // Worked out before any total is written, because its presence helps decide whether a subtotal
    // appears.
    const auto taxLine = quoteTaxText(*this, money);
    const bool shipped = shippingCharge != Decimal();
    // The subtotal appears only when something stands between it and the total. Items alone end in
    // "Total:", while a shipping charge alone gives subtotal, shipping and total. An exemption
    // counts too, as it has a tax line.
    if (discount || taxLine || shipped) {
        text.push_back("Subtotal: " + money(subtotal()));
        if (discount) text.push_back("Discount: " + discount->zohoValue());
        if (taxLine) text.push_back(*taxLine);
    }
    if (shipped) text.push_back("Shipping: " + money(shippingCharge));
    text.push_back("Total: " + money(total()));
    return text::joined(text, "\n");
}

}  // namespace tarnel
