#pragma once

#include "core/common/Json.h"

#include <optional>
#include <string>

namespace tarnel {

// The quote pictures' form of a salesperson, read here from the account answer: the salesperson
// an account names for quote pictures.
struct SalesRep {
    std::string name;
    std::string phone;
    std::string email;

    friend bool operator==(const SalesRep&, const SalesRep&) = default;

    // The first blank-separated word of the name, or "".
    std::string firstName() const;

    // Nothing unless an object with a phone or an email (texts trimmed).
    static std::optional<SalesRep> read(const Json* json);
};

}  // namespace tarnel
