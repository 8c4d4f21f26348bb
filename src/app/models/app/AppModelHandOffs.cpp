// The application model's hand-offs from AI assistants and the panel's answer to a review.
#include "app/models/app/AppModel.h"

#include "app/models/handoff/QuoteHandOffModel.h"

namespace tarnel {

QuoteHandOffModel& AppModel::handOffs() { return *handOffs_; }

bool AppModel::reviewHandOff(int id, const QString& kind)
{
    const auto chosen =
        kind == QLatin1String("list") ? QuoteHandOffModel::Kind::list : QuoteHandOffModel::Kind::importQuote;
    if (!handOffs().review(id, chosen)) return false;
    showQuoteComposer();
    return true;
}

}  // namespace tarnel
