#pragma once

#include "core/catalog/ZohoRegion.h"
#include "core/common/Json.h"
#include "core/quote/BooksQuoteRecords.h"
#include "core/quote/CreatedEstimate.h"
#include "core/quote/QuoteDraft.h"
#include "core/storage/QuotePictureRecords.h"
#include "core/zoho/CRMDeal.h"
#include "core/zoho/CRMLead.h"

#include <optional>
#include <set>
#include <string>

namespace tarnel {

// The lead and deal details typed for a customer who is not yet in Zoho.
struct NewCustomerQuoteForm {
    std::string firstName;
    std::string lastName;
    std::string email;
    std::string phone;
    std::string dealName;
    std::string amount;  // as typed
    std::string stage = "Qualification";
    std::string pipeline;
    std::optional<std::string> pipelineID;
    std::optional<std::string> pipelineLayoutID;
    std::optional<std::string> campaignID;
    std::optional<std::string> campaignName;
    std::optional<bool> campaignChosen;

    // A campaign is chosen and its name is the walk-in campaign's.
    bool isWalkIn() const;
    CRMLeadInput leadInput() const;
    // Throws TarnelError "Enter a non-negative deal amount using numbers and a decimal point." when
    // the trimmed amount is empty, not a plain decimal number, or negative.
    CRMDealInput dealInput() const;

    friend bool operator==(const NewCustomerQuoteForm&, const NewCustomerQuoteForm&) = default;
};

// The Zoho steps of a new-customer quote done so far.
struct NewCustomerQuoteProgress {
    std::optional<CreatedCRMLead> lead;
    std::optional<ConvertedCRMLead> converted;
    std::optional<BooksQuoteCustomer> customer;
    std::optional<ImportedCRMAccount> importedAccount;
    std::optional<CreatedEstimate> estimate;
    std::optional<std::string> closingDate;
    // The step started whose result is not recorded yet: a request with an unconfirmed result,
    // never repeated on its own.
    std::optional<std::string> pendingStep;
    bool linkVerified = false;

    // Zoho may hold records of this quote: a write is pending, or a lead, conversion, import or
    // Books quote is recorded. Such a checkpoint is the only local trace of them.
    bool mayHaveZohoRecords() const;
    // The recorded records for a person to look up, "CRM lead 1, CRM account 2, …", with the
    // unconfirmed step last; empty when nothing is recorded.
    std::string recordedRecords() const;

    friend bool operator==(const NewCustomerQuoteProgress&, const NewCustomerQuoteProgress&) = default;
};

// One recovery checkpoint: everything needed to go on with a new-customer quote after a stop.
struct NewCustomerQuoteSnapshot {
    std::string booksID;
    std::string inventoryID;
    ZohoRegion region = ZohoRegion::us;
    NewCustomerQuoteForm form;
    NewCustomerQuoteProgress progress;
    QuoteDraft draft;
    std::optional<std::string> pendingTaxCustomerID;
    bool invalidatedTaxSelection = false;
    std::optional<bool> usesDefaultTax;
    std::optional<bool> preservesImportedChoices;
    std::optional<std::set<std::string>> preservedRateLineIDs;
    std::optional<QuoteSheet> sheet;

    friend bool operator==(const NewCustomerQuoteSnapshot&, const NewCustomerQuoteSnapshot&) = default;
};

// Keyed forms: member names as keys, absent optionals left out; every other member is required
// when reading (else a stored::StoredFormError), keys not listed are ignored.
void to_json(Json& json, const NewCustomerQuoteForm& form);
void from_json(const Json& json, NewCustomerQuoteForm& form);
void to_json(Json& json, const NewCustomerQuoteProgress& progress);
void from_json(const Json& json, NewCustomerQuoteProgress& progress);
void to_json(Json& json, const NewCustomerQuoteSnapshot& snapshot);
void from_json(const Json& json, NewCustomerQuoteSnapshot& snapshot);
// The file's JSON, with the quote's keys in their writing order.
OrderedJson orderedStoredForm(const NewCustomerQuoteSnapshot& snapshot);

}  // namespace tarnel
