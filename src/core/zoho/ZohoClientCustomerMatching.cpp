// Finding the one active Books customer that is a given directory customer: the direct ID first,
// then the search, strict matches before name matches before any match, each candidate verified.
#include "core/zoho/ZohoClient.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/zoho/BooksCustomerMatch.h"
#include "core/zoho/CRMValue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace tarnel {

namespace {

// Shared by the direct lookup and the check of the search candidates, which both refuse an answer
// carrying another contact's ID.
constexpr std::string_view differentCustomer =
    "Zoho Books returned a different customer. The quote customer was not changed.";
constexpr std::string_view noExactMatch =
    "No active Zoho Books customer exactly matches the selected Inventory customer. Make sure their primary email, or "
    "their name and company, match in the chosen Books organization.";

std::string matchingLowerText(const Json& object, std::string_view key)
{
    return text::lowercased(text::trimmed(JSONValue::string(object, key).value_or("")));
}

// A missing or blank type passes as a customer, so only a contact that states another type is
// turned away.
bool matchingIsCustomerType(const Json& contact)
{
    const std::string type = matchingLowerText(contact, "contact_type");
    return type.empty() || type == "customer";
}

// As with the type, a missing status passes, and only a stated status other than "active" excludes
// the contact.
bool matchingIsActive(const Json& contact)
{
    const std::string status = matchingLowerText(contact, "status");
    return status.empty() || status == "active";
}

}  // namespace

// Returns a customer only after reading the contact's own record and matching it strictly. List
// rows merely decide which records to read, and the outcome must be exactly one; none or two end
// in an error.
BooksQuoteCustomer ZohoClient::booksCustomer(const Customer& matching, std::string_view organizationID,
                                             std::stop_token stop)
{
    namespace match = BooksCustomerMatch;
    if (!CRMValue::isID(organizationID)) throw TarnelError("Choose a valid Zoho Books organization in Settings.");
    if (!matching.isActive()) throw TarnelError("Choose an active customer before adding them to the quote.");
    // The same identities build the search query and judge the answers, so they are worked out
    // once.
    const std::vector<match::Identity> identities = match::identities(matching);
    const std::string organization(organizationID);

    // The directory's ID is often the Books contact's too: one request settles it.
    if (CRMValue::isID(matching.id)) {
        // An ID that Books does not have should not end the lookup; without a contact in the
        // answer, the code goes on to the search.
        RequestOptions missingAllowed;
        missingAllowed.allowMissingRecord = true;
        const Json answer = request("contacts/" + matching.id, organization, {}, ZohoService::books,
                                    RequestMethod::get(), missingAllowed, stop);
        const Json* contact = JSONValue::member(answer, "contact");
        if (contact && contact->is_object()) {
            // An answer for another ID is an error and does not lead to the search.
            if (JSONValue::string(*contact, "contact_id") != matching.id) throw TarnelError(std::string(differentCustomer));
            // The right contact may still be of another type, inactive or different in its
            // details. That is not an error yet, as the search may find the customer under another
            // ID.
            if (matchingIsCustomerType(*contact) && matchingIsActive(*contact) &&
                match::matches(*contact, identities, false)) {
                return BooksQuoteCustomer::fromJson(*contact);
            }
        }
    }

    ZohoQuery query{{"contact_type", "customer"}, {"filter_by", "Status.Active"}};
    for (const match::Identity& identity : identities) query.push_back({identity.key, identity.value});
    const std::vector<Json> rows =
        booksRows("contacts", "contacts", "contact_id", "customers", organizationID, query, true, stop);

    // These pointers, and those in the candidate list below, point into the rows, which must stay
    // alive and unchanged until the last candidate has been checked.
    std::vector<const Json*> listMatches;
    for (const Json& row : rows) {
        // The filters sent with the query are checked again on each row. The looser match used
        // here keeps rows that the strict one would drop.
        if (matchingIsCustomerType(row) && matchingIsActive(row) && match::matches(row, identities, true)) {
            listMatches.push_back(&row);
        }
    }
    if (listMatches.empty()) throw TarnelError(std::string(noExactMatch));

    // The tiers keep the number of detail requests low. If 5 rows match loosely and 1 of them
    // strictly, only that 1 is requested.
    std::vector<const Json*> candidates;
    std::copy_if(listMatches.begin(), listMatches.end(), std::back_inserter(candidates),
                 [&](const Json* row) { return match::matches(*row, identities, false); });
    if (candidates.empty()) {
        std::set<std::string> names;
        for (const std::string& own : {matching.name, matching.company}) {
            std::string normalized = match::normalizedName(own);
            // Blank names and the placeholder for an unnamed customer are left out, otherwise
            // unrelated nameless contacts would match each other.
            if (!normalized.empty() && normalized != match::normalizedName(match::unnamedCustomer)) {
                names.insert(std::move(normalized));
            }
        }
        // One of the row's name fields equal to the customer's name or company is enough. Blank
        // fields cannot match, as the set holds no empty name.
        std::copy_if(listMatches.begin(), listMatches.end(), std::back_inserter(candidates), [&](const Json* row) {
            return std::any_of(std::begin(match::nameKeys), std::end(match::nameKeys), [&](std::string_view key) {
                return names.count(match::normalizedName(JSONValue::string(*row, key).value_or(""))) > 0;
            });
        });
    }
    // With neither a strict nor a name match, the loosely matched rows all go on, and their full
    // records decide.
    if (candidates.empty()) candidates = listMatches;
    // Applied after narrowing, so a long list is acceptable as long as its best tier is short.
    if (candidates.size() > match::candidateLimit) {
        throw TarnelError("Zoho Books returned too many possible customer matches to verify safely. Check the "
                          "selected customer's primary email in Books, then try again.");
    }

    std::vector<BooksQuoteCustomer> kept;
    bool notCustomer = false;
    bool inactive = false;
    bool detailsDiffer = false;
    for (const Json* row : candidates) {
        const auto candidateID = JSONValue::string(*row, "contact_id");
        if (!candidateID) continue;
        const Json answer = request("contacts/" + *candidateID, organization, {}, ZohoService::books,
                                    RequestMethod::get(), {}, stop);
        const Json* contact = JSONValue::member(answer, "contact");
        if (!contact || !contact->is_object()) {
            throw TarnelError("Zoho Books did not return a possible customer's details.");
        }
        if (JSONValue::string(*contact, "contact_id") != candidateID) throw TarnelError(std::string(differentCustomer));
        // Only the first reason that applies is noted for a candidate: an inactive vendor counts
        // as not a customer, not as inactive.
        if (!matchingIsCustomerType(*contact)) {
            notCustomer = true;
        } else if (!matchingIsActive(*contact)) {
            // The strict match is repeated on the full record, whichever tier the row came from.
            inactive = true;
        } else if (!match::matches(*contact, identities, false)) {
            detailsDiffer = true;
        } else {
            kept.push_back(BooksQuoteCustomer::fromJson(*contact));
            // A second confirmed customer already makes the result ambiguous, so the loop stops.
            if (kept.size() == 2) break;
        }
    }

    if (kept.size() == 1) return kept.front();
    if (kept.size() == 2) {
        throw TarnelError("More than one Zoho Books customer has the selected customer's exact identity. Make the "
                          "primary email unique in Books, then try again.");
    }
    // A specific reason is given only for a single candidate. With several, the flags may come
    // from different contacts, so the general message is used.
    if (candidates.size() == 1) {
        if (notCustomer) {
            throw TarnelError("The matching Zoho Books contact is not a customer. The quote customer was not changed.");
        }
        if (inactive) {
            throw TarnelError("The matching Zoho Books customer is inactive. Activate it in Books before creating a "
                              "quote.");
        }
        if (detailsDiffer) {
            throw TarnelError("The Zoho Books customer details no longer match the selected Inventory customer. The "
                              "quote customer was not changed.");
        }
    }
    throw TarnelError(std::string(noExactMatch));
}

}  // namespace tarnel
