/*
 * Holds the refused answer as its own heap copy, which replaces the old one only once made.
 */
#include "core/planwright/PlanwrightDispatch.h"

#include <nlohmann/json.hpp>

namespace tarnel {

PlanwrightDispatch::PlanwrightDispatch() = default;
PlanwrightDispatch::~PlanwrightDispatch() = default;

void PlanwrightDispatch::setAnswer(const Json* object) { answer_ = object ? std::make_unique<Json>(*object) : nullptr; }

}  // namespace tarnel
