#include "core/planwright/RequestTicket.h"

#include "core/planwright/RequestTransport.h"
#include "core/planwright/TransportError.h"

#include <utility>

namespace tarnel {

bool RequestTicket::isCurrent() const
{
    std::lock_guard lock(mutex_);
    return current_;
}

void RequestTicket::invalidate()
{
    std::vector<Callback> taken;
    {
        std::lock_guard lock(mutex_);
        if (!current_) return;
        current_ = false;
        taken.swap(onInvalidate_);
    }
    for (auto& callback : taken) callback();
    stopSource_.request_stop();
}

void RequestTicket::whenInvalidated(Callback callback)
{
    {
        std::lock_guard lock(mutex_);
        if (current_) {
            onInvalidate_.push_back(std::move(callback));
            return;
        }
    }
    callback();
}

bool RequestTicket::admit(Callback callback)
{
    std::lock_guard lock(mutex_);
    if (!current_) return false;
    onInvalidate_.push_back(std::move(callback));
    return true;
}

TransportAnswer RequestTicket::handOver(RequestTransport& transport, const HTTPRequest& request, std::stop_token stop)
{
    if (!isCurrent() || stop.stop_requested()) throw TransportError(TransportError::Code::cancelled);
    // Either source ends the transfer; the callbacks go away with this call, so nothing piles up on
    // a long-lived ticket. One that fires while being registered stops the transfer before it starts.
    std::stop_source transfer;
    std::stop_callback byTicket(stopToken(), [&transfer] { transfer.request_stop(); });
    std::stop_callback byCaller(stop, [&transfer] { transfer.request_stop(); });
    return transport.send(request, transfer.get_token());
}

}  // namespace tarnel
