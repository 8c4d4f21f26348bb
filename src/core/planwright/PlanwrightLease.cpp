/*
 * A mutex guards a one-way flag: false is final, true may be outdated once returned.
 */
#include "core/planwright/PlanwrightLease.h"

namespace tarnel {

bool PlanwrightLease::isCurrent() const
{
    std::lock_guard lock(mutex_);
    return current_;
}

void PlanwrightLease::retire()
{
    std::lock_guard lock(mutex_);
    current_ = false;
}

}  // namespace tarnel
