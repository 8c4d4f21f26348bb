#pragma once

#include <optional>
#include <string>

namespace tarnel {

// The Zoho customer a draft named: the directory customer's name and identity when exactly one
// matched, else the name the drafter gave and no identity (an offer to look the name up).
struct DraftCustomerOffer {
    std::string name;
    std::optional<std::string> id;

    friend bool operator==(const DraftCustomerOffer&, const DraftCustomerOffer&) = default;
};

}  // namespace tarnel
