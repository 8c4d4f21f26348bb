/*
 * Converts a new-customer quote checkpoint to and from JSON, and derives from it the CRM inputs
 * and the answer to whether Zoho may already hold records. The snapshot's conversions call those
 * of the form and the progress, so the keys written by each to_json must match the ones its
 * from_json reads. Writing to disk goes through orderedStoredForm, while reading uses the plain
 * from_json.
 */
#include "core/storage/NewCustomerQuoteSnapshot.h"

#include "core/common/JSONValue.h"
#include "core/common/StoredJson.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/zoho/CRMCampaign.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// Gives no value when stored::optional finds none. A value that is there must convert: an error
// from get passes to the caller instead of counting as absent.
template <class Record>
std::optional<Record> optionalRecord(const Json& json, std::string_view key)
{
    const Json* value = stored::optional(json, key);
    if (value == nullptr) return std::nullopt;
    return value->get<Record>();
}

// Leaves the key out when there is no value, rather than writing null; optionalRecord is the
// reading side.
template <class Record>
void putRecord(Json& json, std::string_view key, const std::optional<Record>& value)
{
    if (value) json[std::string(key)] = *value;
}

}  // namespace

// A campaign name without an identifier is not enough. An identifier without a name is tested with
// an empty name.
bool NewCustomerQuoteForm::isWalkIn() const
{
    return campaignID.has_value() && CRMCampaign::isWalkIn(campaignName.value_or(""));
}

// Tests only whether each member is set, not what it holds. closingDate and linkVerified don't
// count, as they stand for no record. NewCustomerQuoteStore::clearAll deletes a checkpoint only
// when this is false, so a new member that stands for a Zoho record must be added here.
bool NewCustomerQuoteProgress::mayHaveZohoRecords() const
{
    return lead || converted || importedAccount || customer || estimate || pendingStep;
}

std::string NewCustomerQuoteProgress::recordedRecords() const
{
    std::vector<std::string> records;
    if (lead) records.push_back("CRM lead " + lead->id);
    // One conversion yields three records, and each is named so that it can be looked up by
    // itself.
    if (converted) {
        records.push_back("CRM account " + converted->accountID);
        records.push_back("CRM contact " + converted->contactID);
        records.push_back("CRM deal " + converted->dealID);
    }
    // The imported account takes precedence: when both are set, only its customer ID is listed,
    // and the other customer is left out.
    if (importedAccount) records.push_back("Books customer " + importedAccount->customerID);
    else if (customer) records.push_back("Books customer " + customer->id);
    // With number "Q-7" and ID "9" this gives "Books quote Q-7 (ID 9)"; with an empty number,
    // "Books quote 9".
    if (estimate)
        records.push_back("Books quote " + (estimate->number.empty() ? estimate->id
                                                                      : estimate->number + " (ID " + estimate->id + ")"));
    if (pendingStep) records.push_back("the unconfirmed step “" + *pendingStep + "”");
    return text::joined(records, ", ");
}

CRMLeadInput NewCustomerQuoteForm::leadInput() const { return CRMLeadInput{firstName, lastName, email, phone}; }

CRMDealInput NewCustomerQuoteForm::dealInput() const
{
    const std::string typed = text::trimmed(amount);
    // JSONValue::number works on a JSON value, so the typed text is wrapped as a JSON string
    // first. " 1200.50 " is parsed as "1200.50".
    const Json typedJson(typed);
    // Empty text is turned away before parsing. Zero is accepted below, while "-5" parses and is
    // then refused as negative.
    const auto number = typed.empty() ? std::nullopt : JSONValue::number(&typedJson);
    if (!number || number->isNegative()) {
        throw TarnelError("Enter a non-negative deal amount using numbers and a decimal point.");
    }
    std::optional<std::string> chosenPipeline;
    // A pipeline of blanks only is passed as none; any other is passed as typed, untrimmed.
    if (!text::trimmed(pipeline).empty()) chosenPipeline = pipeline;
    // Filled by position, so the values must follow the member order of CRMDealInput; the fifth is
    // left unset.
    return CRMDealInput{dealName, *number, stage, chosenPipeline, std::nullopt, pipelineLayoutID, campaignID};
}

void to_json(Json& json, const NewCustomerQuoteForm& form)
{
    // These eight texts are written even when empty, because from_json requires their keys.
    json = Json{{"firstName", form.firstName}, {"lastName", form.lastName}, {"email", form.email},
                {"phone", form.phone},         {"dealName", form.dealName}, {"amount", form.amount},
                {"stage", form.stage},         {"pipeline", form.pipeline}};
    stored::putOptional(json, "pipelineID", form.pipelineID);
    stored::putOptional(json, "pipelineLayoutID", form.pipelineLayoutID);
    stored::putOptional(json, "campaignID", form.campaignID);
    stored::putOptional(json, "campaignName", form.campaignName);
    stored::putOptional(json, "campaignChosen", form.campaignChosen);
}

void from_json(const Json& json, NewCustomerQuoteForm& form)
{
    // Filled by position in the order the struct declares its members. Many neighbours share a
    // type, so a swapped pair would compile and put values in the wrong fields.
    form = NewCustomerQuoteForm{stored::text(json, "firstName"),
                                stored::text(json, "lastName"),
                                stored::text(json, "email"),
                                stored::text(json, "phone"),
                                stored::text(json, "dealName"),
                                stored::text(json, "amount"),
                                stored::text(json, "stage"),
                                stored::text(json, "pipeline"),
                                stored::optionalText(json, "pipelineID"),
                                stored::optionalText(json, "pipelineLayoutID"),
                                stored::optionalText(json, "campaignID"),
                                stored::optionalText(json, "campaignName"),
                                stored::optionalBoolean(json, "campaignChosen")};
}

void to_json(Json& json, const NewCustomerQuoteProgress& progress)
{
    // The assignment replaces whatever json held, so it must come before the optional members are
    // added. linkVerified is written even when false, since reading requires it.
    json = Json{{"linkVerified", progress.linkVerified}};
    putRecord(json, "lead", progress.lead);
    putRecord(json, "converted", progress.converted);
    putRecord(json, "customer", progress.customer);
    putRecord(json, "importedAccount", progress.importedAccount);
    putRecord(json, "estimate", progress.estimate);
    stored::putOptional(json, "closingDate", progress.closingDate);
    stored::putOptional(json, "pendingStep", progress.pendingStep);
}

void from_json(const Json& json, NewCustomerQuoteProgress& progress)
{
    // Also filled by position. closingDate and pendingStep have the same type, so the compiler
    // wouldn't notice if they changed places.
    progress = NewCustomerQuoteProgress{optionalRecord<CreatedCRMLead>(json, "lead"),
                                        optionalRecord<ConvertedCRMLead>(json, "converted"),
                                        optionalRecord<BooksQuoteCustomer>(json, "customer"),
                                        optionalRecord<ImportedCRMAccount>(json, "importedAccount"),
                                        optionalRecord<CreatedEstimate>(json, "estimate"),
                                        stored::optionalText(json, "closingDate"),
                                        stored::optionalText(json, "pendingStep"),
                                        stored::boolean(json, "linkVerified")};
}

void to_json(Json& json, const NewCustomerQuoteSnapshot& snapshot)
{
    json = Json{{"booksID", snapshot.booksID},
                {"inventoryID", snapshot.inventoryID},
                {"region", snapshot.region},
                {"form", snapshot.form},
                {"progress", snapshot.progress},
                {"draft", snapshot.draft},
                {"invalidatedTaxSelection", snapshot.invalidatedTaxSelection}};
    stored::putOptional(json, "pendingTaxCustomerID", snapshot.pendingTaxCustomerID);
    // Left out when unset, which keeps "not recorded" distinct from a recorded false.
    stored::putOptional(json, "usesDefaultTax", snapshot.usesDefaultTax);
    stored::putOptional(json, "preservesImportedChoices", snapshot.preservesImportedChoices);
    // An empty set is written as an empty array, not left out, so it stays distinct from no set at
    // all.
    putRecord(json, "preservedRateLineIDs", snapshot.preservedRateLineIDs);
    putRecord(json, "sheet", snapshot.sheet);
}

OrderedJson orderedStoredForm(const NewCustomerQuoteSnapshot& snapshot)
{
    // The file's own keys carry no order; the quote inside keeps its writing order.
    OrderedJson ordered = OrderedJson(Json(snapshot));
    // Replaces the draft that the plain conversion has just written. The key is already there, so
    // it keeps its place and only its value changes.
    ordered["draft"] = orderedStoredForm(snapshot.draft);
    return ordered;
}

void from_json(const Json& json, NewCustomerQuoteSnapshot& snapshot)
{
    // Read into a local and moved over at the end, so a missing key or a wrong type that throws
    // midway leaves the caller's snapshot as it was.
    NewCustomerQuoteSnapshot read;
    read.booksID = stored::text(json, "booksID");
    read.inventoryID = stored::text(json, "inventoryID");
    read.region = stored::required(json, "region").get<ZohoRegion>();
    read.form = stored::required(json, "form").get<NewCustomerQuoteForm>();
    read.progress = stored::required(json, "progress").get<NewCustomerQuoteProgress>();
    read.draft = stored::required(json, "draft").get<QuoteDraft>();
    read.pendingTaxCustomerID = stored::optionalText(json, "pendingTaxCustomerID");
    read.invalidatedTaxSelection = stored::boolean(json, "invalidatedTaxSelection");
    read.usesDefaultTax = stored::optionalBoolean(json, "usesDefaultTax");
    read.preservesImportedChoices = stored::optionalBoolean(json, "preservesImportedChoices");
    if (const Json* ids = stored::optional(json, "preservedRateLineIDs")) {
        const auto list = stored::texts(*ids);
        // The set drops repeats and sorts: ["3","1","3"] becomes {"1","3"}.
        read.preservedRateLineIDs = std::set<std::string>(list.begin(), list.end());
    }
    read.sheet = optionalRecord<QuoteSheet>(json, "sheet");
    snapshot = std::move(read);
}

}  // namespace tarnel
