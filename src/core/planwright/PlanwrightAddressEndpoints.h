#pragma once

#include "core/customers/CustomerAddressFields.h"
#include "core/planwright/AddressSuggestion.h"
#include "core/planwright/ShippingEstimate.h"

#include <stop_token>
#include <string_view>
#include <vector>

namespace tarnel {

class PlanwrightClient;

// Places and distances the Planwright works out: the delivery charge of an address, and
// suggestions while an address is typed.
namespace PlanwrightAddressEndpoints {

// The delivery charge to the typed address (which may span several lines).
ShippingEstimate shipping(PlanwrightClient& client, std::string_view destination, std::stop_token stop = {});

// At most 5 places for the text typed so far, under the typing session's token.
std::vector<AddressSuggestion> addressSuggestions(PlanwrightClient& client, std::string_view typed,
                                                  std::string_view session, std::stop_token stop = {});

// The address fields of the chosen place (the attention line always empty).
CustomerAddressFields address(PlanwrightClient& client, std::string_view placeID, std::string_view session,
                              std::stop_token stop = {});

}  // namespace PlanwrightAddressEndpoints

}  // namespace tarnel
