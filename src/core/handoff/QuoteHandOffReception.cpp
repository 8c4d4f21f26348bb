#include "core/handoff/QuoteHandOffReception.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace tarnel::QuoteHandOffReception {

namespace {

struct Exchange {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<QuoteHandOffDelivery> delivery;
    bool abandoned = false;
};

}  // namespace

QuoteHandOffDelivery await(const std::function<void(std::function<void()>)>& post,
                           std::function<QuoteHandOffDelivery()> file, std::chrono::milliseconds timeout)
{
    auto exchange = std::make_shared<Exchange>();
    post([exchange, file = std::move(file)] {
        // Filing happens under the lock, so the wait either sees the delivery or has given up first.
        const std::lock_guard lock(exchange->mutex);
        if (exchange->abandoned) return;
        exchange->delivery = file();
        exchange->done.notify_all();
    });
    std::unique_lock lock(exchange->mutex);
    if (exchange->done.wait_for(lock, timeout, [&exchange] { return exchange->delivery.has_value(); }))
        return *exchange->delivery;
    exchange->abandoned = true;
    return QuoteHandOffDelivery::refused(std::string(busy));
}

}  // namespace tarnel::QuoteHandOffReception
