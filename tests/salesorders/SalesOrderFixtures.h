#pragma once

#include "core/common/Json.h"

#include <string>

namespace tarnel::testing {

// A complete, readable check answer of quote 11 in organization 7: one error, two warnings, passes.
Json fullAnswer();
// The smallest readable answer.
Json smallAnswer(const std::string& estimateID = "11", const std::string& organizationID = "7");
// A check object of a level with a summary.
Json checkJson(const std::string& id, const std::string& level, const std::string& summary = "Look at it.");
// An address object with all seven keys.
Json addressJson(const std::string& city = "Springfield");

}  // namespace tarnel::testing
