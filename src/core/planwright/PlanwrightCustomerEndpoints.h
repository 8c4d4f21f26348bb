#pragma once

#include "core/customers/CustomerEditFields.h"

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tarnel {

class PlanwrightClient;

// Reading a Books customer for editing and saving it: the Planwright server does the Zoho work and
// brings the linked CRM records up to date.
namespace PlanwrightCustomerEndpoints {

// Both identifiers of 1 to 30 ASCII digits, or TarnelError "Invalid Books customer or organization ID.".
void checkIDs(std::string_view organizationID, std::string_view customerID);

CustomerEditLoad customerForEditing(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                                    std::stop_token stop = {});
// Sent once. A failure after which nobody knows whether Books took the change is
// CustomerEditError::uncertain; a conflict is nameTaken or changedElsewhere.
CustomerEditSave saveCustomer(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                              const std::optional<std::string>& updatedAt, const CustomerEditFields& fields,
                              std::stop_token stop = {});

}  // namespace PlanwrightCustomerEndpoints

}  // namespace tarnel
