/*
 * Joins a Books estimate and its contact into one quote for a payment link. fromBooks first checks
 * what the link cannot do without: the IDs, that the contact is the estimate's customer, the total
 * and the currency. Only then does it fill the quote, leaving descriptive fields empty when Books
 * lacks them. Person details come through contactPerson, which prefers the contact's own fields to
 * those of its primary person. The keyed form keeps the result for later reading.
 */
#include "core/zoho/PaymentLinkQuote.h"

#include "core/common/JSONValue.h"
#include "core/common/StoredJson.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/customers/CustomerPrimaryPerson.h"
#include "core/zoho/CRMValue.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// A missing field and a blank one both come back as empty text, so callers need only test for
// empty.
std::string linkQuoteText(const Json& object, std::string_view key)
{
    return JSONValue::trimmedText(object, key).value_or("");
}

// An ID that is not all digits counts as absent; the caller decides whether that is an error.
std::optional<std::string> linkQuoteID(const Json& object, std::string_view key)
{
    auto id = JSONValue::string(object, key);
    if (!id || !CRMValue::isID(*id)) return std::nullopt;
    return id;
}

// The contact's primary person; an empty object when it has none.
const Json& chosenPerson(const Json& contact)
{
    // Static, so the returned reference stays valid after the call. Otherwise the result may point
    // into the contact, which must outlive it.
    static const Json none = Json::object();
    const Json* person = zohoPrimaryPerson(contact);
    return person ? *person : none;
}

}  // namespace

PaymentLinkQuote::Person PaymentLinkQuote::contactPerson(const Json& contact)
{
    const Json& person = chosenPerson(contact);
    // Each field falls back by itself, so a first name from the contact can stand beside a last
    // name from the primary person.
    const auto field = [&](std::string_view key) {
        std::string own = linkQuoteText(contact, key);
        return own.empty() ? linkQuoteText(person, key) : own;
    };
    // Any mobile number beats any phone number: a person's mobile is taken even when the contact
    // itself has a phone.
    std::string phone = field("mobile");
    if (phone.empty()) phone = field("phone");
    return {field("first_name"), field("last_name"), field("email"), std::move(phone)};
}

PaymentLinkQuote PaymentLinkQuote::fromBooks(const Json& estimate, const Json& contact)
{
    PaymentLinkQuote quote;
    auto estimateID = linkQuoteID(estimate, "estimate_id");
    if (!estimateID) throw TarnelError("Zoho Books returned a quote without a valid ID.");
    auto customerID = linkQuoteID(estimate, "customer_id");
    if (!customerID) {
        throw TarnelError("This quote has no Books customer. Add a customer to the quote in Zoho Books first.");
    }
    // A contact without an ID compares as different too, so it is refused here. This has to run
    // before customerID is moved from below.
    if (JSONValue::string(contact, "contact_id") != customerID) {
        throw TarnelError("Zoho Books returned a different customer for this quote. Nothing was created.");
    }
    // This tests whether a total is there, not its size, so a total of 0 passes.
    const auto total = JSONValue::number(estimate, "total");
    if (!total) throw TarnelError("Zoho Books did not return this quote's total. Nothing was created.");
    std::string currency = text::uppercased(linkQuoteText(estimate, "currency_code"));
    if (currency.empty()) throw TarnelError("Zoho Books did not return this quote's currency. Nothing was created.");

    quote.estimateID = std::move(*estimateID);
    quote.customerID = std::move(*customerID);
    quote.total = *total;
    quote.currencyCode = std::move(currency);
    quote.number = linkQuoteText(estimate, "estimate_number");
    // A missing expiry date arrives here as empty text, while a missing location stays unset.
    quote.expiryDate = linkQuoteText(estimate, "expiry_date");
    quote.status = text::lowercased(linkQuoteText(estimate, "status"));
    // A location ID that is not all digits is dropped without failing the quote.
    quote.locationID = linkQuoteID(estimate, "location_id");
    quote.customerName = linkQuoteText(estimate, "customer_name");
    // The name on the estimate wins; the contact's name fills in only when that is blank.
    if (quote.customerName.empty()) quote.customerName = linkQuoteText(contact, "contact_name");
    quote.companyName = linkQuoteText(contact, "company_name");
    Person person = contactPerson(contact);
    quote.firstName = std::move(person.firstName);
    quote.lastName = std::move(person.lastName);
    quote.email = std::move(person.email);
    quote.phone = std::move(person.phone);
    return quote;
}

std::string PaymentLinkQuote::displayNumber() const
{
    // A quote without a number shows its ID: estimate 4600 reads "ID 4600".
    return number.empty() ? "ID " + estimateID : number;
}

void to_json(Json& json, const PaymentLinkQuote& quote)
{
    json = Json::object();
    json["estimateID"] = quote.estimateID;
    json["number"] = quote.number;
    json["status"] = quote.status;
    json["customerID"] = quote.customerID;
    json["customerName"] = quote.customerName;
    json["companyName"] = quote.companyName;
    json["firstName"] = quote.firstName;
    json["lastName"] = quote.lastName;
    json["email"] = quote.email;
    json["phone"] = quote.phone;
    json["total"] = jsonNumber(quote.total);
    json["currencyCode"] = quote.currencyCode;
    // Only these two keys may be absent, matching the optional reads in from_json.
    if (quote.locationID) json["locationID"] = *quote.locationID;
    if (quote.expiryDate) json["expiryDate"] = *quote.expiryDate;
}

void from_json(const Json& json, PaymentLinkQuote& quote)
{
    // Members are filled one at a time, so if a required key is missing and the read throws, the
    // quote is left partly overwritten.
    quote.estimateID = stored::text(json, "estimateID");
    quote.number = stored::text(json, "number");
    quote.status = stored::text(json, "status");
    quote.customerID = stored::text(json, "customerID");
    quote.customerName = stored::text(json, "customerName");
    quote.companyName = stored::text(json, "companyName");
    quote.firstName = stored::text(json, "firstName");
    quote.lastName = stored::text(json, "lastName");
    quote.email = stored::text(json, "email");
    quote.phone = stored::text(json, "phone");
    quote.total = stored::decimal(json, "total");
    quote.currencyCode = stored::text(json, "currencyCode");
    quote.locationID = stored::optionalText(json, "locationID");
    quote.expiryDate = stored::optionalText(json, "expiryDate");
}

}  // namespace tarnel
