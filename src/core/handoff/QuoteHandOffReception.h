#pragma once

#include "core/handoff/QuoteHandOffRequest.h"

#include <chrono>
#include <functional>
#include <stop_token>

namespace tarnel::QuoteHandOffReception {

inline constexpr std::chrono::seconds patience{5};
inline constexpr std::string_view busy = "Tarnel is busy; send it again in a moment.";

// Hands a request from a listener thread to the main thread and waits for its delivery at most
// `timeout`. `post` queues a step on the main thread; `file` runs there and files the request.
// A step that runs after the wait gave up files nothing, so the sender is never told "busy" about
// a quote that then appears anyway; a step that has begun filing is waited for. When `stop` is
// requested before the step begins, the wait gives up at once and the sender hears "not running".
QuoteHandOffDelivery await(const std::function<void(std::function<void()>)>& post,
                           std::function<QuoteHandOffDelivery()> file, std::chrono::milliseconds timeout = patience,
                           std::stop_token stop = {});

}  // namespace tarnel::QuoteHandOffReception
