/*
 * Reads the fee and tax rate typed on a quote sheet and combines them with the draft's own amounts
 * into the totals a picture shows. sheetTotals does the sums, using feeAmount and percentage for
 * the typed text; a value it can't work out stays empty and leaves the total empty too.
 * pictureTotalNote puts those results into words for the quote's text, while booksBlocker checks
 * the same sheet fields before anything goes to Books.
 */
#include "core/pictures/QuoteSheetTotals.h"

#include "core/common/Format.h"
#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/quote/QuoteTextImport.h"

#include <algorithm>

namespace tarnel {
namespace {

constexpr const char* assemblyFeeMessage = "Enter an assembly fee of zero or more.";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Commas may only group an integer part's digits in threes ("1,250"); a decimal comma ("12,50")
// or stray commas would otherwise change the amount without a word.
bool groupsThousands(std::string_view text)
{
    const std::size_t point = text.find('.');
    if (point != std::string_view::npos && text.find(',', point) != std::string_view::npos) return false;
    std::string_view whole = text.substr(0, point);
    // A minus sign passes here so that grouping alone is judged; feeAmount turns negative amounts
    // away later.
    if (!whole.empty() && whole.front() == '-') whole.remove_prefix(1);
    // Without commas there is nothing to check, so this returns true even for text that is no
    // number; the number parser decides that.
    if (whole.find(',') == std::string_view::npos) return true;
    std::size_t start = 0;
    bool first = true;
    while (true) {
        const std::size_t comma = whole.find(',', start);
        const std::string_view group =
            whole.substr(start, comma == std::string_view::npos ? whole.npos : comma - start);
        // The first group has one to three digits and later ones exactly three: "1,250" passes,
        // while "12,50", ",250" and "1250,000" fail.
        const bool sized = first ? (!group.empty() && group.size() <= 3) : group.size() == 3;
        if (!sized || !std::all_of(group.begin(), group.end(), isDigit)) return false;
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
        first = false;
    }
}

}  // namespace

std::optional<Decimal> QuoteSheetTotals::feeAmount(std::string_view typed)
{
    std::string fee = text::trimmed(typed);
    if (fee.starts_with('$')) fee.erase(0, 1);
    const std::string number = text::trimmed(fee);
    // Grouping has to be checked before the commas go, since "12,50" would otherwise be read as
    // 1250.
    if (!groupsThousands(number)) return std::nullopt;
    std::erase(fee, ',');
    // A blank field or a lone "$" means no fee, which is zero and not an error.
    if (fee.empty()) return Decimal();
    const auto read = JSONValue::numberFromText(fee);
    if (!read || read->isNegative()) return std::nullopt;
    return Format::roundedAmount(*read);
}

std::optional<Decimal> QuoteSheetTotals::percentage(std::string_view typed)
{
    std::string rate = text::trimmed(typed);
    if (rate.ends_with('%')) rate.pop_back();
    // Unlike the fee, a blank rate or a lone "%" is not taken as zero; sheetTotals reports it as
    // an error.
    if (rate.empty()) return std::nullopt;
    const auto read = JSONValue::numberFromText(rate);
    if (!read || read->isNegative() || *read > Decimal(100)) return std::nullopt;
    return read;
}

QuoteSheet::PictureTax maSalesPictureTax() { return {"MA Sales Tax", "6.25"}; }

bool hasContent(const QuoteSheet& sheet)
{
    // Fields holding only white space count as empty.
    const std::string* typed[] = {&sheet.prospectName, &sheet.phone, &sheet.project, &sheet.number,
                                  &sheet.assemblyFeeText};
    return std::any_of(std::begin(typed), std::end(typed),
                       [](const std::string* field) { return !text::trimmed(*field).empty(); });
}

std::optional<std::string> booksBlocker(const QuoteSheet& sheet)
{
    // The tax is checked first, so a sheet with both a picture tax and a fee gets the tax message.
    if (sheet.customTax)
        return "Picture-only tax rates are not sent to Zoho. Choose a Zoho Books tax, exemption, or No tax first.";
    const auto fee = QuoteSheetTotals::feeAmount(sheet.assemblyFeeText);
    if (!fee) return assemblyFeeMessage;
    // A blank fee reads as zero and so blocks nothing.
    if (!fee->isZero())
        return "Books drafts have no assembly fee. Clear the fee, or use Assembled to switch cabinets to their "
               "assembled SKUs.";
    return std::nullopt;
}

QuoteSheetTotals sheetTotals(const QuoteSheet& sheet, const QuoteDraft& draft)
{
    QuoteSheetTotals totals;
    totals.subtotal = draft.subtotal();
    // The taxable amount, subtotal less discount. It stays empty when the subtotal is unknown or a
    // discount is set but has no amount.
    std::optional<Decimal> base;
    if (draft.discount) {
        totals.discount = draft.discountAmount();
        totals.discountLabel = draft.discount->kind == QuoteDiscount::Kind::percentage
                                   ? "Discount (" + Format::quantity(draft.discount->value) + "%)"
                                   : "Discount";
        // Reported only when the subtotal is known; without one, a missing discount amount says
        // nothing about its size.
        if (totals.subtotal && !totals.discount)
            totals.errors.emplace_back("The discount is larger than the item subtotal.");
    }
    if (totals.subtotal && (totals.discount || !draft.discount))
        base = *totals.subtotal - totals.discount.value_or(Decimal());

    // Exactly one branch sets the tax: the picture's own tax wins over the draft's exemption, and
    // that over the draft's tax.
    if (sheet.customTax) {
        const std::string name = text::trimmed(sheet.customTax->name);
        totals.tax.label = name.empty() ? "Sales tax" : name;
        totals.tax.shown = true;
        if (const auto rate = QuoteSheetTotals::percentage(sheet.customTax->percentageText)) {
            totals.tax.label += " (" + Format::quantity(*rate) + "%)";
            // Delivery and assembly are not taxed here. A subtotal of 1000 less 100 at 6.25% gives
            // 900 * 6.25 / 100 = 56.25.
            if (base) totals.tax.amount = Format::roundedAmount(*base * *rate / Decimal(100));
        } else {
            // The tax line is still shown, but without an amount, so no total is worked out.
            totals.errors.emplace_back("Enter a tax rate from 0 to 100%.");
        }
    } else if (draft.taxExemption()) {
        const std::string& code = draft.taxExemption()->code;
        totals.tax = {code.empty() ? "Tax exempt" : "Tax exempt (" + code + ")", Decimal(), true};
    } else if (draft.tax()) {
        totals.tax.label = draft.tax()->name;
        if (draft.tax()->percentage) totals.tax.label += " (" + Format::quantity(*draft.tax()->percentage) + "%)";
        totals.tax.shown = true;
        totals.tax.amount = draft.estimatedTax();
    } else {
        // The amount is zero, not empty, so the total can still be worked out while the tax line
        // stays hidden.
        totals.tax = {"No sales tax", Decimal(), false};
    }

    totals.assembly = QuoteSheetTotals::feeAmount(sheet.assemblyFeeText);
    if (!totals.assembly) totals.errors.emplace_back(assemblyFeeMessage);
    // The total needs the base, tax and fee all known: 900 + 56.25 tax + 50 delivery + 200
    // assembly makes 1206.25.
    totals.delivery = Format::roundedAmount(draft.shippingCharge);
    if (base && totals.tax.amount && totals.assembly)
        totals.total = *base + *totals.tax.amount + totals.delivery + *totals.assembly;
    return totals;
}

std::optional<std::string> pictureTotalNote(const QuoteSheet& sheet, const QuoteDraft& draft,
                                            const std::string& currency)
{
    const QuoteSheetTotals totals = sheetTotals(sheet, draft);
    // False for an unreadable fee as well as for zero. With a picture tax set, an unreadable fee
    // still shows in the note through the missing total.
    const bool fee = totals.assembly && *totals.assembly > Decimal();
    if (!sheet.customTax && !fee) return std::nullopt;
    const auto money = [&currency](const Decimal& amount) {
        return (currency.empty() ? std::string() : currency + " ") + Format::amountText(amount);
    };
    std::vector<std::string> parts;
    if (sheet.customTax) {
        // The label already carries the rate, as in "MA Sales Tax (6.25%)"; the amount is left out
        // when it isn't known.
        parts.push_back(totals.tax.label + (totals.tax.amount ? " of " + money(*totals.tax.amount) : std::string()) +
                        " in place of the tax above");
    }
    if (fee) parts.push_back("an assembly fee of " + money(*totals.assembly));
    // The opening words are a constant of QuoteTextImport, so a change there changes this text
    // too.
    std::string note = std::string(QuoteTextImport::pictureNote) + text::joined(parts, ", and ") + ". ";
    if (!totals.total) return note + "Its total can't be worked out yet; the picture's total is the one the customer is asked for.";
    return note + "Its total, " + money(*totals.total) + ", is the one the customer is asked for.";
}

}  // namespace tarnel
