#pragma once

#include "core/common/Json.h"

#include <string>

namespace tarnel {

// The Zoho Books or Inventory organization the application works in.
struct Organization {
    std::string id;
    std::string name;
    std::string currencyCode;  // may be empty
    int pricePrecision = 2;    // price decimals Zoho reports, 0 to 6

    // One organization object of a Zoho answer; throws TarnelError without an identifier.
    static Organization fromZoho(const Json& object);

    bool operator==(const Organization&) const = default;
};

void to_json(Json& json, const Organization& organization);
void from_json(const Json& json, Organization& organization);

}  // namespace tarnel
