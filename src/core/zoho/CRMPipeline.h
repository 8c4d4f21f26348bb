#pragma once

#include "core/common/Json.h"

#include <string>
#include <string_view>

namespace tarnel {

// One deal pipeline of one deal layout, as the pipeline picker offers it.
struct CRMPipeline {
    std::string id;
    std::string displayName;  // what users see
    std::string actualValue;  // what the deal's "Pipeline" field takes, exactly as Zoho sent it
    std::string layoutID;
    std::string layoutName;

    // One element of Zoho's pipeline list of the given layout; throws TarnelError.
    static CRMPipeline fromZoho(const Json& json, std::string_view layoutID, std::string_view layoutName);

    friend bool operator==(const CRMPipeline&, const CRMPipeline&) = default;
};

// Keyed form: the member names as keys, all required.
void to_json(Json& json, const CRMPipeline& pipeline);
void from_json(const Json& json, CRMPipeline& pipeline);

}  // namespace tarnel
