#include "core/pictures/QuoteSheetTotals.h"

#include "core/common/Format.h"
#include "core/common/Text.h"

namespace tarnel {
namespace {

constexpr const char* assemblyFeeMessage = "Enter an assembly fee of zero or more.";

// The assembly fee as typed: nothing when empty, NaN when it is not a number of zero or more.
std::optional<Decimal> sheetAssemblyFee(const QuoteSheet& sheet)
{
    const std::string text = text::trimmed(sheet.assemblyFeeText);
    if (text.empty()) return std::nullopt;
    auto fee = Decimal::parse(text);
    if (!fee || fee->isNaN() || fee->isNegative()) return Decimal::nan();
    return fee;
}

// The picture tax's rate: white space around it and one trailing "%" are allowed, and the rest
// must be a number from 0 to 100.
std::optional<Decimal> pictureTaxRate(const QuoteSheet::PictureTax& tax)
{
    std::string text = text::trimmed(tax.percentageText);
    if (text.ends_with('%')) text = text::trimmed(text.substr(0, text.size() - 1));
    auto rate = Decimal::parse(text);
    if (!rate || rate->isNaN() || rate->isNegative() || *rate > Decimal(100)) return std::nullopt;
    return rate;
}

}  // namespace

QuoteSheet::PictureTax maSalesPictureTax() { return {"MA Sales Tax", "6.25"}; }

std::optional<std::string> booksBlocker(const QuoteSheet& sheet)
{
    if (sheet.customTax)
        return "Picture-only tax rates are not sent to Zoho. Choose a Zoho Books tax, exemption, or No tax first.";
    const auto fee = sheetAssemblyFee(sheet);
    if (fee && fee->isNaN()) return assemblyFeeMessage;
    if (fee && !fee->isZero())
        return "Books drafts have no assembly fee. Clear the fee, or use Assembled to switch cabinets to their "
               "assembled SKUs.";
    return std::nullopt;
}

QuoteSheetTotals sheetTotals(const QuoteSheet& sheet, const QuoteDraft& draft)
{
    QuoteSheetTotals totals;
    totals.subtotal = draft.subtotal();
    totals.delivery = Format::roundedAmount(draft.shippingCharge);
    std::optional<Decimal> taxed;
    if (draft.discount) {
        totals.discount = draft.discountAmount();
        totals.discountLabel = draft.discount->kind == QuoteDiscount::Kind::percentage
                                   ? "Discount (" + draft.discount->value.toString() + "%)"
                                   : "Discount";
        if (totals.subtotal && !totals.discount)
            totals.errors.emplace_back("The discount is larger than the item subtotal.");
    }
    if (totals.subtotal && (totals.discount || !draft.discount))
        taxed = *totals.subtotal - totals.discount.value_or(Decimal());

    if (sheet.customTax) {
        const std::string name = text::trimmed(sheet.customTax->name);
        totals.tax.label = name.empty() ? "Sales tax" : name;
        totals.tax.shown = true;
        const auto rate = pictureTaxRate(*sheet.customTax);
        if (!rate) {
            totals.errors.emplace_back("Enter a tax rate from 0 to 100%.");
        } else {
            totals.tax.label += " (" + Format::quantity(*rate) + "%)";
            if (taxed) totals.tax.amount = Format::roundedAmount(*taxed * *rate / Decimal(100));
        }
    } else if (draft.taxExemption()) {
        totals.tax = {"Tax exempt (" + draft.taxExemption()->code + ")", Decimal(), true};
    } else if (draft.tax()) {
        totals.tax.label = draft.tax()->name;
        totals.tax.shown = true;
        totals.tax.amount = draft.estimatedTax();
    } else {
        totals.tax = {"Tax", Decimal(), false};
    }

    if (auto fee = sheetAssemblyFee(sheet)) {
        if (fee->isNaN())
            totals.errors.emplace_back(assemblyFeeMessage);
        else
            totals.assembly = Format::roundedAmount(*fee);
    }
    const bool assemblyReadable =
        sheet.assemblyFeeText.empty() || totals.assembly || text::trimmed(sheet.assemblyFeeText).empty();
    if (taxed && totals.tax.amount && assemblyReadable)
        totals.total = *taxed + totals.delivery + totals.assembly.value_or(Decimal()) + *totals.tax.amount;
    return totals;
}

}  // namespace tarnel
