#pragma once

#include "core/refunds/SquareRefund.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tarnel {

// The actions on a started refund.
enum class RefundAction { check, confirm, close };
// The actions on a cash hand-back of one payment.
enum class HandbackAction { handback, handbackCancel, confirm };

std::string_view rawValue(RefundAction action);
std::string_view rawValue(HandbackAction action);
std::optional<RefundAction> refundActionFromRaw(std::string_view raw);
std::optional<HandbackAction> handbackActionFromRaw(std::string_view raw);

// What the server made of a hand-back action: done, or refused with one of the conflict codes.
struct HandbackAnswer {
    enum class Case { done, refused };

    Case answerCase = Case::done;
    // Only for `refused`: the server's code, trimmed, and the refusal's message as the send gave it.
    std::string code;
    std::string message;
    // Always present for `done`.
    std::optional<SquareRefund> refund;
    std::optional<SquareRefund::Handback> handback;

    friend bool operator==(const HandbackAnswer&, const HandbackAnswer&) = default;

    static HandbackAnswer done(SquareRefund refund, std::optional<SquareRefund::Handback> handback);
    static HandbackAnswer refused(std::string code, std::string message, std::optional<SquareRefund> refund,
                                  std::optional<SquareRefund::Handback> handback);
    // The codes of a 409 that answer rather than fail.
    static const std::set<std::string>& conflicts();
};

}  // namespace tarnel
