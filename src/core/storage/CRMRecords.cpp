/*
 * Recognises walk-in campaign names and gives the small CRM ID records their stored JSON form,
 * with each from_json reading back the keys its to_json wrote.
 */
#include "core/storage/CRMRecords.h"

#include "core/common/StoredJson.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

bool CRMCampaign::isWalkIn(std::string_view name)
{
    std::u32string words;
    bool pendingSpace = false;
    for (char32_t scalar : text::scalars(text::lowercased(name))) {
        if (scalar == U'-' || text::isWhitespaceOrNewline(scalar)) {
            // A separator is only noted here and written before the next other character, so runs
            // collapse and those at the edges vanish: " Walk - In" gives "walk in", while "walkin"
            // has no separator and does not match.
            pendingSpace = !words.empty();
            continue;
        }
        if (pendingSpace) words += U' ';
        pendingSpace = false;
        words += scalar;
    }
    return words == U"walk in";
}

void to_json(Json& json, const CreatedCRMLead& lead) { json = Json{{"id", lead.id}}; }

void from_json(const Json& json, CreatedCRMLead& lead) { lead = CreatedCRMLead{stored::text(json, "id")}; }

void to_json(Json& json, const ConvertedCRMLead& converted)
{
    json = Json{{"accountID", converted.accountID}, {"contactID", converted.contactID}, {"dealID", converted.dealID}};
}

void from_json(const Json& json, ConvertedCRMLead& converted)
{
    // Filled by position: all three IDs are strings, so their order must match the struct's
    // members.
    converted = ConvertedCRMLead{stored::text(json, "accountID"), stored::text(json, "contactID"),
                                 stored::text(json, "dealID")};
}

void to_json(Json& json, const ImportedCRMAccount& account)
{
    json = Json{{"customerID", account.customerID}, {"accountID", account.accountID}};
}

void from_json(const Json& json, ImportedCRMAccount& account)
{
    account = ImportedCRMAccount{stored::text(json, "customerID"), stored::text(json, "accountID")};
}

}  // namespace tarnel
