#pragma once

#include "core/common/Date.h"
#include "core/common/Json.h"
#include "core/customers/Customer.h"

#include <optional>
#include <string>

namespace tarnel {

class JsonMembers;

// One row of Zoho's contacts list as the customer directory reads it: its ID and type as given,
// and the customer it is when it has both and is a customer (vendors are contacts too).
struct ZohoContact {
    std::optional<std::string> id;
    std::optional<std::string> type;
    std::optional<Customer> customer;

    // Whether the row has an ID and a type; a row without them spoils the whole directory.
    bool identified() const { return id && !id->empty() && type && !type->empty(); }

    static ZohoContact fromZoho(const Json& row, Date fetchedAt);
    static ZohoContact fromZohoMembers(const JsonMembers& row, Date fetchedAt);

    friend bool operator==(const ZohoContact&, const ZohoContact&) = default;
};

}  // namespace tarnel
