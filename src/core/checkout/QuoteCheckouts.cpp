/*
 * Picks one checkout of a quote in up to two passes: first among the open or completed, then, if
 * that finds none, among all.
 */
#include "core/checkout/QuoteCheckouts.h"

namespace tarnel {

namespace {

const RegisterCheckout* newest(std::span<const RegisterCheckout* const> checkouts, bool live)
{
    const RegisterCheckout* found = nullptr;
    for (const RegisterCheckout* each : checkouts) {
        if (live && !each->isOpen() && each->state != RegisterCheckout::State::completed) continue;
        // Compared as text, so this follows time only while the timestamps share one sortable
        // format.
        if (!found || found->createdAt < each->createdAt) found = each;
    }
    return found;
}

}  // namespace

const RegisterCheckout* QuoteCheckouts::shown(std::span<const RegisterCheckout* const> checkouts)
{
    if (const RegisterCheckout* live = newest(checkouts, true)) return live;
    return newest(checkouts, false);
}

// The result points into `checkouts`, so changing that vector can leave it dangling.
const RegisterCheckout* QuoteCheckouts::shown() const
{
    std::vector<const RegisterCheckout*> all;
    all.reserve(checkouts.size());
    for (const RegisterCheckout& each : checkouts) all.push_back(&each);
    return shown(all);
}

}  // namespace tarnel
