#pragma once

#include "core/common/Json.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The address fields of a customer as the customer editor fills them; the same seven keys serve a
// Zoho address object and the Planwright's customer form.
struct CustomerAddressFields {
    std::string attention;
    std::string address;
    std::string street2;
    std::string city;
    std::string state;
    std::string zip;
    std::string country;

    // What a pick tells about returning to the loaded address after an earlier pick.
    struct PickAgain {
        bool clearedByPick = false;
        std::string city;
        std::string state;
        std::string zip;
    };

    friend bool operator==(const CustomerAddressFields&, const CustomerAddressFields&) = default;

    // The seven JSON keys in field order.
    static const std::array<std::string_view, 7>& keys();

    // Each field from its key, trimmed; a missing key or a value that is not text gives empty
    // text, and anything but an object gives every field empty.
    static CustomerAddressFields read(const Json* json);

    // The field under a JSON key; an unknown key reads as empty text and is not written.
    const std::string& operator[](std::string_view key) const;
    void set(std::string_view key, std::string text);

    // Every field trimmed of white space and line breaks at both ends.
    CustomerAddressFields trimmed() const;
    // The seven keys above, each with its text as it stands.
    Json json() const;
    // Every field blank, country and attention included.
    bool isEmpty() const;

    // Takes a picked address: its street unless that is empty, the second line by `pickedLine2`,
    // and its city, state, zip and country as they are. Returns whether the second line now stands
    // emptied by a pick, which the caller keeps per address and hands back as `unitCleared`.
    bool fill(const CustomerAddressFields& picked, const std::optional<CustomerAddressFields>& loaded, bool unitCleared,
              bool line2Typed);
    // The second street line after a pick: the place's unit when it has one; else, unless the user
    // typed it, the loaded unit is dropped when the street changed and comes back when a pick
    // returns to the loaded street, city, state and ZIP after a pick had cleared it.
    static std::string pickedLine2(std::string_view current, std::string_view street, std::string_view placeUnit,
                                   const std::optional<CustomerAddressFields>& loaded,
                                   const std::optional<PickAgain>& again, bool typed);
    // A street line folded so that two spellings of one street compare equal: lower case, dotted
    // compass pairs joined, apostrophes dropped, directions and suffixes abbreviated.
    static std::string streetKey(std::string_view street);
};

}  // namespace tarnel
