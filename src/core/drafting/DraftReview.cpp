/*
 * Turns a proposal into finished display text, so whatever shows it has no arithmetic or
 * formatting left to do. The constructor takes the quote, its subtotals and the stock figures from
 * the context, passes each change through line() and groups the results into areas. It then fills
 * the details, suggestions, problems, lookups and footer texts. The helpers in the unnamed
 * namespace hold the wording of money and quote details. The proposal and the quote are only read.
 */
#include "core/drafting/DraftReview.h"

#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/drafting/DraftedLines.h"
#include "core/drafting/JSNumber.h"

#include <algorithm>

namespace tarnel {
namespace {

const std::string minusSign = "\u2212";
const std::string rightArrow = "\u2192";
// Carries its own trailing space, so a quantity can follow directly; the arrow has none and gets
// its spaces where it is used.
const std::string times = "\u00D7 ";

std::string reviewMoney(const std::optional<Decimal>& amount, const std::string& currency)
{
    return Format::price(amount, currency, 2);
}

// Money of a number argument; "no price" for any other value.
std::string reviewMoneyOf(const ToolValue& value, const std::string& currency)
{
    const std::optional<double> number = value.number();
    return number ? reviewMoney(JSNumber::decimal(*number), currency) : "no price";
}

// False for an absent value and for one that isn't a text, because an empty optional never equals
// a filled one. Asking for "" therefore finds only a field that was explicitly given as empty.
bool isText(const std::optional<ToolValue>& value, std::string_view text)
{
    return value && value->string() == std::optional<std::string>(std::string(text));
}

// Absent, non-text and empty values all give none here. Callers that care about the empty text ask
// isText separately.
std::optional<std::string> nonEmptyText(const std::optional<ToolValue>& value)
{
    if (!value) return std::nullopt;
    std::optional<std::string> text = value->string();
    if (!text || text->empty()) return std::nullopt;
    return text;
}

// A value without a number is not zero, so such a fee falls through to reviewMoneyOf and reads "no
// price" after its label.
bool isNumberZero(const ToolValue& value)
{
    const std::optional<double> number = value.number();
    return number && *number == 0;
}

// The order of the pushes is the order shown: who and what the quote is for, then assembly,
// discounts, tax and fees, and last the proposal's follow-up steps.
std::vector<std::string> detailTexts(const Proposal& proposal, const std::string& currency)
{
    const ToolArgs& details = proposal.details;
    const ToolArgs& pricing = proposal.pricing;
    std::vector<std::optional<std::string>> slots;
    if (auto name = nonEmptyText(details["customerName"])) slots.push_back("For " + *name);
    if (proposal.zohoCustomer && !proposal.zohoCustomer->empty())
        slots.push_back("Zoho customer " + *proposal.zohoCustomer);
    if (auto phone = nonEmptyText(details["phone"])) slots.push_back("Phone " + *phone);
    if (auto project = nonEmptyText(details["project"])) slots.push_back("Project " + *project);
    // An empty text differs from a missing argument: "" for the phone gives "No phone number",
    // while no phone argument adds nothing. For one field, either the filled or the empty wording
    // can appear, never both.
    if (isText(details["customerName"], "")) slots.push_back("No name");
    if (isText(details["phone"], "")) slots.push_back("No phone number");
    if (isText(details["project"], "")) slots.push_back("No project");
    if (proposal.assembly)
        slots.push_back(*proposal.assembly == QuoteAssemblyMode::assembled ? "Assembled" : "Unassembled (RTA)");
    // Only the boolean true counts; a false value adds no text.
    if (const auto none = pricing["noDiscount"]; none && *none == ToolValue::boolean(true))
        slots.push_back("No discount");
    if (const auto percent = pricing["discountPercent"]) slots.push_back(percent->text() + "% off");
    if (const auto amount = pricing["discountAmount"]) slots.push_back(reviewMoneyOf(*amount, currency) + " off");
    if (const auto tax = pricing["tax"]) {
        // A tax text other than these three adds nothing, and a tax rate is shown on its own
        // below, whichever choice was made here.
        if (isText(tax, "none"))
            slots.push_back("No sales tax");
        else if (isText(tax, "exempt"))
            slots.push_back("Tax exempt");
        else if (isText(tax, "default"))
            slots.push_back("Sales tax");
    }
    if (const auto rate = pricing["taxRate"]) slots.push_back("Tax " + rate->text() + "%");
    // Three cases: no fee argument adds nothing, zero says there is no fee, and anything else
    // shows the amount. The assembly fee follows the same pattern.
    if (const auto fee = pricing["deliveryFee"])
        slots.push_back(isNumberZero(*fee) ? "No delivery fee" : "Delivery " + reviewMoneyOf(*fee, currency));
    if (const auto fee = pricing["assemblyFee"])
        slots.push_back(isNumberZero(*fee) ? "No assembly fee" : "Assembly " + reviewMoneyOf(*fee, currency));
    for (const std::string& then : proposal.then) slots.push_back("Then: " + then);

    std::vector<std::string> texts;
    for (std::optional<std::string>& slot : slots) {
        if (slot && !slot->empty()) texts.push_back(std::move(*slot));
    }
    return texts;
}

}  // namespace

// Builds one row from a change. The sign, mark and quantity text are set together in one branch,
// so they can't disagree.
DraftReview::Line DraftReview::line(const LineChange& change, const std::string& currency,
                                    std::optional<std::string> stock)
{
    Line made;
    made.sku = change.sku;
    made.name = change.name;
    made.included = change.included;
    made.fresh = change.fresh;
    made.assumed = change.assumed;
    made.reason = change.reason;
    made.stock = std::move(stock);
    // The zero tests come before the equality test. From 0 to 3 reads "× 3", from 4 to 0 "remove
    // (was 4)", from 2 to 2 "× 2, kept", and from 2 to 5 "2 → 5".
    if (change.before.isZero()) {
        made.mark = Mark::add;
        made.sign = "+";
        made.quantity = times + Format::quantity(change.after);
    } else if (change.after.isZero()) {
        made.mark = Mark::remove;
        made.sign = minusSign;
        made.quantity = "remove (was " + Format::quantity(change.before) + ")";
    } else if (change.before == change.after) {
        made.mark = Mark::keep;
        made.sign = "=";
        made.quantity = times + Format::quantity(change.after) + ", kept";
    } else {
        made.mark = Mark::change;
        made.sign = rightArrow;
        made.quantity = Format::quantity(change.before) + " " + rightArrow + " " + Format::quantity(change.after);
    }
    // The price covers the whole resulting quantity, not the difference: at a rate of 120, going
    // from 2 to 3 shows 360. A known rate wins over the price list wording, and a removed line
    // keeps its price unset.
    if (!change.after.isZero()) {
        if (change.rate)
            made.price = reviewMoney(Format::roundedAmount(*change.rate * change.after), currency);
        else
            made.price = change.listed ? "price list" : "no price";
    }
    return made;
}

DraftReview::DraftReview(const Proposal& proposal, const DraftContext& context, const drafting::StockOf& stock,
                         bool busy)
{
    // The context must hold a quote; it is dereferenced without a test.
    const DraftQuote& quote = *context.quote;
    const std::string currency = quote.currencyCode().empty() ? "USD" : quote.currencyCode();
    const auto [before, after] = drafting::proposalSubtotals(context, proposal);
    // A change that is switched off doesn't count, so excluding the last list-priced line brings
    // the computed subtotal back.
    const bool fromPriceList = std::any_of(proposal.changes.begin(), proposal.changes.end(),
                                           [](const LineChange& change) { return change.included && change.listed; });

    // Must run parallel to proposal.changes, because the loop reads both with the same index.
    const std::vector<std::optional<QuoteLineStock>> stocks = drafting::changeStocks(proposal, quote.lines(), stock);
    for (std::size_t index = 0; index < proposal.changes.size(); ++index) {
        const LineChange& change = proposal.changes[index];
        // A change's own area wins even when the line is removed; "Removed" and "Lines" only
        // gather the changes without one.
        const std::string areaTitle = !change.area.empty() ? change.area : change.after.isZero() ? "Removed" : "Lines";
        Line made = line(change, currency, drafting::stockNote(stocks[index]));
        // Areas stand in the order they first appear, and later changes join an existing one.
        // Changes in Kitchen, Island, Kitchen give two areas, with both Kitchen rows in the first.
        const auto area = std::find_if(areas.begin(), areas.end(),
                                       [&areaTitle](const Area& each) { return each.title == areaTitle; });
        if (area != areas.end())
            area->lines.push_back(std::move(made));
        else
            areas.push_back({areaTitle, {std::move(made)}});
    }

    details = detailTexts(proposal, currency);
    // Resuming is tested first, so a proposal with both flags set is titled as the rest of the
    // draft.
    title = proposal.resumes     ? "The rest of the draft"
            : proposal.startOver ? "Draft \u00B7 replaces the quote's lines"
                                 : "Draft";

    for (const DraftSuggestion& suggestion : proposal.suggestions) {
        Suggestion made;
        made.sku = suggestion.sku;
        made.name = suggestion.name;
        made.quantity = times + Format::quantity(suggestion.quantity);
        if (suggestion.rate)
            made.price = reviewMoney(Format::roundedAmount(*suggestion.rate * suggestion.quantity), currency);
        else
            made.price = suggestion.listed ? "price list" : "no price";
        // Without a reason the name is repeated here, so the text is blank only if both are.
        made.reason = suggestion.reason.empty() ? suggestion.name : suggestion.reason;
        suggestions.push_back(std::move(made));
    }

    problems = proposal.problems;
    // Shortages on lines the proposal leaves alone come after the proposal's own problems.
    for (std::string& shortage : drafting::unchangedShortages(proposal, quote.lines(), stock))
        problems.push_back(std::move(shortage));
    for (const std::string& command : proposal.commands) lookups.push_back({command, text::capitalized(command)});

    // One included list-priced change is enough to replace the figure with words, whatever
    // proposalSubtotals returned.
    if (fromPriceList) {
        subtotal = "Set by the price list";
        const std::optional<BooksPriceList>& priceList = quote.draft().priceList;
        note = "Lines marked \u201Cprice list\u201D get their rates from " +
               (priceList ? priceList->name : std::string("the Books price list")) +
               " when it's applied. Tax, discounts, and fees are added then too.";
    } else {
        std::string prefix;
        // The old subtotal is shown only for a quote that has lines and only if the figure moves.
        // A missing new subtotal compares as zero: 500 before and none after gives the old amount,
        // an arrow and "no price", while 0 before and none after gives just "no price".
        if (before && *before != after.value_or(Decimal(0)) && !quote.lines().empty())
            prefix = reviewMoney(before, currency) + " " + rightArrow + " ";
        subtotal = prefix + (after ? reviewMoney(after, currency) : std::string("no price"));
        note = "Prices come from the catalog. Tax, discounts, and fees are added when it's applied.";
    }

    const auto included = std::count_if(proposal.changes.begin(), proposal.changes.end(),
                                        [](const LineChange& change) { return change.included; });
    // Gives "Apply", "Apply 1 change" or "Apply 3 changes".
    applyTitle = included == 0 ? "Apply" : "Apply " + std::to_string(included) + " change" + (included == 1 ? "" : "s");
    // The count above only words the button; proposalChanges and busy decide whether it can be
    // pressed. The lock follows busy alone, so a proposal that changes nothing is still not
    // locked.
    applyDisabled = busy || !drafting::proposalChanges(proposal);
    locked = busy;
    questions = proposal.questions;
    assumptions = proposal.assumptions;
    message = proposal.message;
}

}  // namespace tarnel
