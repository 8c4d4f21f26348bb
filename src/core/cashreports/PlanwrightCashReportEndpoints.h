#pragma once

#include "core/cashreports/CashReport.h"
#include "core/common/Date.h"
#include "core/common/Json.h"

#include <exception>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tarnel {

class PlanwrightClient;

// The Form 8300 operations of the Planwright server, in the checkouts scope. Every answer is
// checked against the checkout or report asked about; writes are sent once and never retried.
// Refusals come back as `refusal` words them.
namespace PlanwrightCashReportEndpoints {

// Asked once just before a write goes out; false sends nothing.
using StillCurrent = std::function<bool()>;

// A report the staff start by choice.
struct Voluntary {
    bool suspicious = false;
    std::string reason;
};

CashReport::Status cashReportStatus(PlanwrightClient& client, std::string_view organizationID,
                                    std::string_view checkoutID, std::stop_token stop = {});
// Without `voluntary`, the report the checkout's cash requires.
CashReport::Status openCashReport(PlanwrightClient& client, std::string_view organizationID,
                                  std::string_view checkoutID, const std::optional<Voluntary>& voluntary,
                                  const StillCurrent& stillCurrent, std::stop_token stop = {});
// The details come in their wire form.
CashReport::Intake cashReportIntake(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                                    std::stop_token stop = {});
// Saves the details (in their editing form) under `version`; the answer carries the next version.
CashReport::Summary saveCashReport(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                                   long long version, const CashReport::Details& details, Date today,
                                   const StillCurrent& stillCurrent, std::stop_token stop = {});
CashReport::Summary submitCashReport(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                                     long long version, const StillCurrent& stillCurrent, std::stop_token stop = {});

// What the caller gets for a failed send, given the object of the refused answer (null when none).
std::exception_ptr refusal(std::exception_ptr failure, const Json* answer);

}  // namespace PlanwrightCashReportEndpoints

}  // namespace tarnel
