// Reading one Zoho contact into a customer.
#include "core/customers/Customer.h"

#include "core/common/JSONValue.h"
#include "core/common/JsonMembers.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/customers/CustomerPrimaryPerson.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// Absent and blank texts both come out as "", so the code below needs to test only for emptiness.
// It is a template because the JSON is either a Json or a JsonMembers.
template <class Object>
std::string contactText(const Object& json, std::string_view key)
{
    return JSONValue::trimmedText(json, key).value_or("");
}

// A separator is written only between two parts that have text, so a missing part leaves no stray
// comma or blank: "" and "TX" give "TX".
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

template <class Object>
std::string personName(const Object& json)
{
    return joinedNonEmpty({contactText(json, "first_name"), contactText(json, "last_name")}, " ");
}

// A person without an ID or a flag is still kept, with "" and false, and can then be the primary
// one only by being alone in the list.
template <class Object>
CustomerPerson contactPerson(const Object& json)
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

// One line for each part that is present, for display over several lines. "Austin", "TX" and
// "78701" make the line "Austin, TX 78701"; without the state it is "Austin 78701". A null address
// gives "".
template <class Object>
std::string addressBlock(const Object* address)
{
    if (!address) return {};
    const std::string cityState = joinedNonEmpty({contactText(*address, "city"), contactText(*address, "state")}, ", ");
    const std::string cityLine = joinedNonEmpty({cityState, contactText(*address, "zip")}, " ");
    return joinedNonEmpty({contactText(*address, "attention"), contactText(*address, "address"),
                           contactText(*address, "street2"), cityLine, contactText(*address, "country")},
                          "\n");
}

// The address on a single line, without the "attention" part: "12 Elm St, Austin, TX 78701, USA".
// The zip is joined to the state first, so that a blank and not a comma stands between them.
template <class Object>
std::string onePlace(const Object* address)
{
    if (!address) return {};
    const std::string statePart = joinedNonEmpty({contactText(*address, "state"), contactText(*address, "zip")}, " ");
    const std::string cityPart = joinedNonEmpty({contactText(*address, "city"), statePart}, ", ");
    return joinedNonEmpty({contactText(*address, "address"), contactText(*address, "street2"), cityPart,
                           contactText(*address, "country")},
                          ", ");
}

// A state, a country or a second street line alone does not count as a location; such a shipping
// address gives way to the billing address when the delivery address is chosen.
template <class Object>
bool isLocated(const Object* address)
{
    return address && (!contactText(*address, "address").empty() || !contactText(*address, "city").empty() ||
                       !contactText(*address, "zip").empty());
}

// `field` selects which member of the person stands in. The result is still empty when both sides
// are, or when there is no primary person.
std::string preferred(const std::string& own, const CustomerPerson* primary, std::string CustomerPerson::*field)
{
    if (!own.empty() || !primary) return own;
    return (*primary).*field;
}

// One decoding for a contact parsed whole and for one read member by member.
template <class Object>
Customer customerFromZoho(const Object& json, Date fetchedAt, bool isDetail)
{
    // Letter case does not matter here, but a contact without a type is refused like one of
    // another type.
    if (text::lowercased(contactText(json, "contact_type")) != "customer") {
        throw TarnelError("This contact is not identified as a customer by Zoho.");
    }
    const auto id = JSONValue::string(json, "contact_id");
    // Later code finds customers by ID, so a contact without one ends the reading with an error
    // and no half-filled customer comes out.
    if (!id || id->empty()) {
        throw TarnelError("Zoho returned a customer without an ID. The previous customer directory was kept.");
    }

    Customer customer;
    customer.id = *id;
    customer.company = contactText(json, "company_name");
    customer.name = contactText(json, "contact_name");
    // The name is never left empty: the company stands in first, then a fixed text.
    if (customer.name.empty()) customer.name = customer.company.empty() ? "Unnamed customer" : customer.company;
    customer.status = contactText(json, "status");
    if (const auto* people = JSONValue::objectList(json, "contact_persons")) {
        for (const auto& person : *people) customer.people.push_back(contactPerson(person));
    }
    const auto primaryIndex = primaryPersonIndex(customer.people, contactText(json, "primary_contact_id"));
    // Points into `customer.people`, so that list must not grow or shrink while `primary` is in
    // use below.
    const CustomerPerson* primary = primaryIndex ? &customer.people[*primaryIndex] : nullptr;
    customer.contactName = personName(json);
    // The person's name replaces the contact's own only as a whole, when the contact has neither a
    // first nor a last name.
    if (customer.contactName.empty() && primary) customer.contactName = primary->name;
    // Each of the three is chosen by itself, so a contact with its own e-mail but no phone keeps
    // the e-mail and takes the person's phone.
    customer.email = preferred(contactText(json, "email"), primary, &CustomerPerson::email);
    customer.phone = preferred(contactText(json, "phone"), primary, &CustomerPerson::phone);
    customer.mobile = preferred(contactText(json, "mobile"), primary, &CustomerPerson::mobile);

    // An address that is not an object reads as none.
    const auto* billing = JSONValue::objectMember(json, "billing_address");
    const auto* shipping = JSONValue::objectMember(json, "shipping_address");
    customer.billingAddress = addressBlock(billing);
    customer.shippingAddress = addressBlock(shipping);
    // A located shipping address always yields text here, as the three parts isLocated() tests are
    // all used by onePlace(). Otherwise the billing address is used, and if that gives nothing
    // either, `deliveryAddress` stays unset.
    std::string delivery = isLocated(shipping) ? onePlace(shipping) : onePlace(billing);
    if (!delivery.empty()) customer.deliveryAddress = std::move(delivery);
    customer.fetchedAt = fetchedAt;
    customer.isDetail = isDetail;
    return customer;
}

}  // namespace

// Throws TarnelError when the contact is not a customer or has no ID; fromZohoMembers() does the
// same, as both run the one decoding above.
Customer Customer::fromZoho(const Json& json, Date fetchedAt, bool isDetail)
{
    return customerFromZoho(json, fetchedAt, isDetail);
}

Customer Customer::fromZohoMembers(const JsonMembers& json, Date fetchedAt, bool isDetail)
{
    return customerFromZoho(json, fetchedAt, isDetail);
}

// Names the keys that customerFromZoho() and its helpers read, so a key newly read there belongs
// here too. The tables are built on the first call and last until the program ends.
const JsonKeyTable& Customer::zohoKeys()
{
    // The nested tables are defined before the contact's own table, which keeps pointers to them;
    // being static, they stay valid for as long as it does.
    static const JsonKeyTable personKeys{
        {"contact_person_id"}, {"first_name"}, {"last_name"}, {"email"}, {"phone"}, {"mobile"}, {"is_primary_contact"}};
    static const JsonKeyTable addressKeys{{"attention"}, {"address"}, {"street2"}, {"city"},
                                          {"state"},     {"zip"},     {"country"}};
    static const JsonKeyTable contactKeys{{"contact_id"},
                                          {"contact_type"},
                                          {"company_name"},
                                          {"contact_name"},
                                          {"status"},
                                          {"contact_persons", &personKeys},
                                          {"primary_contact_id"},
                                          {"first_name"},
                                          {"last_name"},
                                          {"email"},
                                          {"phone"},
                                          {"mobile"},
                                          {"billing_address", &addressKeys},
                                          {"shipping_address", &addressKeys}};
    return contactKeys;
}

}  // namespace tarnel
