#pragma once

#include <string_view>

namespace tarnel {

// What the staff ask of a checkout: look again whether the payment arrived, or cancel its invoice.
enum class RegisterCheckoutAction { check, cancel };

// The "action" sent to the server.
constexpr std::string_view rawValue(RegisterCheckoutAction action)
{
    return action == RegisterCheckoutAction::check ? "check" : "cancel";
}

}  // namespace tarnel
