/*
 * Keeps at most one accepted quote waiting, and a newer one takes its place; a throttled request
 * changes neither the slot nor the note.
 */
#include "core/handoff/QuoteHandOffInbox.h"

#include <algorithm>

namespace tarnel {

std::string QuoteHandOff::title() const
{
    std::string result = "An AI assistant sent a quote with " + std::to_string(lineCount()) + " line" +
                         (lineCount() == 1 ? "" : "s");
    if (customerName) result += " for " + *customerName;
    return result + ".";
}

QuoteHandOffDelivery QuoteHandOffInbox::receive(const QuoteHandOffRequest& request, Date now)
{
    // Forget what left the minute's window, and times ahead of a clock that was set back.
    std::erase_if(accepted_, [now](Date time) { return now.secondsSince(time) >= 60 || time > now; });
    // accepted_ stays in time order, so back() is the newest. With quotes accepted at 0, 2, ... 18
    // seconds, one at 20 is throttled by the count and one at 60 passes, since the first has left.
    if (!accepted_.empty() &&
        (now.secondsSince(accepted_.back()) < minimumInterval || accepted_.size() >= perMinute))
        return QuoteHandOffDelivery::throttled();
    accepted_.push_back(now);
    const bool waiting = pending_.has_value();
    pending_ = QuoteHandOff{nextID_++, request, request.customerName(), now};
    if (waiting) {
        note_ = std::string(replacedNote);
        return QuoteHandOffDelivery::replaced();
    }
    note_.reset();
    return QuoteHandOffDelivery::shown();
}

void QuoteHandOffInbox::dismiss()
{
    // accepted_ stays, so dismissing a quote doesn't loosen the throttle.
    pending_.reset();
    note_.reset();
}

std::optional<QuoteHandOff> QuoteHandOffInbox::take(int id)
{
    // A quote that replaced the one the caller saw has another id, so nothing is taken.
    if (!pending_ || pending_->id != id) return std::nullopt;
    std::optional<QuoteHandOff> taken = std::move(pending_);
    // A moved-from optional still holds a value, so the slot must be emptied.
    pending_.reset();
    note_.reset();
    return taken;
}

}  // namespace tarnel
