// Reading one Zoho contact into a customer.
#include "core/customers/Customer.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

std::string contactText(const Json& json, std::string_view key)
{
    return JSONValue::trimmedText(json, key).value_or("");
}

std::string joinedNonEmpty(std::initializer_list<std::string> parts, std::string_view separator)
{
    std::string joined;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!joined.empty()) joined += separator;
        joined += part;
    }
    return joined;
}

std::string personName(const Json& json)
{
    return joinedNonEmpty({contactText(json, "first_name"), contactText(json, "last_name")}, " ");
}

CustomerPerson contactPerson(const Json& json)
{
    CustomerPerson person;
    person.id = JSONValue::string(json, "contact_person_id").value_or("");
    person.name = personName(json);
    person.email = contactText(json, "email");
    person.phone = contactText(json, "phone");
    person.mobile = contactText(json, "mobile");
    person.isPrimary = JSONValue::boolean(json, "is_primary_contact").value_or(false);
    return person;
}

const CustomerPerson* primaryPerson(const std::vector<CustomerPerson>& people, const std::string& primaryID)
{
    if (!primaryID.empty()) {
        for (const CustomerPerson& person : people) {
            if (person.id == primaryID) return &person;
        }
    }
    for (const CustomerPerson& person : people) {
        if (person.isPrimary) return &person;
    }
    return people.size() == 1 ? &people.front() : nullptr;
}

std::string addressBlock(const Json* address)
{
    if (!address || !address->is_object()) return {};
    const std::string cityState = joinedNonEmpty({contactText(*address, "city"), contactText(*address, "state")}, ", ");
    const std::string cityLine = joinedNonEmpty({cityState, contactText(*address, "zip")}, " ");
    return joinedNonEmpty({contactText(*address, "attention"), contactText(*address, "address"),
                           contactText(*address, "street2"), cityLine, contactText(*address, "country")},
                          "\n");
}

std::string onePlace(const Json* address)
{
    if (!address || !address->is_object()) return {};
    const std::string statePart = joinedNonEmpty({contactText(*address, "state"), contactText(*address, "zip")}, " ");
    const std::string cityPart = joinedNonEmpty({contactText(*address, "city"), statePart}, ", ");
    return joinedNonEmpty({contactText(*address, "address"), contactText(*address, "street2"), cityPart,
                           contactText(*address, "country")},
                          ", ");
}

bool isLocated(const Json* address)
{
    return address && address->is_object() &&
           (!contactText(*address, "address").empty() || !contactText(*address, "city").empty() ||
            !contactText(*address, "zip").empty());
}

std::string preferred(const std::string& own, const CustomerPerson* primary, std::string CustomerPerson::*field)
{
    if (!own.empty() || !primary) return own;
    return (*primary).*field;
}

}  // namespace

Customer Customer::fromZoho(const Json& json, Date fetchedAt, bool isDetail)
{
    if (text::lowercased(contactText(json, "contact_type")) != "customer") {
        throw TarnelError("This contact is not identified as a customer by Zoho.");
    }
    const auto id = JSONValue::string(json, "contact_id");
    if (!id || id->empty()) {
        throw TarnelError("Zoho returned a customer without an ID. The previous customer directory was kept.");
    }

    Customer customer;
    customer.id = *id;
    customer.company = contactText(json, "company_name");
    customer.name = contactText(json, "contact_name");
    if (customer.name.empty()) customer.name = customer.company.empty() ? "Unnamed customer" : customer.company;
    customer.status = contactText(json, "status");
    if (const Json* people = JSONValue::objectList(json, "contact_persons")) {
        for (std::size_t index = 0; index < people->size(); ++index) {
            customer.people.push_back(contactPerson((*people)[index]));
        }
    }
    const CustomerPerson* primary = primaryPerson(customer.people, contactText(json, "primary_contact_id"));
    customer.contactName = personName(json);
    if (customer.contactName.empty() && primary) customer.contactName = primary->name;
    customer.email = preferred(contactText(json, "email"), primary, &CustomerPerson::email);
    customer.phone = preferred(contactText(json, "phone"), primary, &CustomerPerson::phone);
    customer.mobile = preferred(contactText(json, "mobile"), primary, &CustomerPerson::mobile);

    const Json* billing = JSONValue::member(json, "billing_address");
    const Json* shipping = JSONValue::member(json, "shipping_address");
    customer.billingAddress = addressBlock(billing);
    customer.shippingAddress = addressBlock(shipping);
    std::string delivery = isLocated(shipping) ? onePlace(shipping) : onePlace(billing);
    if (!delivery.empty()) customer.deliveryAddress = std::move(delivery);
    customer.fetchedAt = fetchedAt;
    customer.isDetail = isDetail;
    return customer;
}

}  // namespace tarnel
