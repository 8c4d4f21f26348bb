#include "core/storage/BooksQuoteRecords.h"

#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

namespace tarnel {

void to_json(Json& json, const BooksQuoteCustomer& customer)
{
    json =
        Json{{"id", customer.id}, {"name", customer.name}, {"company", customer.company}, {"status", customer.status}};
    stored::putOptional(json, "currencyCode", customer.currencyCode);
    stored::putOptional(json, "isTaxable", customer.isTaxable);
    stored::putOptional(json, "taxID", customer.taxID);
    stored::putOptional(json, "taxExemptionID", customer.taxExemptionID);
    stored::putOptional(json, "taxAuthorityID", customer.taxAuthorityID);
}

void from_json(const Json& json, BooksQuoteCustomer& customer)
{
    customer = BooksQuoteCustomer{stored::text(json, "id"),
                                  stored::text(json, "name"),
                                  stored::text(json, "company"),
                                  stored::text(json, "status"),
                                  stored::optionalText(json, "currencyCode"),
                                  stored::optionalBoolean(json, "isTaxable"),
                                  stored::optionalText(json, "taxID"),
                                  stored::optionalText(json, "taxExemptionID"),
                                  stored::optionalText(json, "taxAuthorityID")};
}

void to_json(Json& json, const CreatedEstimate& estimate)
{
    json = Json{{"id", estimate.id}, {"number", estimate.number}, {"status", estimate.status}};
    stored::putOptional(json, "crmDealID", estimate.crmDealID);
}

void from_json(const Json& json, CreatedEstimate& estimate)
{
    estimate = CreatedEstimate{stored::text(json, "id"), stored::text(json, "number"), stored::text(json, "status"),
                               stored::optionalText(json, "crmDealID")};
}

void to_json(Json& json, const KeptRecord& record)
{
    auto parsed = parseJson(record.objectText);
    json = parsed && parsed->is_object() ? std::move(*parsed) : Json::object();
}

void from_json(const Json& json, KeptRecord& record) { record = KeptRecord{writeJson(stored::object(json))}; }

}  // namespace tarnel
