#pragma once

#include "core/refunds/RefundAction.h"
#include "core/refunds/SquareRefund.h"

#include <exception>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tarnel {

struct RefundEditor;

// The refund model's rules that read only their arguments: how a failed request is read, the
// text of a hand-back answer that cannot be applied, a refund's fingerprint, fitting a draft to its
// plan and the per-tender keys.
namespace RefundRules {

// The server paused refunds ("refunds_paused"), whatever the status.
bool isPaused(const std::exception_ptr& failure);
// A start or hand-back claim may have reached the server: anything but a Planwright error, no
// answer, 504 or 408, or 500 and above without a code.
bool startMayHaveLanded(const std::exception_ptr& failure);
// An action or hand-back release may have reached the server: as above without the 500s.
bool mayHaveLanded(const std::exception_ptr& failure);
// The still-current check said no (or the sign-in changed) before anything was sent.
bool notSent(const std::exception_ptr& failure);
// The failure is the session ending the sign-in; its message then.
std::optional<std::string> signedOutMessage(const std::exception_ptr& failure);
// The server's code and status of a Planwright error; empty and 0 for anything else.
std::string code(const std::exception_ptr& failure);
int status(const std::exception_ptr& failure);
// A refusal with a code this client does not know.
bool unfamiliarRefusal(const std::exception_ptr& failure);

std::string handbackRefusal(const HandbackAnswer& answer);

// "<id>|<state>|<updatedAt>|<status>:<confirmed>,…"; empty for no refund.
std::string mark(const SquareRefund* refund);
inline std::string mark(const std::optional<SquareRefund>& refund) { return mark(refund ? &*refund : nullptr); }

// Fits the editor's draft to its plan; true when anything changed (the split is dropped then).
bool fit(RefundEditor& editor);

// "<refund id>|<payment id>".
inline std::string tenderKey(std::string_view refundID, std::string_view paymentID)
{
    return std::string(refundID) + "|" + std::string(paymentID);
}
// The key names a tender of that refund.
inline bool ofRefund(std::string_view key, std::string_view refundID)
{
    return key.size() > refundID.size() && key.substr(0, refundID.size()) == refundID && key[refundID.size()] == '|';
}
// Drops the refund's tender keys from `keys`; true when any was dropped.
bool dropRefund(std::set<std::string>& keys, std::string_view refundID);

}  // namespace RefundRules

}  // namespace tarnel
