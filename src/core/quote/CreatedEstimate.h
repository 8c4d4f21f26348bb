#pragma once

#include "core/common/Json.h"

#include <optional>
#include <string>

namespace tarnel {

// The Books estimate that creating a quote made, as Zoho Books answered it.
struct CreatedEstimate {
    std::string id;
    std::string number;
    std::string status;  // trimmed and lower-cased; always "draft" once read
    std::optional<std::string> crmDealID;

    // The estimate object of Zoho Books' answer. Throws TarnelError when it has no valid ID or is
    // not a draft.
    static CreatedEstimate fromJson(const Json& json);

    friend bool operator==(const CreatedEstimate&, const CreatedEstimate&) = default;
};

// Keyed form: "id", "number", "status" required; "crmDealID" only when present.
void to_json(Json& json, const CreatedEstimate& estimate);
void from_json(const Json& json, CreatedEstimate& estimate);

}  // namespace tarnel
