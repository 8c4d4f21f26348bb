#pragma once

#include "core/planwright/PlanwrightAccount.h"

#include <stop_token>

namespace tarnel {

class PlanwrightClient;

// Who is signed in to the Planwright and how the account is set up.
namespace PlanwrightAccountEndpoints {

// Reads the account; missing or ill-typed members give their empty values, never a failure.
PlanwrightAccount account(PlanwrightClient& client, std::stop_token stop = {});

}  // namespace PlanwrightAccountEndpoints

}  // namespace tarnel
