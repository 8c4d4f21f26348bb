/*
 * Turns the estimate object in a Zoho Books answer into a checked record, and moves that record to
 * and from its stored form. Reading an answer refuses a bad ID or a status other than draft but
 * tolerates an unusable number or deal ID, while the stored form is read back as saved, without
 * testing the status again.
 */
#include "core/quote/CreatedEstimate.h"

#include "core/common/JSONValue.h"
#include "core/common/StoredJson.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/quote/QuoteJSON.h"

#include <nlohmann/json.hpp>

namespace tarnel {

CreatedEstimate CreatedEstimate::fromJson(const Json& json)
{
    CreatedEstimate estimate;
    estimate.id = QuoteJSON::requiredID(JSONValue::member(json, "estimate_id"), "a created estimate");
    // A number under "estimate_number" is not a quote number Books gave; only text is.
    const Json* number = JSONValue::member(json, "estimate_number");
    // A number of another type leaves the field empty and does not refuse the estimate.
    if (number && number->is_string()) estimate.number = QuoteJSON::text(number);
    estimate.status = text::lowercased(QuoteJSON::text(JSONValue::member(json, "status")));
    // Read as a CRM identifier is read: digits as they stand, nothing trimmed.
    const auto deal = JSONValue::string(JSONValue::member(json, "zcrm_potential_id"));
    // An identifier with any other character is dropped, not refused.
    if (deal && text::isASCIIDigits(*deal)) estimate.crmDealID = *deal;
    // The status was lower-cased above, so "Draft" passes and "sent" throws.
    if (estimate.status != "draft") throw TarnelError("Zoho did not confirm that the new estimate is a draft.");
    return estimate;
}

void to_json(Json& json, const CreatedEstimate& estimate)
{
    json = Json{{"id", estimate.id}, {"number", estimate.number}, {"status", estimate.status}};
    stored::putOptional(json, "crmDealID", estimate.crmDealID);
}

void from_json(const Json& json, CreatedEstimate& estimate)
{
    estimate = CreatedEstimate{.id = stored::text(json, "id"),
                               .number = stored::text(json, "number"),
                               .status = stored::text(json, "status"),
                               .crmDealID = stored::optionalText(json, "crmDealID")};
}

}  // namespace tarnel
