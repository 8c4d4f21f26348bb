// Zoho CRM: the one write primitive, deal pipelines and campaigns, lead creation and conversion.
// These read the relayed answer themselves, with sentences that name the CRM step.
#include "core/zoho/ZohoClient.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/zoho/CRMRequestError.h"
#include "core/zoho/CRMValue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_set>

namespace tarnel {

namespace {

// A CRM answer's body as an object; anything else reads as an empty object.
Json crmAnswerObject(const ZohoRelayResponse& response)
{
    auto parsed = parseJson(response.body);
    // With an empty object, later lookups simply find nothing, so a body that isn't JSON is
    // handled through the HTTP status and the fallback sentences.
    return parsed && parsed->is_object() ? std::move(*parsed) : Json::object();
}

bool crmSucceeded(int status) { return status >= 200 && status <= 299; }
bool crmAccessDenied(int status) { return status == 401 || status == 403; }

// Zoho's "message" cut for a sentence, or the fallback when it has none.
std::string crmMessage(const Json& object, std::string_view fallback, bool numbersToo)
{
    const Json* message = JSONValue::member(object, "message");
    std::optional<std::string> said;
    // `numbersToo` selects the reader: `JSONValue::string` when set, otherwise nothing but a JSON
    // string is accepted and other types give the fallback.
    if (numbersToo) {
        said = JSONValue::string(message);
    } else if (message && message->is_string()) {
        said = message->get<std::string>();
    }
    return said ? text::firstScalars(*said, ZohoClient::messageLimit) : std::string(fallback);
}

// An identifier given itself or as an object's "id".
std::optional<std::string> crmRecordID(const Json* value)
{
    // The bare form is tried first, then the object form, so callers need not know which one Zoho
    // used for a converted record.
    if (auto id = CRMValue::id(value)) return id;
    if (value && value->is_object()) return CRMValue::id(JSONValue::member(*value, "id"));
    return std::nullopt;
}

}  // namespace

// Sends one POST and sorts every failure into two kinds. `rejected` means the write is taken as
// not done, so the step can be retried; `uncertain` means CRM may have changed and has to be
// checked first, since a blind retry could create a duplicate. Nothing is retried here. On success
// the single record's "details" object is returned.
Json ZohoClient::crmWrite(std::string_view path, const Json& payload, std::stop_token stop)
{
    std::string body;
    try {
        // Serialized before anything is sent, so a failure here is certain to have changed nothing
        // and can be reported as rejected.
        body = writeJson(payload);
    } catch (...) {
        throw CRMRequestError::rejected("The customer or deal contains values that cannot be sent to Zoho CRM.");
    }

    ZohoRelayResponse response;
    try {
        response = relay(path, std::nullopt, {}, ZohoRelayService::crm, RequestMethod::post(std::move(body)), false,
                         nullptr, stop);
    } catch (const CRMRequestError&) {
        throw;
    } catch (...) {
        throw CRMRequestError::uncertain(
            "Zoho CRM did not confirm the result. Check CRM before retrying to avoid a duplicate. " +
            failureText(std::current_exception()));
    }

    const Json root = crmAnswerObject(response);
    const int status = response.status;
    // Rate limits and denied access are settled before the body is examined, which also keeps 429,
    // 401 and 403 out of the general 4xx rule further down. `block` is given the pause derived
    // from this response.
    if (status == 429) {
        block(rateLimitPause(response), false);
        throw CRMRequestError::rejected("Zoho CRM is limiting requests. Wait a minute before retrying this step.");
    }
    if (crmAccessDenied(status)) {
        throw CRMRequestError::rejected("Zoho CRM access was denied. Check your permission to create and convert "
                                        "leads, accounts, contacts, and deals. " +
                                        ZohoRelayText::reconnectCRM());
    }

    const Json* records = JSONValue::objectList(root, "data");
    const bool hasRecords = records && !records->empty();
    // Falls back to the root when "data" is missing or empty, so an error reported at the top
    // level is read by the same code as one reported per record. Both choices refer into `root`,
    // which lives until the method ends.
    const Json& record = hasRecords ? records->front() : root;
    // The "unknown" default is tested again below: it keeps an answer without a code from counting
    // as a clear refusal.
    const std::string code = JSONValue::string(record, "code").value_or("unknown");
    const std::optional<std::string> recordStatus = JSONValue::string(record, "status");
    const Json* details = JSONValue::member(record, "details");

    // The HTTP status, the code and the record status must all agree before the write counts as
    // done; a 200 alone can still carry a refused record.
    if (crmSucceeded(status) && code == "SUCCESS" && recordStatus == "success") {
        // A success without exactly one record and its details is uncertain rather than rejected,
        // because CRM may well have saved something.
        if (hasRecords && records->size() == 1 && details && details->is_object()) return *details;
        throw CRMRequestError::uncertain("Zoho CRM reported success without record details. Check CRM before retrying.");
    }

    std::string field;
    if (details && details->is_object()) {
        // Names the offending field when Zoho gives one, so the user can tell which value to
        // correct.
        const Json* apiName = JSONValue::member(*details, "api_name");
        if (apiName && apiName->is_string()) {
            field = " Field: " + text::firstScalars(apiName->get<std::string>(), crmFieldNameLimit) + ".";
        }
    }
    const std::string sentence = "Zoho CRM: " + crmMessage(record, "Unexpected CRM response.", true) + field + " (" +
                                 code + ", HTTP " + std::to_string(status) + ").";
    // A 4xx is a definite refusal, except 408, where the request timed out and its outcome is
    // open. So 400 is rejected, while 408 and 502 end as uncertain.
    const bool refused = status >= 400 && status <= 499 && status != 408;
    // Covers a refusal delivered with a 2xx status. It needs both status "error" and a real code;
    // a 200 with an unreadable body has neither and stays uncertain.
    const bool refusedRecord = crmSucceeded(status) && recordStatus == "error" && code != "unknown";
    if (refused || refusedRecord) throw CRMRequestError::rejected(sentence);
    throw CRMRequestError::uncertain(sentence + " Check CRM before retrying to avoid a duplicate.");
}

// Returns only an answer whose `name` entry is a list of objects, or an empty list after a 204;
// everything else throws. `crmPipelines` relies on this when it dereferences the list without a
// check. Failures are plain `TarnelError`s, as a read has no uncertain outcome to report.
Json ZohoClient::crmSettings(std::string_view name, const ZohoQuery& query, std::stop_token stop)
{
    const ZohoRelayResponse response = relay("settings/" + std::string(name), std::nullopt, query,
                                             ZohoRelayService::crm, RequestMethod::get(), false, nullptr, stop);
    Json answer = crmAnswerObject(response);
    const int status = response.status;
    if (status == 429) {
        block(rateLimitPause(response), false);
        throw TarnelError("Zoho CRM is limiting requests. Wait a minute before refreshing pipelines.");
    }
    if (crmAccessDenied(status)) {
        throw TarnelError("Zoho CRM pipeline access was denied. Check your CRM layout permissions. " +
                          ZohoRelayText::reconnectCRM());
    }
    // Must come before the success test: 204 lies within 200 to 299 but has no body, so it would
    // fail the list check and be reported as an error. For "layouts" the result is {"layouts":
    // []}.
    if (status == 204) {
        Json none = Json::object();
        none[std::string(name)] = Json::array();
        return none;
    }
    if (crmSucceeded(status) && JSONValue::objectList(answer, name)) return answer;
    throw TarnelError("Could not sync CRM pipelines: " + crmMessage(answer, "Incomplete settings response.", false) +
                      " (HTTP " + std::to_string(status) + ").");
}

// Makes one request for the layouts and then one for each usable layout, in turn. Any failure
// drops the whole result, so callers get the complete set or an exception.
std::vector<CRMPipeline> ZohoClient::crmPipelines(std::stop_token stop)
{
    const Json layoutAnswer = crmSettings("layouts", {{"module", "Deals"}}, stop);
    std::vector<CRMPipeline> pipelines;
    std::unordered_set<std::string> seen;
    const Json& layouts = *JSONValue::objectList(layoutAnswer, "layouts");
    for (std::size_t index = 0; index < layouts.size(); ++index) {
        const Json& layout = layouts[index];
        const Json* visible = JSONValue::member(layout, "visible");
        const Json* status = JSONValue::member(layout, "status");
        // Only an explicit false or "inactive" hides a layout; one that lacks these fields is
        // kept.
        if ((visible && visible->is_boolean() && !visible->get<bool>()) ||
            (status && status->is_string() && status->get<std::string>() == "inactive")) {
            continue;
        }
        const auto layoutID = CRMValue::id(JSONValue::member(layout, "id"));
        const Json* layoutName = JSONValue::member(layout, "name");
        if (!layoutID || !layoutName || !layoutName->is_string()) {
            throw TarnelError("Zoho CRM returned an incomplete deal layout. Refresh pipelines and try again.");
        }
        const Json answer = crmSettings("pipeline", {{"layout_id", *layoutID}}, stop);
        const Json& rows = *JSONValue::objectList(answer, "pipeline");
        for (std::size_t row = 0; row < rows.size(); ++row) {
            CRMPipeline pipeline = CRMPipeline::fromZoho(rows[row], *layoutID, layoutName->get<std::string>());
            // `seen` spans all layouts, so an ID repeated under two of them fails as well. This is
            // stricter than `crmCampaigns`, which skips repeats.
            if (!seen.insert(pipeline.id).second) {
                throw TarnelError("Zoho CRM returned duplicate pipelines. Refresh pipelines and try again.");
            }
            pipelines.push_back(std::move(pipeline));
        }
    }

    std::vector<std::pair<std::string, CRMPipeline>> keyed;
    keyed.reserve(pipelines.size());
    for (CRMPipeline& pipeline : pipelines) {
        // Each key is built once, not on every comparison, and before the pipeline is moved from.
        // Adding the layout name orders pipelines that share a name: two called "Standard" sort by
        // their layouts.
        std::string key = text::localizedStandardSortKey(pipeline.displayName + " \u00B7 " + pipeline.layoutName);
        keyed.emplace_back(std::move(key), std::move(pipeline));
    }
    // Compares keys alone, and being stable, leaves pipelines with equal keys in the order Zoho
    // sent them.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CRMPipeline> sorted;
    sorted.reserve(keyed.size());
    for (auto& entry : keyed) sorted.push_back(std::move(entry.second));
    return sorted;
}

// Reads pages until Zoho reports no more, then sorts once. Any error discards the pages already
// read.
std::vector<CRMCampaign> ZohoClient::crmCampaigns(std::stop_token stop)
{
    std::vector<CRMCampaign> campaigns;
    std::unordered_set<std::string> seen;
    for (int page = 1;; ++page) {
        const ZohoQuery query{{"fields", "Campaign_Name"},
                              {"per_page", std::to_string(crmCampaignPageSize)},
                              {"page", std::to_string(page)}};
        const ZohoRelayResponse response =
            relay("Campaigns", std::nullopt, query, ZohoRelayService::crm, RequestMethod::get(), false, nullptr, stop);
        const Json answer = crmAnswerObject(response);
        const int status = response.status;
        // No content ends the list normally and keeps what earlier pages gave; on page 1 the
        // result is empty.
        if (status == 204) break;
        if (status == 429) {
            block(rateLimitPause(response), false);
            throw TarnelError("Zoho CRM is limiting requests. Wait a minute before refreshing campaigns.");
        }
        if (crmAccessDenied(status)) {
            throw TarnelError("Zoho CRM campaign access was denied. Check your permission to read campaigns; you can "
                              "choose None meanwhile. " +
                              ZohoRelayText::reconnectCRM());
        }
        const Json* rows = JSONValue::objectList(answer, "data");
        if (!crmSucceeded(status) || !rows) {
            throw TarnelError("Could not load CRM campaigns: " + crmMessage(answer, "Incomplete campaign list.", false) +
                              " (HTTP " + std::to_string(status) + ").");
        }
        for (std::size_t row = 0; row < rows->size(); ++row) {
            CRMCampaign campaign = CRMCampaign::fromZoho((*rows)[row]);
            // A campaign can turn up again if the list shifts between page requests, so a repeat
            // is skipped and the first copy kept.
            if (seen.insert(campaign.id).second) campaigns.push_back(std::move(campaign));
        }
        const Json* info = JSONValue::member(answer, "info");
        const Json* more = info ? JSONValue::member(*info, "more_records") : nullptr;
        // Anything but a literal true ends the read, including a missing "info", so without that
        // flag only one page is fetched.
        if (!more || !more->is_boolean() || !more->get<bool>()) break;
        // Tested after the flag, so a list that ends exactly on the last allowed page is returned;
        // the error is raised only if Zoho says there is more.
        if (page >= crmCampaignPageLimit) {
            throw TarnelError("Zoho CRM has more than 1,000 campaigns, more than Tarnel lists. Choose None, or remove "
                              "old campaigns in CRM.");
        }
    }
    return CRMCampaign::sorted(std::move(campaigns));
}

CreatedCRMLead ZohoClient::createCRMLead(const CRMLeadInput& input, std::stop_token stop)
{
    const Json details = crmWrite("Leads", input.createPayload(), stop);
    const auto id = CRMValue::id(JSONValue::member(details, "id"));
    // The write was already reported as successful, so the lead probably exists. Calling this
    // rejected would invite a retry and a second lead.
    if (!id) {
        throw CRMRequestError::uncertain(
            "Zoho CRM reported a created lead without a valid ID. Check CRM before retrying.");
    }
    return CreatedCRMLead{*id};
}

// Returns normally only when Zoho shows no matching account or contact; every other outcome
// throws. All failures are rejected, never uncertain, because this is a read that runs before the
// conversion. The ID goes into the path unchecked, so the caller must validate it, as
// `convertCRMLead` does.
void ZohoClient::ensureNewCRMConversion(std::string_view leadID, std::stop_token stop)
{
    ZohoRelayResponse response;
    try {
        response = relay("Leads/" + std::string(leadID) + "/__conversion_options", std::nullopt, {},
                         ZohoRelayService::crm, RequestMethod::get(), false, nullptr, stop);
    } catch (...) {
        throw CRMRequestError::rejected(
            "Zoho CRM could not check whether this customer already exists. Retry the conversion check. " +
            failureText(std::current_exception()));
    }
    const int status = response.status;
    // No content means there are no conversion options to report, which counts as no existing
    // customer.
    if (status == 204) return;
    if (crmAccessDenied(status)) {
        throw CRMRequestError::rejected("Zoho CRM denied the existing-customer check. Check lead permissions. " +
                                        ZohoRelayText::reconnectCRM());
    }
    if (status == 429) {
        block(rateLimitPause(response), false);
        throw CRMRequestError::rejected(
            "Zoho CRM is limiting requests. Wait a minute before retrying the conversion check.");
    }

    const Json answer = crmAnswerObject(response);
    const Json* options = JSONValue::member(answer, "__conversion_options");
    if (!crmSucceeded(status) || !options || !options->is_object()) {
        throw CRMRequestError::rejected("Zoho CRM could not verify a new customer: " +
                                        crmMessage(answer, "Incomplete conversion options.", true) + " (HTTP " +
                                        std::to_string(status) + "). No conversion was requested.");
    }
    // Both keys must be present, and each must be null or empty to pass. {"Accounts": null,
    // "Contacts": []} passes; {"Accounts": null} alone throws for the omitted Contacts, since
    // silence is not proof that no match exists.
    for (const auto& [key, noun] : {std::pair<std::string, std::string>{"Accounts", "account"}, {"Contacts", "contact"}}) {
        const Json* matches = JSONValue::member(*options, key);
        if (!matches) {
            throw CRMRequestError::rejected("Zoho CRM omitted " + key +
                                            " from its existing-customer check. No conversion was requested.");
        }
        // Tested before the list check so that null, a valid "no matches", is not reported as
        // unreadable.
        if (matches->is_null()) continue;
        if (!JSONValue::objectList(*options, key)) {
            throw CRMRequestError::rejected("Zoho CRM returned unreadable " + key +
                                            " matches. No conversion was requested.");
        }
        if (!matches->empty()) {
            throw CRMRequestError::rejected("Zoho CRM found an existing " + noun + " matching this lead. Review lead " +
                                            std::string(leadID) +
                                            " in CRM before continuing; this new-customer workflow will not merge "
                                            "records automatically.");
        }
    }
}

// The order matters: the ID is checked, the payload built and existing customers ruled out before
// the one call that changes CRM. A failure in the first three steps leaves the lead unconverted.
ConvertedCRMLead ZohoClient::convertCRMLead(std::string_view leadID, const CRMDealInput& deal,
                                            std::string_view closingDate, std::stop_token stop)
{
    if (!CRMValue::isID(leadID)) throw CRMRequestError::rejected("The saved CRM lead ID is invalid.");
    // Built ahead of the requests, so input that `conversionPayload` refuses stops the conversion
    // before Zoho is contacted.
    const Json payload = deal.conversionPayload(closingDate);
    ensureNewCRMConversion(leadID, stop);
    const Json details = crmWrite("Leads/" + std::string(leadID) + "/actions/convert", payload, stop);

    const auto account = crmRecordID(JSONValue::member(details, "Accounts"));
    const auto contact = crmRecordID(JSONValue::member(details, "Contacts"));
    const auto dealID = crmRecordID(JSONValue::member(details, "Deals"));
    // By now `crmWrite` has reported success, so a missing ID means the conversion may have gone
    // through. It is uncertain, and the lead ID is given so the user can look it up.
    if (!account || !contact || !dealID) {
        throw CRMRequestError::uncertain(
            "Zoho CRM did not confirm all three converted records: account, contact, and deal. Check lead " +
            std::string(leadID) + " in CRM before retrying.");
    }
    return ConvertedCRMLead{*account, *contact, *dealID};
}

}  // namespace tarnel
