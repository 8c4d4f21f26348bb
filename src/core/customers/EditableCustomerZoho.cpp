/*
 * Converts between a Zoho contact and the form in which a customer is edited. Reading fills the
 * edit fields and notes the ID of the primary person. Going back, the fields are written into a
 * contact object shaped like Zoho's, which Customer::fromZoho then decodes, so an edited customer
 * follows the same rules as a fetched one. The noted ID decides which of the base customer's
 * people receives the edited values.
 */
#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/customers/Customer.h"
#include "core/customers/CustomerEditFields.h"
#include "core/customers/CustomerPrimaryPerson.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

std::string contactText(const Json& object, std::string_view key)
{
    return JSONValue::trimmedText(object, key).value_or("");
}

}  // namespace

std::optional<EditableCustomer> EditableCustomer::fromZohoContact(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    auto id = JSONValue::string(json, "contact_id");
    if (!id || id->empty()) return std::nullopt;
    const Json* primary = zohoPrimaryPerson(json);
    // The contact's own text wins, and the primary person fills in only a field that is empty
    // there.
    const auto ownOrPrimary = [&json, primary](std::string_view key) {
        std::string own = contactText(json, key);
        if (!own.empty() || primary == nullptr) return own;
        return contactText(*primary, key);
    };
    EditableCustomer customer;
    customer.id = std::move(*id);
    CustomerEditFields& fields = customer.fields;
    fields.name = contactText(json, "contact_name");
    fields.company = contactText(json, "company_name");
    fields.firstName = ownOrPrimary("first_name");
    fields.lastName = ownOrPrimary("last_name");
    fields.email = ownOrPrimary("email");
    fields.phone = ownOrPrimary("phone");
    fields.mobile = ownOrPrimary("mobile");
    fields.billing = CustomerAddressFields::read(JSONValue::member(json, "billing_address"));
    fields.shipping = CustomerAddressFields::read(JSONValue::member(json, "shipping_address"));
    customer.contactPersonID = primary ? contactText(*primary, "contact_person_id") : "";
    customer.currency = text::uppercased(contactText(json, "currency_code"));
    return customer;
}

std::optional<Customer> EditableCustomer::directoryCustomer(const Customer* base, Date fetchedAt) const
{
    // The type is fixed because Customer::fromZoho refuses a contact that is not marked as a
    // customer.
    Json contact{{"contact_id", id},
                 {"contact_type", "customer"},
                 {"contact_name", fields.name},
                 {"company_name", fields.company},
                 {"first_name", fields.firstName},
                 {"last_name", fields.lastName},
                 {"email", fields.email},
                 {"phone", fields.phone},
                 {"billing_address", fields.billing.json()},
                 {"shipping_address", fields.shipping.json()}};
    if (base != nullptr) {
        // An unset mobile number keeps the one already held, while a set one replaces it here even
        // when it is empty.
        contact["mobile"] = fields.mobile.value_or(base->mobile);
        contact["status"] = base->status;
        Json people = Json::array();
        for (const CustomerPerson& person : base->people) {
            Json entry{{"contact_person_id", person.id}, {"is_primary_contact", person.isPrimary}};
            // Without the test for an empty ID, an edit that belongs to no person would land on
            // people who have no ID.
            if (!contactPersonID.empty() && person.id == contactPersonID) {
                entry["first_name"] = fields.firstName;
                entry["last_name"] = fields.lastName;
                entry["email"] = fields.email;
                entry["phone"] = fields.phone;
                entry["mobile"] = fields.mobile.value_or(person.mobile);
            } else {
                // A held person has only a joined name. Put whole into "first_name", with no last
                // name, "Ann Lee" is read back as "Ann Lee".
                entry["first_name"] = person.name;
                entry["email"] = person.email;
                entry["phone"] = person.phone;
                entry["mobile"] = person.mobile;
            }
            people.push_back(std::move(entry));
        }
        contact["contact_persons"] = std::move(people);
    }
    try {
        return Customer::fromZoho(contact, fetchedAt, true);
    } catch (const TarnelError&) {
        // With the type fixed above, an empty `id` is what makes the decoding refuse the contact;
        // the caller then gets no customer instead of an exception.
        return std::nullopt;
    }
}

}  // namespace tarnel
