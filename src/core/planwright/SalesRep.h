#pragma once

#include "core/common/Json.h"

#include <optional>
#include <string>

namespace tarnel {

// The quote pictures' form of a salesperson, read here from the account answer: the salesperson
// an account names for quote pictures. Its texts are kept cleaned (`cleaned`).
struct SalesRep {
    std::string name;
    std::string phone;
    std::string email;

    friend bool operator==(const SalesRep&, const SalesRep&) = default;

    // Every run of white space and line breaks made one space, the ends trimmed.
    static SalesRep cleaned(std::string_view name, std::string_view phone, std::string_view email);
    // Nothing unless an object with a phone or an email; each text member cut to 120 characters,
    // then cleaned; a member that is not a text reads as empty.
    static std::optional<SalesRep> read(const Json* json);

    // The first word of the name, or empty.
    std::string firstName() const;
};

}  // namespace tarnel
