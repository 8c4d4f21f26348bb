#pragma once

#include "core/common/Json.h"

namespace tarnel::testing {

// Whether jq, run on the body as the link sent it, finds it a well-formed state report or
// acknowledgement: closed key sets, types, and every limit of the panel state.
bool wellFormedLinkBody(const Json& body);

}  // namespace tarnel::testing
