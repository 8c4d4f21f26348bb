/*
 * Writes customers and their contact people as stored JSON, reads them back, and derives from a
 * customer its active state, its delivery destination and the summary to copy. Reading goes
 * through the strict stored helpers, which throw on a bad member. The people list passes through
 * the CustomerPerson functions in both directions, so a key renamed in a writer must be renamed in
 * its reader too.
 */
#include "core/customers/Customer.h"

#include "core/common/Date.h"
#include "core/common/StoredJson.h"
#include "core/customers/ShippingDestination.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

void to_json(Json& json, const CustomerPerson& person)
{
    json = Json{{"id", person.id},       {"name", person.name},     {"email", person.email},
                {"phone", person.phone}, {"mobile", person.mobile}, {"isPrimary", person.isPrimary}};
}

void from_json(const Json& json, CustomerPerson& person)
{
    // The values fill the struct by position, so their order must follow the fields of
    // CustomerPerson; five of them are strings, and a swap would still compile.
    person =
        CustomerPerson{stored::text(json, "id"),    stored::text(json, "name"),   stored::text(json, "email"),
                       stored::text(json, "phone"), stored::text(json, "mobile"), stored::boolean(json, "isPrimary")};
}

bool Customer::isActive() const { return text::lowercased(status) != "inactive"; }

std::string Customer::deliveryDestination() const
{
    if (deliveryAddress && !deliveryAddress->empty())
        return *deliveryAddress;
    // Only a blank shipping address gives way to billing. Shipping text from which
    // shippingDestination gets nothing yields empty text, without a second try on the billing
    // address.
    const std::string& address = text::trimmed(shippingAddress).empty() ? billingAddress : shippingAddress;
    return shippingDestination(address).value_or("");
}

std::string Customer::copySummary() const
{
    std::string summary = name;
    // Each line brings its own leading newline, so an empty value is skipped without leaving a
    // gap.
    const auto line = [&summary](std::string_view label, const std::string& value) {
        if (!value.empty()) summary.append("\n").append(label).append(": ").append(value);
    };
    // A company equal to the name would only repeat the first line.
    if (company != name) line("Company", company);
    line("Contact", contactName);
    line("Email", email);
    line("Phone", phone);
    line("Mobile", mobile);
    if (!billingAddress.empty()) summary.append("\n\nBilling address:\n").append(billingAddress);
    if (!shippingAddress.empty()) summary.append("\n\nShipping address:\n").append(shippingAddress);
    // The quoted Z is literal text in the pattern, so it is true only as long as the zone passed
    // here is UTC.
    summary.append("\n\nChecked: ").append(patternText(fetchedAt, "yyyy-MM-dd'T'HH:mm:ss'Z'", "UTC"));
    return summary;
}

void to_json(Json& json, const Customer& customer)
{
    json = Json{{"id", customer.id},
                {"name", customer.name},
                {"company", customer.company},
                {"contactName", customer.contactName},
                {"email", customer.email},
                {"phone", customer.phone},
                {"mobile", customer.mobile},
                {"status", customer.status},
                {"billingAddress", customer.billingAddress},
                {"shippingAddress", customer.shippingAddress},
                {"people", customer.people},
                {"fetchedAt", stored::dateJson(customer.fetchedAt)},
                {"isDetail", customer.isDetail}};
    stored::putOptional(json, "deliveryAddress", customer.deliveryAddress);
}

void from_json(const Json& json, Customer& customer)
{
    // Filled apart from the target, so a member that throws halfway leaves the caller's customer
    // as it was.
    Customer read;
    read.id = stored::text(json, "id");
    read.name = stored::text(json, "name");
    read.company = stored::text(json, "company");
    read.contactName = stored::text(json, "contactName");
    read.email = stored::text(json, "email");
    read.phone = stored::text(json, "phone");
    read.mobile = stored::text(json, "mobile");
    read.status = stored::text(json, "status");
    read.billingAddress = stored::text(json, "billingAddress");
    read.shippingAddress = stored::text(json, "shippingAddress");
    read.deliveryAddress = stored::optionalText(json, "deliveryAddress");
    read.people = stored::records<CustomerPerson>(stored::required(json, "people"), stored::decoded<CustomerPerson>);
    read.fetchedAt = stored::date(json, "fetchedAt");
    read.isDetail = stored::boolean(json, "isDetail");
    customer = std::move(read);
}

}  // namespace tarnel
