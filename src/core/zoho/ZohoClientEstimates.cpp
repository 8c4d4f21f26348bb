// The Books quote: creating its draft estimate once, and reading its terms and customer.
#include "core/zoho/ZohoClient.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/zoho/CRMRequestError.h"
#include "core/zoho/CRMValue.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// Creates a draft estimate in Zoho Books and reads one back, either as the terms of a quote or as
// the basis of a payment link. Each client call checks the IDs it was given, sends through
// request() and tests the answer before it builds a result. When the answer to the create call is
// unusable, the error is an uncertain one, because Books may already hold the estimate. The two
// reads change nothing in Books, so they raise plain errors, and they share the ID check and the
// match of the returned estimate against the requested one.
void requireEstimateIDs(std::string_view estimateID, std::string_view organizationID)
{
    if (!CRMValue::isID(organizationID)) throw TarnelError("Choose a valid Zoho Books organization in Settings.");
    if (!CRMValue::isID(estimateID)) throw TarnelError("Invalid Zoho quote ID.");
}

std::string estimateText(const Json& estimate, std::string_view key)
{
    // A missing key gives an empty string, so callers treat an absent field and an empty one
    // alike.
    return text::trimmed(JSONValue::string(estimate, key).value_or(""));
}

// The answer's estimate when it is the one asked for; else nothing.
const Json* requestedEstimate(const Json& answer, std::string_view estimateID)
{
    // The result points into answer, so the caller must keep answer alive while it uses the
    // estimate.
    const Json* estimate = JSONValue::member(answer, "estimate");
    if (!estimate || !estimate->is_object()) return nullptr;
    // An estimate without an estimate_id yields an empty optional, which never equals the filled
    // one, so it is refused as well.
    if (JSONValue::string(*estimate, "estimate_id") != std::optional<std::string>(estimateID)) return nullptr;
    return estimate;
}

}  // namespace

CreatedEstimate ZohoClient::createEstimate(const QuoteDraft& draft, std::string_view organizationID,
                                           std::stop_token stop)
{
    if (!CRMValue::isID(organizationID)) throw TarnelError("Choose a valid Zoho Books organization in Settings.");
    const Json payload = draft.createEstimatePayload();
    // Tested before the request, so a failure here is a plain error: nothing has reached Books
    // yet.
    if (!payload.is_object() || !isWritableJson(payload)) {
        throw TarnelError("The quote contains values that cannot be sent to Zoho Books.");
    }
    std::string body;
    try {
        body = writeJson(payload);
    } catch (const std::exception&) {
        throw TarnelError("The quote could not be prepared for Zoho Books.");
    }

    // Sent once: from here on Books may hold the estimate, so every failure says to check first.
    const Json answer = request("estimates", std::string(organizationID), {{"send", "false"}}, ZohoService::books,
                                RequestMethod::post(std::move(body)), {}, stop);
    const Json* estimate = JSONValue::member(answer, "estimate");
    if (!estimate || !estimate->is_object()) {
        throw CRMRequestError::uncertain("Zoho Books created no readable draft quote. Check Zoho before trying again.");
    }
    // Without a usable ID the caller could not refer to the estimate that Books may have made, so
    // this is uncertain rather than failed.
    if (!CRMValue::isID(JSONValue::string(*estimate, "estimate_id").value_or(""))) {
        throw CRMRequestError::uncertain("Zoho Books did not return a valid quote ID. Check Zoho before trying again.");
    }
    // Trimmed and lowercased first, so " Draft" passes. A missing status becomes an empty string
    // and is refused.
    if (text::lowercased(estimateText(*estimate, "status")) != "draft") {
        throw CRMRequestError::uncertain(
            "Zoho Books did not confirm the new quote as a draft. Check Zoho before trying again.");
    }
    try {
        return CreatedEstimate::fromJson(*estimate);
    } catch (const TarnelError& failure) {
        // A plain TarnelError would read as if nothing had happened, so it is raised again as
        // uncertain with its own text kept.
        throw CRMRequestError::uncertain(failure.errorDescription() + " Check Zoho before trying again.");
    }
}

QuoteTerms ZohoClient::quoteTerms(std::string_view estimateID, std::string_view organizationID, std::stop_token stop)
{
    // The estimate ID is joined into the request path, so it has to pass before the path is built.
    requireEstimateIDs(estimateID, organizationID);
    const Json answer = request("estimates/" + std::string(estimateID), std::string(organizationID), {},
                                ZohoService::books, RequestMethod::get(), {}, stop);
    const Json* estimate = requestedEstimate(answer, estimateID);
    if (!estimate) throw TarnelError("Zoho did not return the requested quote. Nothing was sent.");

    QuoteTerms terms;
    // Missing texts do not fail the read; they become empty strings.
    terms.customerID = JSONValue::string(*estimate, "customer_id").value_or("");
    terms.customerName = estimateText(*estimate, "customer_name");
    terms.number = estimateText(*estimate, "estimate_number");
    terms.total = JSONValue::number(*estimate, "total");
    // Case is made uniform for later comparisons: "usd" becomes "USD" here, and "Sent" becomes
    // "sent" for the status.
    terms.currency = text::uppercased(estimateText(*estimate, "currency_code"));
    terms.expiryDate = estimateText(*estimate, "expiry_date");
    terms.status = text::lowercased(estimateText(*estimate, "status"));
    // Kept only when it is a valid ID; otherwise locationID stays at its default.
    if (auto location = JSONValue::string(*estimate, "location_id"); location && CRMValue::isID(*location)) {
        terms.locationID = std::move(*location);
    }
    return terms;
}

PaymentLinkQuote ZohoClient::paymentLinkQuote(std::string_view estimateID, std::string_view organizationID,
                                              std::stop_token stop)
{
    requireEstimateIDs(estimateID, organizationID);
    const std::string organization(organizationID);
    const Json answer = request("estimates/" + std::string(estimateID), organization, {}, ZohoService::books,
                                RequestMethod::get(), {}, stop);
    const Json* estimate = requestedEstimate(answer, estimateID);
    if (!estimate) throw TarnelError("Zoho did not return the requested quote. Nothing was created.");
    const auto customerID = CRMValue::id(JSONValue::member(*estimate, "customer_id"));
    // The customer's ID forms the path of the second request, so an estimate without one stops
    // here.
    if (!customerID) {
        throw TarnelError("This quote has no Books customer. Add a customer to the quote in Zoho Books first.");
    }

    const Json contactAnswer =
        request("contacts/" + *customerID, organization, {}, ZohoService::books, RequestMethod::get(), {}, stop);
    const Json* contact = JSONValue::member(contactAnswer, "contact");
    if (!contact || !contact->is_object()) {
        throw TarnelError("Zoho Books did not return the quote's customer. Nothing was created.");
    }
    // estimate still points into answer, so both answers must live until this call has read them.
    return PaymentLinkQuote::fromBooks(*estimate, *contact);
}

}  // namespace tarnel
