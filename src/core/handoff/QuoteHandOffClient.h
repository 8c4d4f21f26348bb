#pragma once

#include "core/handoff/QuoteHandOffPlace.h"
#include "core/handoff/QuoteHandOffRequest.h"

#include <string_view>

// The quoting server's end of the hand-off channel. Never throws: every failure is a delivery.
namespace tarnel::QuoteHandOffClient {

inline constexpr double defaultDeadline = 10;
inline constexpr std::string_view impostor =
    "Something other than Tarnel answered on its hand-off channel, so the quote wasn't sent.";

QuoteHandOffDelivery send(const QuoteHandOffRequest& request, const QuoteHandOffPlace& place,
                          double deadline = defaultDeadline);

}  // namespace tarnel::QuoteHandOffClient
