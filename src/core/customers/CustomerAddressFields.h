#pragma once

#include "core/common/Json.h"

#include <string>

namespace tarnel {

// The address fields of a customer as the customer editor fills them.
struct CustomerAddressFields {
    std::string attention;
    std::string address;
    std::string street2;
    std::string city;
    std::string state;
    std::string zip;
    std::string country;

    friend bool operator==(const CustomerAddressFields&, const CustomerAddressFields&) = default;

    // Each field from its key, trimmed; a missing key or a value that is not text gives empty
    // text, and anything but an object gives every field empty.
    static CustomerAddressFields read(const Json* json);

    // Every field trimmed of white space and line breaks at both ends.
    CustomerAddressFields trimmed() const;
    // The seven keys above, each with its text.
    Json json() const;
};

}  // namespace tarnel
