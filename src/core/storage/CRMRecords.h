#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>

// A stand-in of the Zoho CRM domain's records, here only for the forms that a new-customer quote's
// checkpoint stores and the inputs made from its form; sending them belongs to that domain.
namespace tarnel {

struct CreatedCRMLead {
    std::string id;
    friend bool operator==(const CreatedCRMLead&, const CreatedCRMLead&) = default;
};

struct ConvertedCRMLead {
    std::string accountID;
    std::string contactID;
    std::string dealID;
    friend bool operator==(const ConvertedCRMLead&, const ConvertedCRMLead&) = default;
};

struct ImportedCRMAccount {
    std::string customerID;
    std::string accountID;
    friend bool operator==(const ImportedCRMAccount&, const ImportedCRMAccount&) = default;
};

struct CRMLeadInput {
    std::string firstName;
    std::string lastName;
    std::string email;
    std::string phone;
    friend bool operator==(const CRMLeadInput&, const CRMLeadInput&) = default;
};

struct CRMDealInput {
    std::string name;
    Decimal amount;
    std::string stage;
    std::optional<std::string> pipeline;
    std::optional<std::string> currencyCode;
    std::optional<std::string> layoutID;
    std::optional<std::string> campaignID;
    friend bool operator==(const CRMDealInput&, const CRMDealInput&) = default;
};

namespace CRMCampaign {
// True when the name, lower-cased, with every "-" a space and its words joined by single spaces, is "walk in".
bool isWalkIn(std::string_view name);
}  // namespace CRMCampaign

// Keyed forms: the member names as keys, all required (else a stored::StoredFormError).
void to_json(Json& json, const CreatedCRMLead& lead);
void from_json(const Json& json, CreatedCRMLead& lead);
void to_json(Json& json, const ConvertedCRMLead& converted);
void from_json(const Json& json, ConvertedCRMLead& converted);
void to_json(Json& json, const ImportedCRMAccount& account);
void from_json(const Json& json, ImportedCRMAccount& account);

}  // namespace tarnel
