#pragma once

#include "core/planwright/HTTPRequest.h"

#include <functional>
#include <mutex>
#include <stop_token>
#include <vector>

namespace tarnel {

class RequestTransport;

// The cancellation ticket of a screen that reads in the background: invalidating it cancels the
// requests made under it, also while their transfer runs. Shared between threads; callbacks never
// run under the ticket's lock, so they may use the ticket again.
class RequestTicket {
public:
    using Callback = std::function<void()>;

    RequestTicket() = default;
    RequestTicket(const RequestTicket&) = delete;
    RequestTicket& operator=(const RequestTicket&) = delete;

    bool isCurrent() const;
    // Closes the ticket for good, then runs the registered callbacks in order on this thread and
    // stops every transfer handed over under it. A second call does nothing.
    void invalidate();
    // Registers `callback` for the invalidation; when the ticket is already closed, runs it at once.
    void whenInvalidated(Callback callback);
    // Registers `callback` only while the ticket is current; otherwise returns false and never runs it.
    bool admit(Callback callback);
    // Requested once the ticket is invalidated (after the callbacks ran).
    std::stop_token stopToken() const { return stopSource_.get_token(); }

    // Sends `request` as a request of this ticket: never when the ticket is already closed (a
    // cancellation), and aborted when it closes during the transfer; `stop` aborts it as well.
    TransportAnswer handOver(RequestTransport& transport, const HTTPRequest& request, std::stop_token stop);

private:
    mutable std::mutex mutex_;
    bool current_ = true;
    std::vector<Callback> onInvalidate_;
    std::stop_source stopSource_;
};

}  // namespace tarnel
