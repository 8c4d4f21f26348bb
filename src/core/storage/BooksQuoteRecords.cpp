#include "core/storage/BooksQuoteRecords.h"

#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

namespace tarnel {

using namespace stored;

void to_json(Json& json, const BooksQuoteCustomer& customer)
{
    json =
        Json{{"id", customer.id}, {"name", customer.name}, {"company", customer.company}, {"status", customer.status}};
    putOptional(json, "currencyCode", customer.currencyCode);
    putOptional(json, "isTaxable", customer.isTaxable);
    putOptional(json, "taxID", customer.taxID);
    putOptional(json, "taxExemptionID", customer.taxExemptionID);
    putOptional(json, "taxAuthorityID", customer.taxAuthorityID);
}

void from_json(const Json& json, BooksQuoteCustomer& customer)
{
    customer = BooksQuoteCustomer{text(json, "id"),
                                  text(json, "name"),
                                  text(json, "company"),
                                  text(json, "status"),
                                  optionalText(json, "currencyCode"),
                                  optionalBoolean(json, "isTaxable"),
                                  optionalText(json, "taxID"),
                                  optionalText(json, "taxExemptionID"),
                                  optionalText(json, "taxAuthorityID")};
}

void to_json(Json& json, const CreatedEstimate& estimate)
{
    json = Json{{"id", estimate.id}, {"number", estimate.number}, {"status", estimate.status}};
    putOptional(json, "crmDealID", estimate.crmDealID);
}

void from_json(const Json& json, CreatedEstimate& estimate)
{
    estimate =
        CreatedEstimate{text(json, "id"), text(json, "number"), text(json, "status"), optionalText(json, "crmDealID")};
}

void to_json(Json& json, const KeptRecord& record)
{
    auto parsed = parseJson(record.objectText);
    json = parsed && parsed->is_object() ? std::move(*parsed) : Json::object();
}

void from_json(const Json& json, KeptRecord& record) { record = KeptRecord{writeJson(object(json))}; }

}  // namespace tarnel
