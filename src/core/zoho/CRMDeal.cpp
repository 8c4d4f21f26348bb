/*
 * Checks a deal, works out its closing day and builds the body of the lead conversion that opens
 * it. conversionPayload calls validate first, so no body is built from a deal that breaks a rule.
 * The checks look at trimmed text while the members keep what was typed, so the payload trims
 * again. The keyed form skips both steps and stores the members as they stand.
 */
#include "core/zoho/CRMDeal.h"

#include "core/common/Format.h"
#include "core/common/StoredJson.h"
#include "core/common/Text.h"
#include "core/zoho/CRMRequestError.h"
#include "core/zoho/CRMValue.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

namespace {

Json recordReference(const std::string& id)
{
    Json reference = Json::object();
    reference["id"] = id;
    return reference;
}

}  // namespace

void CRMDealInput::validate() const
{
    // The limit counts user-perceived characters after trimming, so blanks around the name cost
    // nothing.
    const std::string trimmedName = text::trimmed(name);
    if (trimmedName.empty() || text::graphemeCount(trimmedName) > nameLimit) {
        throw CRMRequestError::rejected("Enter a deal name of 120 characters or fewer.");
    }
    if (amount.isNaN() || amount.isNegative()) throw CRMRequestError::rejected("Enter a deal amount of zero or greater.");
    if (amount > Decimal(100'000'000)) throw CRMRequestError::rejected("Enter a deal amount of 100,000,000 or less.");
    // IDs are checked untrimmed, so one with a blank at either end is refused; that lets
    // conversionPayload send them as they are.
    if (campaignID && !CRMValue::isID(*campaignID)) {
        throw CRMRequestError::rejected("Choose a campaign source from the list, or None.");
    }
    if (text::trimmed(stage).empty()) throw CRMRequestError::rejected("Enter your stage in the CRM deal options.");
    if (layoutID && !CRMValue::isID(*layoutID)) {
        throw CRMRequestError::rejected("Choose a pipeline with a valid CRM deal layout.");
    }
    if (currencyCode) {
        // Case and outer blanks are forgiven: " usd " passes as "USD". A present but blank code is
        // refused, unlike a blank pipeline.
        const std::string code = text::uppercased(text::trimmed(*currencyCode));
        const bool letters = code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) {
                                 return c >= 'A' && c <= 'Z';
                             });
        if (!letters) throw CRMRequestError::rejected("Choose a valid three-letter currency for the CRM deal.");
    }
}

std::string CRMDealInput::closingDate(bool walkIn, Date now, std::string_view timeZone)
{
    if (walkIn) return dayText(now, timeZone);
    // Seven calendar days rather than 168 hours, so a clock change in the zone cannot shift the
    // day: 2024-03-08 gives 2024-03-15. If the date cannot be worked out, today is used.
    return dayText(addingCalendarDays(now, 7, timeZone).value_or(now), timeZone);
}

std::string CRMDealInput::closingDateOneWeekFromToday(Date now, std::string_view timeZone)
{
    return closingDate(false, now, timeZone);
}

Json CRMDealInput::conversionPayload(std::string_view closingDate) const
{
    validate();
    // The date comes from the caller, so validate cannot cover it.
    if (!isExactDayText(closingDate)) {
        throw CRMRequestError::rejected("The deal closing date must be a valid date in YYYY-MM-DD format.");
    }
    Json deal = Json::object();
    deal["Deal_Name"] = text::trimmed(name);
    // validate checked the amount before this rounding.
    deal["Amount"] = jsonNumber(Format::roundedAmount(amount));
    deal["Stage"] = text::trimmed(stage);
    deal["Closing_Date"] = std::string(closingDate);
    if (pipeline) {
        // A blank pipeline is left out of the body instead of being sent as empty text.
        if (const std::string chosen = text::trimmed(*pipeline); !chosen.empty()) deal["Pipeline"] = chosen;
    }
    if (layoutID) deal["Layout"] = recordReference(*layoutID);
    if (currencyCode) deal["Currency"] = text::uppercased(text::trimmed(*currencyCode));
    if (campaignID) deal["Campaign_Source"] = recordReference(*campaignID);

    Json conversion = Json::object();
    conversion["overwrite"] = false;
    conversion["notify_lead_owner"] = false;
    conversion["notify_new_entity_owner"] = false;
    conversion["Deals"] = std::move(deal);
    Json payload = Json::object();
    // The conversion goes out as the single element of the "data" array.
    payload["data"] = Json::array({std::move(conversion)});
    return payload;
}

void to_json(Json& json, const CRMDealInput& deal)
{
    json = Json::object();
    json["name"] = deal.name;
    json["amount"] = jsonNumber(deal.amount);
    json["stage"] = deal.stage;
    stored::putOptional(json, "pipeline", deal.pipeline);
    stored::putOptional(json, "currencyCode", deal.currencyCode);
    stored::putOptional(json, "layoutID", deal.layoutID);
    stored::putOptional(json, "campaignID", deal.campaignID);
}

void from_json(const Json& json, CRMDealInput& deal)
{
    // The values are matched to members by position. The last four share one type, so reordering
    // them here or in the struct would still compile but swap their contents.
    deal = CRMDealInput{stored::text(json, "name"),
                        stored::decimal(json, "amount"),
                        stored::text(json, "stage"),
                        stored::optionalText(json, "pipeline"),
                        stored::optionalText(json, "currencyCode"),
                        stored::optionalText(json, "layoutID"),
                        stored::optionalText(json, "campaignID")};
}

}  // namespace tarnel
