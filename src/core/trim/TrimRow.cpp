/*
 * Works out a row's boards and length afresh on each call, so a changed typedLength or design
 * takes effect at once.
 */
#include "core/trim/TrimRow.h"

namespace tarnel {

TrimStockPlan TrimRow::plan() const
{
    return TrimStock::plan(typedLength ? std::vector<double>{*typedLength} : estimate.lengths());
}

double TrimRow::installedLength() const
{
    if (!design) return plan().installedLength;
    double total = 0;
    for (const DesignTrim::Line& line : *design) total += line.installedLength;
    return TrimStock::round(total);
}

}  // namespace tarnel
