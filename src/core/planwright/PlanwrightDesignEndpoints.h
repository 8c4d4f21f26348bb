#pragma once

#include "core/planwright/LinkedDesign.h"
#include "core/trim/DesignTrim.h"

#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class PlanwrightClient;

// The Planwright designs behind a Books quote, and the exact trim count of one design.
namespace PlanwrightDesignEndpoints {

inline constexpr std::size_t designLimit = 20;

// At most 20 designs, in the server's order; designs that cannot be read or lie on another
// server are left out. A reference or customer id that cannot be sent is left out of the query.
std::vector<LinkedDesign> designs(PlanwrightClient& client, std::string_view estimateID,
                                  std::optional<std::string> reference, std::optional<std::string> customerID,
                                  std::string_view organizationID, std::stop_token stop = {});

// The trim of a design for toe kick (when asked) and the chosen profile of each moulding role.
DesignTrim trim(PlanwrightClient& client, std::string_view designID, bool toeKick,
                const std::map<TrimRole, std::string>& profiles, std::stop_token stop = {});

}  // namespace PlanwrightDesignEndpoints

}  // namespace tarnel
