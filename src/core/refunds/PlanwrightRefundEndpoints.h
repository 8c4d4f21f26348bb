#pragma once

#include "core/planwright/PlanwrightDispatch.h"
#include "core/planwright/PlanwrightError.h"
#include "core/refunds/RefundAction.h"
#include "core/refunds/RefundDraft.h"
#include "core/refunds/RefundList.h"
#include "core/refunds/RefundPlan.h"
#include "core/refunds/SquareRefund.h"

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tarnel {

class PlanwrightClient;

// The refund operations of the Planwright server. Every answer is checked against the refund and
// invoice asked about; starts and actions are sent once and never retried.
namespace PlanwrightRefundEndpoints {

using StillCurrent = std::function<bool()>;

// A plan with what the server says about refunds for this sign-in.
struct PlanAnswer {
    RefundPlan plan;
    bool canRefund = false;
    bool live = false;
    bool shopifyLive = false;
};

inline constexpr std::string_view notOffered =
    "The Planwright doesn't take refunds from Tarnel yet. Ask your administrator to update the planwright.";

// The plan of a draft; with an invoice number, a plan that does not answer the draft fails.
PlanAnswer refundPlan(PlanwrightClient& client, std::string_view organizationID, const RefundDraft& draft,
                      const std::optional<RefundPlan>& plan, const std::optional<std::string>& invoiceNumber,
                      std::stop_token stop = {});
// Starts the draft under its request identifier; the answer must be that refund of that invoice.
SquareRefund startRefund(PlanwrightClient& client, std::string_view organizationID, const RefundDraft& draft,
                         const std::optional<RefundPlan>& plan, const StillCurrent& stillCurrent,
                         std::stop_token stop = {});
// The refunds of one invoice (one page, its `next` as read), or of every invoice when none is given:
// then each page's `next` is asked for as `before`, to the last page, and the list holds them all
// with the last page's flags.
RefundList refunds(PlanwrightClient& client, std::string_view organizationID,
                   const std::optional<std::string>& invoiceID, std::stop_token stop = {});
// Checks, confirms or closes a refund (`extra` holds the close request's keys); returns it as it now stands.
SquareRefund refundAction(PlanwrightClient& client, RefundAction action, std::string_view id,
                          std::string_view invoiceID, const Json& extra, const StillCurrent& stillCurrent,
                          std::stop_token stop = {});
// Claims, calls off or confirms the cash hand-back of one payment. A 409 with a hand-back conflict
// code is an answer, not an error.
HandbackAnswer handbackAction(PlanwrightClient& client, HandbackAction action, std::string_view id,
                              std::string_view invoiceID, std::string_view paymentID, std::string_view operationKey,
                              const std::optional<std::string>& device, const std::optional<std::string>& note,
                              const StillCurrent& stillCurrent, std::stop_token stop = {});

// The error of a failed plan or read: a server without refunds gets `notOffered`.
PlanwrightError refundError(const PlanwrightError& error);
// The error of a failed start or action: a refusal with a code is declined with its sentence.
PlanwrightError refundRefusal(const PlanwrightError& error, const PlanwrightDispatch& dispatch);
// The refunds read's answer, every refund of `invoiceID` when one is given.
RefundList refundList(const Json& answer, const std::optional<std::string>& invoiceID);
// The answer's "refund", read.
SquareRefund refundAnswer(const Json& answer);

}  // namespace PlanwrightRefundEndpoints

}  // namespace tarnel
