#pragma once

#include "core/common/Date.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

class JsonKeyTable;
class JsonMembers;

// One contact person of a customer.
struct CustomerPerson {
    std::string id;
    std::string name;
    std::string email;
    std::string phone;
    std::string mobile;
    bool isPrimary = false;

    friend bool operator==(const CustomerPerson&, const CustomerPerson&) = default;
};

// One customer of the Zoho back office as the application caches, searches and shows it.
struct Customer {
    std::string id;
    std::string name;
    std::string company;
    std::string contactName;
    std::string email;
    std::string phone;
    std::string mobile;
    std::string status;
    std::string billingAddress;
    std::string shippingAddress;
    std::optional<std::string> deliveryAddress;
    std::vector<CustomerPerson> people;
    Date fetchedAt;
    bool isDetail = false;

    // True unless the status, lower-cased, is exactly "inactive".
    bool isActive() const;
    // Where deliveries go: the delivery address when set, else the one-line shipping address, else
    // the one-line billing address; empty when none is usable.
    std::string deliveryDestination() const;
    // The text placed on the clipboard when the staff copy a customer: name, company, contact
    // lines, the address blocks and the "Checked: " time in UTC.
    std::string copySummary() const;

    // One Zoho contact. Throws TarnelError when it is not a customer or has no ID.
    static Customer fromZoho(const Json& json, Date fetchedAt, bool isDetail);
    // The same from the members a direct reader took (JsonMembers.h).
    static Customer fromZohoMembers(const JsonMembers& json, Date fetchedAt, bool isDetail);
    // The members of a contact object that `fromZoho` reads.
    static const JsonKeyTable& zohoKeys();

    friend bool operator==(const Customer&, const Customer&) = default;
};

// Keyed forms: the member names as keys; "deliveryAddress" is left out when absent. Reading is
// strict: every other key must be present with its type (else a stored::StoredFormError); other
// keys are ignored. Dates are seconds since 2001-01-01 00:00:00 UTC.
void to_json(Json& json, const CustomerPerson& person);
void from_json(const Json& json, CustomerPerson& person);
void to_json(Json& json, const Customer& customer);
void from_json(const Json& json, Customer& customer);

}  // namespace tarnel
