/*
 * Converts one estimate record into a quote draft and refuses it when a rule in it has no place in
 * the draft. The header comes first: customer, discount, price list, shipping and location. The
 * lines follow, and their checks use the discount and location already set on the draft. At the
 * end the draft's own total and tax are compared with the amounts the record states, which catches
 * differences that the single checks let through. The draft stays local until the return, so an
 * exception leaves no half-built result behind.
 */
#include "core/quote/BooksEstimateImport.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/quote/QuoteJSON.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// Being noreturn, it lets callers use an optional right after "if (!value) refuseRules();".
[[noreturn]] void refuseRules()
{
    throw TarnelError(
        "This quote uses pricing or tax rules the editor cannot represent. The current quote was kept.");
}

std::string memberText(const Json& json, std::string_view key) { return QuoteJSON::text(JSONValue::member(json, key)); }

// A member that is missing, null or blank passes; anything else must read as the number zero.
void requireZeroWhenGiven(const Json& json, std::string_view key)
{
    const Json* value = JSONValue::member(json, key);
    if (value == nullptr || value->is_null() || QuoteJSON::text(value).empty()) return;
    const auto number = JSONValue::number(value);
    if (!number || !number->isZero()) refuseRules();
}

// The member of the line, else of the estimate, else `fallback`; present members pass unchanged.
Json lineOrEstimate(const Json& line, const Json& estimate, std::string_view key, Json fallback)
{
    // Whatever member is found on the line wins, even if its content is unusable; the estimate is
    // asked only when the line has no such member.
    if (const Json* value = JSONValue::member(line, key)) return *value;
    if (const Json* value = JSONValue::member(estimate, key)) return *value;
    return fallback;
}

Json memberOrNull(const Json& json, std::string_view key)
{
    const Json* value = JSONValue::member(json, key);
    return value != nullptr ? *value : Json(nullptr);
}

}  // namespace

BooksEstimateImport BooksEstimateImport::fromJson(const Json& json)
{
    std::string id;
    try {
        // The reader's own error is replaced by a message that names the estimate as the record at
        // fault.
        id = QuoteJSON::requiredID(JSONValue::member(json, "estimate_id"), "an estimate");
    } catch (const TarnelError&) {
        throw TarnelError("Zoho returned an estimate without a valid ID.");
    }

    const std::string currency = memberText(json, "currency_code");
    const Json* items = JSONValue::objectList(json, "line_items");
    // The total has to read as a number here because the comparison near the end dereferences it
    // without another test.
    if (currency.empty() || !JSONValue::number(json, "total") || items == nullptr || items->empty()) {
        throw TarnelError("The quote is missing its currency, total, or line items. The current quote was kept.");
    }
    requireZeroWhenGiven(json, "adjustment");
    // Only an explicit true refuses; an estimate without the flag passes.
    if (JSONValue::boolean(json, "is_inclusive_tax") == true) refuseRules();

    std::string customerID;
    try {
        customerID = QuoteJSON::requiredID(JSONValue::member(json, "customer_id"), "the quote customer");
    } catch (const TarnelError&) {
        throw TarnelError("Zoho returned the quote customer without a valid ID.");
    }
    // The estimate names these fields differently from a customer record, so a small record is
    // built with the keys that BooksQuoteCustomer::fromJson reads. Company and status are not
    // given and come out empty.
    const Json customerJson{{"contact_id", customerID},
                            {"contact_name", memberText(json, "customer_name")},
                            {"currency_code", currency},
                            {"tax_authority_id", memberOrNull(json, "tax_authority_id")}};
    QuoteDraft draft({}, BooksQuoteCustomer::fromJson(customerJson));
    draft.booksQuote = BooksQuoteReference{id, memberText(json, "estimate_number")};
    draft.designLink = DesignLink::fromBooksReference(memberText(json, "reference_number"));

    // "10%" becomes a percentage of 10 and "15.00" an amount of 15. A zero in either form leaves
    // the draft without a discount, whatever the discount type says.
    if (std::string discount = memberText(json, "discount"); !discount.empty()) {
        const bool percentage = discount.ends_with('%');
        if (percentage) discount.pop_back();
        // Wrapped in Json so that the remaining text goes through the same number reader as the
        // other fields.
        const Json discountText = discount;
        const auto value = JSONValue::number(&discountText);
        if (!value) refuseRules();
        if (!value->isZero()) {
            // Unlike the inclusive tax flag, a missing is_discount_before_tax refuses here,
            // because a discount that counts must state its order.
            if (memberText(json, "discount_type") != "entity_level" ||
                JSONValue::boolean(json, "is_discount_before_tax") != true) {
                refuseRules();
            }
            draft.discount =
                QuoteDiscount{percentage ? QuoteDiscount::Kind::percentage : QuoteDiscount::Kind::amount, *value};
        }
    }

    const Json* priceBook = JSONValue::member(json, "pricebook_id");
    if (const auto priceListID = QuoteJSON::optionalID(priceBook)) {
        draft.priceList = BooksPriceList::fromJson(Json{{"pricebook_id", *priceListID},
                                                        {"pricebook_name", memberText(json, "pricebook_name")},
                                                        {"currency_code", currency}});
    } else if (!QuoteJSON::text(priceBook).empty()) {
        refuseRules();
    }

    if (const Json* shipping = JSONValue::member(json, "shipping_charge")) {
        const auto charge = JSONValue::number(shipping);
        if (!charge || charge->isNegative()) refuseRules();
        draft.shippingCharge = *charge;
    }

    // Has to be set before the loop, which compares the location of each line with it.
    const Json* locationMember = JSONValue::member(json, "location_id");
    if (const auto locationID = QuoteJSON::optionalID(locationMember)) {
        draft.location = BooksLocation::fromJson(
            Json{{"location_id", *locationID}, {"location_name", memberText(json, "location_name")}});
    } else if (!QuoteJSON::text(locationMember).empty()) {
        refuseRules();
    }

    std::optional<std::string> treatment;
    std::size_t position = 0;
    for (const Json& item : *items) {
        const auto quantity = JSONValue::number(item, "quantity");
        if (!quantity || !(*quantity > Decimal())) refuseRules();
        const auto rate = JSONValue::number(item, "rate");
        if (!rate || rate->isNegative()) refuseRules();
        // The stated line total may differ from quantity times rate by one cent: 3 at 19.99 is
        // 59.97, so 59.98 passes and 59.99 refuses. With a discount on the whole quote this test
        // is skipped, and the comparison of totals below still applies.
        if (!draft.discount) {
            if (const auto itemTotal = JSONValue::number(item, "item_total")) {
                Decimal difference = *itemTotal - *quantity * *rate;
                if (difference.isNegative()) difference = -difference;
                if (difference > Decimal::parse("0.01").value()) refuseRules();
            }
        }
        // The draft line built below carries no discount, so one given on the line must be zero.
        requireZeroWhenGiven(item, "discount");
        requireZeroWhenGiven(item, "discount_amount");
        const Json* itemID = JSONValue::member(item, "item_id");
        std::optional<std::string> booksItemID = QuoteJSON::optionalID(itemID);
        if (!booksItemID && !QuoteJSON::text(itemID).empty()) refuseRules();
        // The position keeps line IDs distinct when the same item appears twice: the first line of
        // estimate 42 is "estimate-42-0".
        draft.lines.push_back(QuoteDraftLine{"estimate-" + id + "-" + std::to_string(position), std::move(booksItemID),
                                             memberText(item, "name"), memberText(item, "sku"),
                                             memberText(item, "description"), memberText(item, "unit"), *quantity,
                                             *rate});

        // A tax_id member on the line hides the estimate's, even when it is blank; the exemption
        // below works the same way.
        const std::string taxText = QuoteJSON::text(
            JSONValue::member(item, "tax_id") != nullptr ? JSONValue::member(item, "tax_id") : JSONValue::member(json, "tax_id"));
        const Json* exemptionMember = JSONValue::member(item, "tax_exemption_id") != nullptr
                                          ? JSONValue::member(item, "tax_exemption_id")
                                          : JSONValue::member(json, "tax_exemption_id");
        const std::string exemptionText = QuoteJSON::text(exemptionMember);
        if (!taxText.empty() && !exemptionText.empty()) refuseRules();
        // The draft holds one tax treatment, so every line must produce the same key. The colon
        // keeps the two kinds apart: tax 12 gives "12:", exemption 12 gives ":12", and a line with
        // neither gives ":", which also conflicts with a taxed line.
        const std::string key = taxText + ":" + exemptionText;
        if (treatment && *treatment != key) refuseRules();
        treatment = key;
        if (!taxText.empty()) {
            BooksTax tax = BooksTax::fromJson(Json{{"tax_id", taxText},
                                                   {"tax_name", lineOrEstimate(item, json, "tax_name", "Loaded quote tax")},
                                                   {"tax_percentage", lineOrEstimate(item, json, "tax_percentage", nullptr)},
                                                   {"tax_authority_id", memberOrNull(json, "tax_authority_id")}});
            if (!tax.percentage) refuseRules();
            // Equal keys only prove equal tax IDs. The percentage can still differ between lines,
            // say 6.25 and 7, so it is compared before setTax replaces the earlier tax.
            if (draft.tax() && (draft.tax()->id != tax.id || !draft.tax()->percentage ||
                                !(*draft.tax()->percentage == *tax.percentage))) {
                refuseRules();
            }
            draft.setTax(std::move(tax));
        } else if (!exemptionText.empty()) {
            draft.setTaxExemption(BooksTaxExemption::fromJson(
                Json{{"tax_exemption_id", exemptionText},
                     {"tax_exemption_code", lineOrEstimate(item, json, "tax_exemption_code", "Loaded quote exemption")}}));
        }
        const std::string lineLocation = memberText(item, "location_id");
        // A line may leave its location out, but one that is given must be the location of the
        // whole quote.
        if (!lineLocation.empty() &&
            (!QuoteJSON::isBooksID(lineLocation) || !draft.location || draft.location->id != lineLocation)) {
            refuseRules();
        }
        ++position;
    }

    // The allowance grows by a cent with each line, as rounding can differ per line: three lines
    // give 0.01 * (3 + 2) = 0.05.
    const Decimal tolerance = Decimal::parse("0.01").value() * Decimal(static_cast<std::int64_t>(items->size() + 2));
    const auto withinTolerance = [&](const Decimal& a, const Decimal& b) {
        Decimal difference = a - b;
        if (difference.isNegative()) difference = -difference;
        return !(difference > tolerance);
    };
    const auto total = draft.total();
    if (!total || !withinTolerance(*total, *JSONValue::number(json, "total"))) refuseRules();
    const auto taxTotal = JSONValue::number(json, "tax_total");
    const auto estimatedTax = draft.estimatedTax();
    // Compared only when the record states a tax total and the draft can estimate one.
    if (taxTotal && estimatedTax && !withinTolerance(*estimatedTax, *taxTotal)) refuseRules();

    // Runs last, on the complete draft, and throws if the draft breaks its own rules.
    draft.validate();
    return BooksEstimateImport(std::move(id), currency, std::move(draft));
}

}  // namespace tarnel
