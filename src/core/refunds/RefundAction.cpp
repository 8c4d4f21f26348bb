/*
 * Ties refund and handback actions to their text forms, with one table per kind of action read in
 * both directions, and builds the done and refused answers to a handback.
 */
#include "core/refunds/RefundAction.h"

#include "core/checkout/RawValueTable.h"

#include <utility>

namespace tarnel {

namespace {

constexpr RawValueTable<RefundAction, 3> refundActionRaws{{
    {RefundAction::check, "check"},
    {RefundAction::confirm, "confirm"},
    {RefundAction::close, "close"},
}};

// "confirm" is in both tables, so the text alone doesn't tell which kind of action it is: the
// caller picks the kind by the function it calls.
constexpr RawValueTable<HandbackAction, 3> handbackActionRaws{{
    {HandbackAction::handback, "handback"},
    {HandbackAction::handbackCancel, "handback_cancel"},
    {HandbackAction::confirm, "confirm"},
}};

}  // namespace

std::string_view rawValue(RefundAction action) { return toRawValue(refundActionRaws, action); }
std::string_view rawValue(HandbackAction action) { return toRawValue(handbackActionRaws, action); }
std::optional<RefundAction> refundActionFromRaw(std::string_view raw) { return fromRawValue(refundActionRaws, raw); }
std::optional<HandbackAction> handbackActionFromRaw(std::string_view raw)
{
    return fromRawValue(handbackActionRaws, raw);
}

HandbackAnswer HandbackAnswer::done(SquareRefund refund, std::optional<SquareRefund::Handback> handback)
{
    // The two empty values hold the places of the code and message that a refusal carries; values
    // go by position, so their order matters.
    return {Case::done, {}, {}, std::move(refund), std::move(handback)};
}

HandbackAnswer HandbackAnswer::refused(std::string code, std::string message, std::optional<SquareRefund> refund,
                                       std::optional<SquareRefund::Handback> handback)
{
    return {Case::refused, std::move(code), std::move(message), std::move(refund), std::move(handback)};
}

const std::set<std::string>& HandbackAnswer::conflicts()
{
    // Built on the first call and then shared, so the returned reference stays good between calls.
    static const std::set<std::string> codes{"handback_claimed",     "handback_confirmed", "handback_released",
                                             "handback_not_claimed", "refund_not_waiting", "refund_stopping",
                                             "refund_preflight"};
    return codes;
}

}  // namespace tarnel
