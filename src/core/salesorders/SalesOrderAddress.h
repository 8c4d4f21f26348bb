#pragma once

#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

struct CustomerAddressFields;

// A billing or shipping address as the checks and contact fixes carry it.
struct SalesOrderAddress {
    static constexpr std::string_view tooLong = "Keep each part of the address to 200 characters or fewer.";
    static constexpr std::string_view emailTooLong = "Keep the email to 100 characters or fewer.";
    static constexpr std::string_view phoneTooLong = "Keep the phone number to 50 characters or fewer.";
    // Trimmed, in UTF-16 units.
    static constexpr std::size_t partLimit = 200;
    static constexpr std::size_t emailLimit = 100;
    static constexpr std::size_t phoneLimit = 50;

    std::string attention;
    std::string address;
    std::string street2;
    std::string city;
    std::string state;
    std::string zip;
    std::string country;

    friend bool operator==(const SalesOrderAddress&, const SalesOrderAddress&) = default;

    // Nothing unless a non-empty object holds all seven keys as texts within the limit; trimmed.
    static std::optional<SalesOrderAddress> read(const Json* value);
    // The seven keys with the fields as they are.
    Json json() const;
    // Street lines, then city, then state and zip; attention and country left out.
    std::string oneLine() const;
    // Takes a picked address suggestion (never the attention); gives the form's new `unitCleared`.
    bool fill(const CustomerAddressFields& from, const std::optional<SalesOrderAddress>& loaded, bool unitCleared,
              bool line2Typed);
    // Whether every part, trimmed, is within `partLimit`.
    bool fitsLimits() const;
};

}  // namespace tarnel
