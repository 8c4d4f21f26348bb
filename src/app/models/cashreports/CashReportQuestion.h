#pragma once

#include <optional>
#include <string>

namespace tarnel {

// The prompt of a report the staff file by choice, voluntary or suspicious.
struct CashReportQuestion {
    std::string checkoutID{};
    bool suspicious = false;
    std::string reason{};
    // Locked while the report is sent.
    bool sending = false;
    std::optional<std::string> message{};

    friend bool operator==(const CashReportQuestion&, const CashReportQuestion&) = default;
};

}  // namespace tarnel
