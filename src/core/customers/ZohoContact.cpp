/*
 * Reads a contact row through one template, so parsed Json and JsonMembers rows follow the same
 * rules and the two public readers only pick the row type.
 */
#include "core/customers/ZohoContact.h"

#include "core/common/JSONValue.h"
#include "core/common/JsonMembers.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

template <class Object>
ZohoContact contactFromZoho(const Object& row, Date fetchedAt)
{
    ZohoContact contact{.id = JSONValue::string(row, "contact_id"),
                        .type = JSONValue::string(row, "contact_type"),
                        .customer = std::nullopt};
    // identified() must come first: it proves type has a value before it is dereferenced. A type
    // of " Customer " still counts as a customer.
    if (contact.identified() && text::lowercased(text::trimmed(*contact.type)) == "customer") {
        // The branch not taken is discarded at compile time, so each row type compiles against its
        // own reader.
        if constexpr (std::is_same_v<Object, Json>) {
            contact.customer = Customer::fromZoho(row, fetchedAt, false);
        } else {
            contact.customer = Customer::fromZohoMembers(row, fetchedAt, false);
        }
    }
    return contact;
}

}  // namespace

ZohoContact ZohoContact::fromZoho(const Json& row, Date fetchedAt) { return contactFromZoho(row, fetchedAt); }

ZohoContact ZohoContact::fromZohoMembers(const JsonMembers& row, Date fetchedAt)
{
    return contactFromZoho(row, fetchedAt);
}

}  // namespace tarnel
