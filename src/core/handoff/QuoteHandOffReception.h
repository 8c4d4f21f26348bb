#pragma once

#include "core/handoff/QuoteHandOffRequest.h"

#include <chrono>
#include <functional>

namespace tarnel::QuoteHandOffReception {

inline constexpr std::chrono::seconds patience{5};
inline constexpr std::string_view busy = "Tarnel is busy; send it again in a moment.";

// Hands a request from a listener thread to the main thread and waits for its delivery at most
// `timeout`. `post` queues a step on the main thread; `file` runs there and files the request.
// A step that runs after the wait gave up files nothing, so the sender is never told "busy" about
// a quote that then appears anyway.
QuoteHandOffDelivery await(const std::function<void(std::function<void()>)>& post,
                           std::function<QuoteHandOffDelivery()> file,
                           std::chrono::milliseconds timeout = patience);

}  // namespace tarnel::QuoteHandOffReception
