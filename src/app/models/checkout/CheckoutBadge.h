#pragma once

#include "core/checkout/RegisterCheckout.h"

#include <QString>

namespace tarnel {

// The colour of a checkout's state badge, named for the theme: "accent" while the sale moves,
// "success" once complete, "warning" when it needs review, "secondary" otherwise.
inline QString checkoutBadgeTone(RegisterCheckout::State state)
{
    switch (state) {
    case RegisterCheckout::State::preparing:
    case RegisterCheckout::State::awaitingPayment:
    case RegisterCheckout::State::recording: return QStringLiteral("accent");
    case RegisterCheckout::State::completed: return QStringLiteral("success");
    case RegisterCheckout::State::review: return QStringLiteral("warning");
    case RegisterCheckout::State::cancelled:
    case RegisterCheckout::State::unknown: break;
    }
    return QStringLiteral("secondary");
}

}  // namespace tarnel
