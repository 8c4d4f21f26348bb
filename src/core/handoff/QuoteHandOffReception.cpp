#include "core/handoff/QuoteHandOffReception.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace tarnel::QuoteHandOffReception {

namespace {

struct Exchange {
    enum class State { waiting, filing, filed, abandoned };
    std::mutex mutex;
    std::condition_variable_any changed;
    State state = State::waiting;
    std::optional<QuoteHandOffDelivery> delivery;
};

}  // namespace

QuoteHandOffDelivery await(const std::function<void(std::function<void()>)>& post,
                           std::function<QuoteHandOffDelivery()> file, std::chrono::milliseconds timeout,
                           std::stop_token stop)
{
    using State = Exchange::State;
    auto exchange = std::make_shared<Exchange>();
    post([exchange, file = std::move(file)] {
        // The step claims the exchange under the lock and files outside it: the wait either sees
        // the claim and waits for the delivery, or has given up first and nothing is filed.
        {
            const std::lock_guard lock(exchange->mutex);
            if (exchange->state != State::waiting) return;
            exchange->state = State::filing;
        }
        std::optional<QuoteHandOffDelivery> delivery;
        try {
            delivery = file();
        } catch (...) {
            delivery = QuoteHandOffDelivery::notRunning();
        }
        {
            const std::lock_guard lock(exchange->mutex);
            exchange->delivery = std::move(delivery);
            exchange->state = State::filed;
        }
        exchange->changed.notify_all();
    });
    std::unique_lock lock(exchange->mutex);
    exchange->changed.wait_for(lock, stop, timeout, [&exchange] { return exchange->state != State::waiting; });
    if (exchange->state == State::waiting) {
        exchange->state = State::abandoned;
        return stop.stop_requested() ? QuoteHandOffDelivery::notRunning()
                                     : QuoteHandOffDelivery::refused(std::string(busy));
    }
    // Filing runs on the main thread and ends promptly; it is not cut short.
    exchange->changed.wait(lock, [&exchange] { return exchange->state == State::filed; });
    return *exchange->delivery;
}

}  // namespace tarnel::QuoteHandOffReception
