/*
 * Runs one drafting turn and names its drafter, choosing by assistant_: null means the offline
 * demo, which is given neither onLines nor stop, while an assistant's run gets both.
 */
#include "app/models/draft/QuoteDrafter.h"

#include "core/drafting/DemoDrafter.h"
#include "core/drafting/DraftTurnTexts.h"

namespace tarnel {

std::string QuoteDrafter::name() const { return assistant_ ? assistant_->name() : std::string(drafting::demoName); }

Proposal QuoteDrafter::draft(const DraftContext& context, const DraftAsk& ask, const drafting::OnLines& onLines,
                             std::stop_token stop) const
{
    if (!assistant_) return drafting::demoDraft(context, ask);
    return drafting::draft(context, ask, *assistant_, onLines, std::move(stop));
}

}  // namespace tarnel
