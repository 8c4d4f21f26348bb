#pragma once

#include "core/common/Json.h"

#include <string>

namespace tarnel {

// A new customer as the Zoho CRM lead the new-customer workflow creates.
struct CRMLeadInput {
    std::string firstName;
    std::string lastName;
    std::string email;
    std::string phone;

    static constexpr std::size_t firstNameLimit = 40;
    static constexpr std::size_t lastNameLimit = 80;
    static constexpr std::size_t displayNameLimit = 100;
    static constexpr std::size_t emailLimit = 100;
    static constexpr std::size_t phoneLimit = 50;

    // The trimmed first and last names joined by one space, a blank one left out.
    std::string displayName() const;
    // Throws CRMRequestError::rejected with the first rule the form breaks.
    void validate() const;
    // The body of a lead creation, after validation.
    Json createPayload() const;

    friend bool operator==(const CRMLeadInput&, const CRMLeadInput&) = default;
};

// What each step of the new-customer workflow got back; the checkpoint keeps them, so their keyed
// forms are a storage format.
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

// The Books customer made from a CRM account, and that account.
struct ImportedCRMAccount {
    std::string customerID;
    std::string accountID;
    friend bool operator==(const ImportedCRMAccount&, const ImportedCRMAccount&) = default;
};

// Keyed forms: the member names as keys, all required (else a stored::StoredFormError).
void to_json(Json& json, const CRMLeadInput& lead);
void from_json(const Json& json, CRMLeadInput& lead);
void to_json(Json& json, const CreatedCRMLead& lead);
void from_json(const Json& json, CreatedCRMLead& lead);
void to_json(Json& json, const ConvertedCRMLead& converted);
void from_json(const Json& json, ConvertedCRMLead& converted);
void to_json(Json& json, const ImportedCRMAccount& account);
void from_json(const Json& json, ImportedCRMAccount& account);

}  // namespace tarnel
