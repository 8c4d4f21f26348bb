#pragma once

#include "core/checkout/RegisterCheckout.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The server's answer about one checkout start, named by its operation key.
struct CheckoutStart {
    enum class State { none, preparing, ready, failed, unknown };

    // Why a start failed, as the server tells it.
    struct Failure {
        std::string message;
        int status = 0;
        std::string code;
        bool retryable = false;

        friend bool operator==(const Failure&, const Failure&) = default;
    };

    std::string operationKey;
    State state = State::unknown;
    std::optional<std::string> outcome;  // "created" or "existing"
    std::optional<RegisterCheckout> checkout;
    std::optional<Failure> error;

    friend bool operator==(const CheckoutStart&, const CheckoutStart&) = default;

    // None for a missing value or JSON null; throws PlanwrightError::unavailable for anything but
    // an object, and for an object whose checkout cannot be read.
    static std::optional<CheckoutStart> fromJson(const Json* value);

    // The text to show for a refusal code; none for a code this version does not know.
    static std::optional<std::string> refusal(std::string_view code, std::string_view message);

    static constexpr std::string_view quotePaid =
        "Nothing is left to collect on this quote: its retainers and what an earlier in-person checkout kept "
        "already cover its total. Nothing was started; check the quote and Zoho Books.";
    static constexpr std::string_view unreadable =
        "The Planwright's answer about this Checkout couldn't be read. Try again.";
};

std::string_view rawValue(CheckoutStart::State state);

}  // namespace tarnel
