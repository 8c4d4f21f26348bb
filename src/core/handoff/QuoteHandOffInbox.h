#pragma once

#include "core/common/Date.h"
#include "core/handoff/QuoteHandOffRequest.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// A quote from an assistant waiting for the staff.
struct QuoteHandOff {
    int id = 0;
    QuoteHandOffRequest request;
    std::optional<std::string> customerName;
    Date receivedAt;

    std::size_t lineCount() const { return request.lines.size(); }
    // "An AI assistant sent a quote with 3 lines for Dana Reyes."
    std::string title() const;

    bool operator==(const QuoteHandOff&) const = default;
};

// The application's one waiting slot, with a throttle: at most one hand-off every 2 seconds and
// 10 a minute. A plain value, used on the main thread only.
class QuoteHandOffInbox {
public:
    static constexpr double minimumInterval = 2.0;
    static constexpr std::size_t perMinute = 10;
    static constexpr std::string_view replacedNote =
        "This replaced an earlier quote from the assistant that was still waiting.";

    QuoteHandOffDelivery receive(const QuoteHandOffRequest& request, Date now);
    void dismiss();
    std::optional<QuoteHandOff> take(int id);

    const std::optional<QuoteHandOff>& pending() const { return pending_; }
    const std::optional<std::string>& note() const { return note_; }

    bool operator==(const QuoteHandOffInbox&) const = default;

private:
    std::optional<QuoteHandOff> pending_;
    std::optional<std::string> note_;
    std::vector<Date> accepted_;
    int nextID_ = 1;
};

}  // namespace tarnel
