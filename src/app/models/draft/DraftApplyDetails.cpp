// A proposal's customer details and charges put on the quote, with the sentences that say so.
#include "app/models/quote/QuoteModel.h"
#include "app/models/draft/DraftApply.h"

#include "core/common/Format.h"
#include "core/drafting/DraftDetails.h"
#include "core/drafting/JSNumber.h"
#include "core/pictures/QuoteSheetTotals.h"

namespace tarnel {
namespace {

// Empty both when the key is absent and when its value gives no number, so callers treat a
// mistyped argument as one not given.
std::optional<double> numberAt(const ToolArgs& args, std::string_view key)
{
    const auto value = args[key];
    return value ? value->number() : std::nullopt;
}

std::string percentText(double value) { return Format::quantity(JSNumber::decimal(value)); }

std::string moneyText(const QuoteModel& quote, double value)
{
    const std::string currency = quote.currencyCode();
    return Format::price(JSNumber::decimal(value), currency.empty() ? "USD" : currency, 2);
}

// The first of noDiscount, discountPercent and discountAmount that is usable decides; with none of
// them the quote's discount stays as it is and nothing is said.
void applyDiscount(QuoteModel& quote, const ToolArgs& pricing, DraftApply::Pricing& out)
{
    const auto none = pricing["noDiscount"];
    // Only an explicit true clears the discount; false falls through to the figures below.
    if (none && none->boolean() == std::optional(true)) {
        quote.setDiscountKind("none");
        out.said.emplace_back("No discount.");
        return;
    }
    const auto percent = numberAt(pricing, "discountPercent");
    // `amount` holds whichever figure was found, while `percent` then tells which kind it is. With
    // discountPercent 10 and discountAmount 50, the kind is "percentage", the text "10" and the
    // sentence "10% off."
    const auto amount = percent ? percent : numberAt(pricing, "discountAmount");
    if (!amount) return;
    // A copy taken before the setters run, because they change the draft and the old discount is
    // needed if the new one is refused.
    const std::optional<QuoteDiscount> before = quote.draft().discount;
    quote.setDiscountKind(percent ? "percentage" : "amount");
    quote.setDiscountText(JSNumber::string(*amount));
    // The model reports the error only once kind and text are set, so a refused discount is
    // already on the quote here. The block below puts back the earlier kind and text, or "none" if
    // there was no discount.
    if (const auto error = quote.discountError()) {
        out.problems.push_back(*error);
        if (!before) {
            quote.setDiscountKind("none");
        } else {
            quote.setDiscountKind(std::string(rawValue(before->kind)));
            quote.setDiscountText(before->value.toString());
        }
        return;
    }
    out.said.push_back(percent ? percentText(*amount) + "% off." : moneyText(quote, *amount) + " off.");
}

// Selects a Books tax only when exactly one has this percentage. With no match, or several that
// can't be told apart by rate, the rate goes on the sheet's own picture tax instead.
void applyTaxRate(QuoteModel& quote, double rate, DraftApply::Pricing& out)
{
    // Compared as a decimal, the form the taxes carry. A tax without a percentage can't match,
    // since an empty optional never equals a filled one.
    const Decimal wanted = JSNumber::decimal(rate);
    std::vector<const BooksTax*> matching;
    for (const BooksTax& tax : quote.taxes())
        if (tax.percentage == std::optional(wanted)) matching.push_back(&tax);
    if (matching.size() == 1) {
        // Copied because `matching` points into the quote's own list, and the name is still needed
        // after the selection has changed the quote.
        const BooksTax chosen = *matching.front();
        quote.selectTax(chosen.id);
        out.said.push_back(chosen.name + " at " + percentText(rate) + "%.");
        return;
    }
    // The standard name goes only with the standard percentage. At another rate a custom name
    // already on the sheet is kept, unless it is empty or the standard one; otherwise the tax is
    // called "Sales tax".
    const QuoteSheet::PictureTax standard = maSalesPictureTax();
    std::string name = "Sales tax";
    const auto& current = quote.sheet().customTax;
    if (Decimal::parse(standard.percentageText) == std::optional(wanted))
        name = standard.name;
    else if (current && !current->name.empty() && current->name != standard.name)
        name = current->name;
    // The name has to be settled before this point, as `current` refers to the live sheet that
    // these calls change.
    if (!current) quote.usePictureTax();
    quote.updatePictureTax(name, JSNumber::string(rate));
    out.said.push_back(name + " at " + percentText(rate) + "%" + (quote.taxes().empty() ? "" : " on the picture only") +
                       ".");
}

// Knows "none", "exempt" and "default"; another mode leaves the tax alone and adds no sentence.
void applyTaxMode(QuoteModel& quote, const std::string& mode, DraftApply::Pricing& out)
{
    if (mode == "none") {
        quote.setTaxMode(QuoteTaxMode::none);
        out.said.emplace_back("No sales tax.");
    } else if (mode == "exempt") {
        const auto& exemptions = quote.taxExemptions();
        const auto& customer = quote.draft().customer();
        // The customer's exemption counts only if its ID is also in the quote's list. An ID that
        // isn't listed is handled like no exemption at all.
        const std::optional<std::string> customers = customer ? customer->taxExemptionID : std::nullopt;
        const bool customersListed =
            customers && std::any_of(exemptions.begin(), exemptions.end(),
                                     [&customers](const BooksTaxExemption& each) { return each.id == *customers; });
        // The mode changes only in the last branch, when the customer's own exemption is listed.
        // Three exemptions without the customer's among them give a problem naming 3; three with
        // it are enough to go ahead.
        if (exemptions.empty()) {
            out.problems.emplace_back(quote.taxes().empty()
                                          ? "Tax exemptions come from Zoho Books, so the tax wasn't changed."
                                          : "There are no Zoho Books tax exemptions to choose, so the tax wasn't "
                                            "changed.");
        } else if (exemptions.size() > 1 && !customersListed) {
            out.problems.push_back("Choose which of the " + std::to_string(exemptions.size()) +
                                   " Zoho Books tax exemptions applies under Charges; the tax wasn't changed.");
        } else if (!customersListed) {
            // The organization's only exemption is not the customer's just because it is the only one.
            out.problems.emplace_back("The quote's customer has no Zoho Books tax exemption of their own, so the tax "
                                      "wasn't changed: choose " + exemptions.front().code +
                                      " under Charges if it applies.");
        } else {
            quote.setTaxMode(QuoteTaxMode::exempt);
            // Read after the mode is set, so the sentence names the exemption the draft now holds.
            const auto& now = quote.draft().taxExemption();
            out.said.push_back(now ? "Tax exempt, " + now->code + "." : "Tax exempt.");
        }
    } else if (mode == "default") {
        // With Books taxes the mode is switched and the sentence names whatever tax the draft then
        // has. Without them, the standard picture tax is written over the sheet's name and
        // percentage.
        if (!quote.taxes().empty()) {
            quote.setTaxMode(QuoteTaxMode::tax);
            const auto& tax = quote.draft().tax();
            if (!tax)
                out.said.emplace_back("Sales tax.");
            else if (tax->percentage)
                out.said.push_back(tax->name + " at " + Format::quantity(*tax->percentage) + "%.");
            else
                out.said.push_back(tax->name + ".");
        } else {
            const QuoteSheet::PictureTax standard = maSalesPictureTax();
            if (!quote.sheet().customTax) quote.usePictureTax();
            quote.updatePictureTax(standard.name, standard.percentageText);
            out.said.push_back(standard.name + " at " + standard.percentageText + "%.");
        }
    }
}

}  // namespace

std::vector<std::string> DraftApply::applyDetails(const ToolArgs& details) const
{
    if (!quote_) return {};
    QuoteModel& quote = *quote_;
    drafting::DetailsOnSheet written = drafting::detailsOnSheet(quote.sheet(), details);
    if (!(written.sheet == quote.sheet())) quote.setSheet(written.sheet);
    // The phone goes on the form only while the new customer hasn't been started.
    if (written.newCustomerPhone && quote.isNewCustomer() && !quote.newCustomerStarted()) {
        NewCustomerQuoteForm form = quote.newCustomerForm();
        form.phone = *written.newCustomerPhone;
        quote.setNewCustomerForm(std::move(form));
    }
    // The move is explicit because returning a member of a local object would otherwise copy it.
    return std::move(written.said);
}

// The tax mode is applied after the tax rate, so it has the last word: taxRate 6 with tax "none"
// ends without tax, and both sentences are in `said`.
DraftApply::Pricing DraftApply::applyPricing(const ToolArgs& pricing) const
{
    Pricing out;
    if (!quote_) return out;
    QuoteModel& quote = *quote_;
    applyDiscount(quote, pricing, out);
    if (const auto rate = numberAt(pricing, "taxRate")) applyTaxRate(quote, *rate, out);
    if (const auto delivery = numberAt(pricing, "deliveryFee")) {
        // Zero is written as empty text. Editing must be finished before the error is read, since
        // the error decides whether a problem or a sentence is reported.
        quote.shipping().setText(*delivery == 0 ? "" : JSNumber::string(*delivery));
        quote.shipping().finishEditing();
        if (const auto& error = quote.shipping().error())
            out.problems.push_back(*error);
        else
            out.said.push_back(*delivery == 0 ? "No delivery fee." : "Delivery " + moneyText(quote, *delivery) + ".");
    }
    if (const auto assembly = numberAt(pricing, "assemblyFee")) {
        QuoteSheet sheet = quote.sheet();
        sheet.assemblyFeeText = *assembly == 0 ? "" : JSNumber::string(*assembly);
        quote.setSheet(std::move(sheet));
        out.said.push_back(*assembly == 0 ? "No assembly fee." : "Assembly " + moneyText(quote, *assembly) + ".");
    }
    if (const auto mode = pricing["tax"]) {
        if (const auto text = mode->string()) applyTaxMode(quote, *text, out);
    }
    return out;
}

}  // namespace tarnel
