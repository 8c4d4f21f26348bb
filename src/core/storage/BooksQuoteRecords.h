#pragma once

#include "core/common/Json.h"

#include <optional>
#include <string>

// A stand-in of the quote domain's Books records, here only for the forms that the stored snapshots
// and checkpoints keep whole; their rules belong to that domain.
namespace tarnel {

// The Books customer a quote is built for.
struct BooksQuoteCustomer {
    std::string id;
    std::string name;
    std::string company;
    std::string status;
    std::optional<std::string> currencyCode;
    std::optional<bool> isTaxable;
    std::optional<std::string> taxID;
    std::optional<std::string> taxExemptionID;
    std::optional<std::string> taxAuthorityID;

    // A Books contact (a list row or a contact detail); throws TarnelError without a valid ID.
    static BooksQuoteCustomer fromZoho(const Json& contact);

    friend bool operator==(const BooksQuoteCustomer&, const BooksQuoteCustomer&) = default;
};

// The Books quote created for a new customer.
struct CreatedEstimate {
    std::string id;
    std::string number;
    std::string status;
    std::optional<std::string> crmDealID;

    // A Books estimate object; throws TarnelError without a valid ID or unless it is a draft.
    static CreatedEstimate fromZoho(const Json& estimate);

    friend bool operator==(const CreatedEstimate&, const CreatedEstimate&) = default;
};

// A record whose keyed form belongs to the quote records (a Books item, tax, tax exemption,
// location or price list, or the quote draft): kept whole, every member as read, as the compact
// JSON text of its object.
struct KeptRecord {
    std::string objectText;

    friend bool operator==(const KeptRecord&, const KeptRecord&) = default;
};

// The local quote being built, in its own keyed form.
using QuoteDraft = KeptRecord;

// Keyed forms: member names as keys, absent optionals left out, required keys strict
// (else a stored::StoredFormError). A kept record must be a JSON object.
void to_json(Json& json, const BooksQuoteCustomer& customer);
void from_json(const Json& json, BooksQuoteCustomer& customer);
void to_json(Json& json, const CreatedEstimate& estimate);
void from_json(const Json& json, CreatedEstimate& estimate);
void to_json(Json& json, const KeptRecord& record);
void from_json(const Json& json, KeptRecord& record);

}  // namespace tarnel
