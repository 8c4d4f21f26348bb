// The Books customer of a CRM account: the import, the search for a customer already linked to the
// account, the check of a given customer, and the check of a Books quote's CRM deal link.
#include "core/zoho/ZohoClient.h"

#include "core/common/Error.h"
#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/zoho/BooksCustomerMatch.h"
#include "core/zoho/CRMRequestError.h"
#include "core/zoho/CRMValue.h"

#include <nlohmann/json.hpp>

#include <unordered_set>

namespace tarnel {

namespace {

// Together these limits cap the search at 1000 requests, so 200 × 1000 = 200,000 rows asked for,
// before it gives up with an error.
constexpr int accountSearchPageSize = 200;
constexpr int accountSearchLastPage = 1000;

// The identifier under `key` of an object, when `object` is one.
std::optional<std::string> accountRecordID(const Json* object, std::string_view key)
{
    // A null pointer is accepted so that the result of a member lookup can be passed straight in.
    // Callers compare the optional with the expected ID, and an empty optional is unequal to it,
    // so a missing object fails the same check as a wrong ID.
    if (!object || !object->is_object()) return std::nullopt;
    return CRMValue::id(JSONValue::member(*object, key));
}

// A missing value and a blank one both come back as an empty string, which lets callers test for
// either with empty(). A value such as " Active " compares equal to "active".
std::string accountLowerText(const Json& object, std::string_view key)
{
    return text::lowercased(text::trimmed(JSONValue::string(object, key).value_or("")));
}

// Once a stop is requested, whatever failed counts as a cancellation, even if the error itself
// says something else. The error kind covers a cancellation reported without this token being set.
bool isCancellationFailure(const std::exception_ptr& failure, const std::stop_token& stop)
{
    return stop.stop_requested() || kindOf(failure) == ErrorKind::cancelled;
}

// "page_context" as an object, or the first element when it is a list.
const Json* accountSearchContext(const Json& answer)
{
    const Json* context = JSONValue::member(answer, "page_context");
    // An empty list is left as it is and then fails the object test on the next line, so the
    // caller gets null.
    if (context && context->is_array() && !context->empty()) context = &context->front();
    return context && context->is_object() ? context : nullptr;
}

}  // namespace

// Sends the import once and does not repeat it. When the outcome is unclear, it looks for a
// customer already linked to the account through existingBooksCustomerForCRMAccount, and the
// caller gets either a confirmed customer ID or an error that says whether the import may have
// taken effect.
ImportedCRMAccount ZohoClient::importCRMAccount(std::string_view accountID, std::string_view organizationID,
                                                const std::optional<std::string>& customerName, std::stop_token stop)
{
    requireBooksOrganization(organizationID);
    if (!CRMValue::isID(accountID)) throw CRMRequestError::rejected("The saved CRM account ID is invalid.");
    const std::string account(accountID);

    // The failure is held outside the handler because an answer without an ID and an error from
    // the request are sorted by the same code below.
    std::exception_ptr failure;
    try {
        const Json answer = request("crm/account/" + account + "/import", std::string(organizationID), {},
                                    ZohoService::books, RequestMethod::post("{}"), {}, stop);
        if (const auto customerID = accountRecordID(JSONValue::member(answer, "data"), "contact_id")) {
            return ImportedCRMAccount{*customerID, account};
        }
        // Thrown inside the try on purpose: the handler just below catches it, so an unconfirmed
        // import also goes on to the search for a linked customer.
        throw CRMRequestError::uncertain("Zoho Books did not confirm the imported customer ID. Check the CRM "
                                         "integration and Books customer before retrying.");
    } catch (...) {
        failure = std::current_exception();
    }

    // This comes before the search so that a stopped call sends no further requests.
    if (isCancellationFailure(failure, stop)) std::rethrow_exception(failure);
    // Rethrowing is the way to sort the stored failure by type. Only a CRMRequestError whose
    // outcome is certain leaves here. Uncertain ones and errors of other types are swallowed and
    // go on to the search, since they do not prove that nothing was created.
    try {
        std::rethrow_exception(failure);
    } catch (const CRMRequestError& error) {
        if (!error.outcomeUncertain()) throw;
    } catch (...) {
    }

    // The import may have happened: a customer already linked to the account settles it.
    const std::string importText = failureText(failure);
    std::optional<BooksQuoteCustomer> linked;
    try {
        linked = existingBooksCustomerForCRMAccount(accountID, organizationID, customerName, stop);
    } catch (...) {
        // The search may fail with a plain rejection, but the import is still unresolved at that
        // point. The error is therefore raised again as uncertain, with both texts joined, while a
        // cancellation passes through unchanged.
        const std::exception_ptr searchFailure = std::current_exception();
        if (isCancellationFailure(searchFailure, stop)) throw;
        throw CRMRequestError::uncertain(importText + " The existing Books customer could not be verified. " +
                                         failureText(searchFailure));
    }
    // Finding no linked customer does not prove that the import failed, so the first failure is
    // reported as uncertain.
    if (!linked) throw CRMRequestError::uncertain(importText);
    return ImportedCRMAccount{linked->id, account};
}

// Works in two passes: the paged list collects candidate IDs, then each candidate's own record
// decides. An empty result means that the search ran to its end and no candidate was confirmed as
// linked to the account. Doubtful answers throw instead, because callers read an empty result as
// "no customer found".
std::optional<BooksQuoteCustomer> ZohoClient::existingBooksCustomerForCRMAccount(
    std::string_view accountID, std::string_view organizationID, const std::optional<std::string>& customerName,
    std::stop_token stop)
{
    requireBooksOrganization(organizationID);
    if (!CRMValue::isID(accountID)) throw CRMRequestError::rejected("The saved CRM account ID is invalid.");
    // A missing name and a blank one are treated alike: the list is then searched by account ID
    // alone.
    const std::string name = text::trimmed(customerName.value_or(""));
    if (text::graphemeCount(name) > BooksCustomerMatch::textLimit) {
        throw CRMRequestError::rejected("The saved customer name is too long to search in Books.");
    }
    const std::string searchKey = BooksCustomerMatch::normalizedName(name);
    const std::string organization(organizationID);

    // Shared by all pages, so an ID repeated on a later page is neither checked again nor counted
    // as progress.
    std::unordered_set<std::string> seen;
    std::vector<std::string> candidates;
    for (int page = 1;; ++page) {
        ZohoQuery query{{"page", std::to_string(page)},
                        {"per_page", std::to_string(accountSearchPageSize)},
                        {"zcrm_account_id", std::string(accountID)}};
        if (!name.empty()) query.push_back({"contact_name", name});
        const Json answer = request("contacts", organization, query, ZohoService::books, RequestMethod::get(), {}, stop);

        const std::string incomplete =
            "Zoho Books returned an incomplete customer search. The saved import has not been retried.";
        const Json* rows = JSONValue::objectList(answer, "contacts");
        const Json* context = accountSearchContext(answer);
        const Json* moreValue = context ? JSONValue::member(*context, "has_more_page") : nullptr;
        const std::optional<bool> more = JSONValue::boolean(moreValue);
        // A missing or unreadable "has_more_page" is an error and is not taken as the last page,
        // as a cut-off list would otherwise look complete.
        if (!rows || !more) throw CRMRequestError::rejected(incomplete);

        std::size_t added = 0;
        for (std::size_t index = 0; index < rows->size(); ++index) {
            const Json& row = (*rows)[index];
            const auto id = CRMValue::id(JSONValue::member(row, "contact_id"));
            if (!id) {
                throw CRMRequestError::rejected(
                    "Zoho Books returned a customer without a valid ID. The saved import has not been retried.");
            }
            if (!seen.insert(*id).second) continue;
            ++added;
            bool candidate = false;
            // A link in the row settles the matter without looking at names: the row is a
            // candidate if it names this account and is dropped if it names another. Names matter
            // only for rows without a link.
            if (const auto linkedAccount = CRMValue::id(JSONValue::member(row, "zcrm_account_id"))) {
                candidate = *linkedAccount == accountID;
            } else if (name.empty()) {
                // With no name to compare, an unlinked row cannot be ruled out here and is left to
                // the second pass.
                candidate = true;
            } else {
                bool anyName = false;
                // One equal name is enough. For example, a row with a different company name but
                // an equal contact name becomes a candidate.
                for (const std::string_view key : BooksCustomerMatch::nameKeys) {
                    const std::string rowName =
                        BooksCustomerMatch::normalizedName(JSONValue::string(row, key).value_or(""));
                    if (rowName.empty()) continue;
                    anyName = true;
                    candidate = candidate || rowName == searchKey;
                }
                // A row whose name fields are all blank cannot be ruled out either, so it is kept.
                // A row with names of which none matches is dropped.
                candidate = candidate || !anyName;
            }
            if (candidate) candidates.push_back(*id);
        }

        // Checked after each page, so an overlong list ends the search early. It also limits the
        // number of detail requests in the second pass.
        if (candidates.size() > BooksCustomerMatch::candidateLimit) {
            throw CRMRequestError::rejected(
                "Zoho Books returned too many possible customers to verify the CRM account link. This does not "
                "confirm duplicate customers. Check the CRM\u2013Books integration before continuing; the saved "
                "import has not been retried.");
        }
        if (!*more) break;
        // A page that promises more but brings no new ID would keep the loop going without
        // progress. At page 1000 with more to come, 1000 + 1 exceeds the limit and the search
        // throws, since a partial list could hide a linked customer.
        if (added == 0 || page + 1 > accountSearchLastPage) {
            throw CRMRequestError::rejected(
                "Zoho Books did not finish the customer search. The saved import has not been retried.");
        }
    }

    std::vector<BooksQuoteCustomer> kept;
    bool linkedButNotActiveCustomer = false;
    for (const std::string& candidate : candidates) {
        const Json answer =
            request("contacts/" + candidate, organization, {}, ZohoService::books, RequestMethod::get(), {}, stop);
        const Json* contact = JSONValue::member(answer, "contact");
        // A null or non-object contact yields no ID and fails here too, which is why the lines
        // below can dereference the pointer.
        if (accountRecordID(contact, "contact_id") != candidate) {
            throw CRMRequestError::rejected("Zoho Books did not return the requested customer's details. The saved "
                                            "import has not been retried.");
        }
        // The link in the customer's own record is what counts. A candidate without it was only a
        // possible match from the list and is dropped without an error.
        if (CRMValue::id(JSONValue::member(*contact, "zcrm_account_id")) != accountID) continue;
        const std::string status = accountLowerText(*contact, "status");
        const std::string type = accountLowerText(*contact, "contact_type");
        if (status.empty() || type.empty()) {
            throw CRMRequestError::rejected("Zoho Books did not confirm the linked customer's status and type. The "
                                            "saved import has not been retried.");
        }
        // Remembered rather than thrown at once, because a later candidate may still be the active
        // customer.
        if (status != "active" || type != "customer") {
            linkedButNotActiveCustomer = true;
            continue;
        }
        kept.push_back(BooksQuoteCustomer::fromJson(*contact));
        // Two confirmed customers already make the choice ambiguous, so the remaining candidates
        // are not requested.
        if (kept.size() == 2) {
            throw CRMRequestError::rejected(
                "Zoho Books confirmed more than one active customer linked to CRM account " + std::string(accountID) +
                " (customer IDs: " + kept[0].id + ", " + kept[1].id +
                "). Check these records in Books before continuing. This lookup did not create a customer.");
        }
    }
    if (!kept.empty()) return kept.front();
    // Reported as an error because an empty result would tell the caller that no linked contact
    // exists.
    if (linkedButNotActiveCustomer) {
        throw CRMRequestError::rejected(
            "The CRM account's Books contact must be an active customer before creating a quote.");
    }
    return std::nullopt;
}

// Checks one known customer with a single request and does not search for another. The contact
// must carry both the customer ID and the account ID before its status is looked at.
BooksQuoteCustomer ZohoClient::booksCustomerForCRMAccount(std::string_view customerID, std::string_view accountID,
                                                          std::string_view organizationID, std::stop_token stop)
{
    requireBooksOrganization(organizationID);
    if (!CRMValue::isID(customerID) || !CRMValue::isID(accountID)) {
        throw CRMRequestError::rejected("The saved Books customer or CRM account ID is invalid.");
    }
    const Json answer = request("contacts/" + std::string(customerID), std::string(organizationID), {},
                                ZohoService::books, RequestMethod::get(), {}, stop);
    const Json* contact = JSONValue::member(answer, "contact");
    if (accountRecordID(contact, "contact_id") != customerID ||
        accountRecordID(contact, "zcrm_account_id") != accountID) {
        throw CRMRequestError::rejected("Zoho Books did not confirm that the imported customer belongs to CRM "
                                        "account " +
                                        std::string(accountID) + ". Check the Books\u2013CRM integration before continuing.");
    }
    BooksQuoteCustomer customer = BooksQuoteCustomer::fromJson(*contact);
    // A missing status or type reads as an empty string and is refused as well.
    if (accountLowerText(*contact, "status") != "active" || accountLowerText(*contact, "contact_type") != "customer") {
        throw CRMRequestError::rejected(
            "The CRM account's Books contact must be an active customer before creating a quote.");
    }
    return customer;
}

// Only reads the quote, so the check can be repeated without creating anything. The quote ID and
// the deal ID must both match what Books returns; a quote without a deal link fails like one
// linked to another deal.
CreatedEstimate ZohoClient::verifyEstimateCRMDeal(std::string_view estimateID, std::string_view dealID,
                                                  std::string_view organizationID, std::stop_token stop)
{
    requireBooksOrganization(organizationID);
    if (!CRMValue::isID(estimateID) || !CRMValue::isID(dealID)) {
        throw CRMRequestError::rejected("The quote or CRM deal ID is invalid.");
    }
    const Json answer = request("estimates/" + std::string(estimateID), std::string(organizationID), {},
                                ZohoService::books, RequestMethod::get(), {}, stop);
    const Json* estimate = JSONValue::member(answer, "estimate");
    if (accountRecordID(estimate, "estimate_id") != estimateID ||
        accountRecordID(estimate, "zcrm_potential_id") != dealID) {
        throw CRMRequestError::rejected("Quote " + std::string(estimateID) +
                                        " exists in Books, but Zoho has not confirmed its link to CRM deal " +
                                        std::string(dealID) +
                                        ". Check the CRM Finance integration, then retry verification. Do not create "
                                        "another quote.");
    }
    return CreatedEstimate::fromJson(*estimate);
}

}  // namespace tarnel
