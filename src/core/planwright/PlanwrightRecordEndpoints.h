#pragma once

#include "core/documents/RecordSalesperson.h"
#include "core/planwright/PlanwrightError.h"
#include "core/records/PlanwrightRecordKind.h"
#include "core/records/RecordEditError.h"
#include "core/records/RecordInput.h"
#include "core/records/RecordView.h"

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class PlanwrightClient;

// Loading a Books record for editing, saving it once, and listing the Books salespeople, through
// the Planwright server; with the identifier checks and refusal texts the other record editors share.
namespace PlanwrightRecordEndpoints {

// Both identifiers of 1 to 30 ASCII digits, or TarnelError "Invalid Books <noun> or organization ID.".
void recordIDs(PlanwrightRecordKind kind, std::string_view organizationID, std::string_view id);
// For kinds that check their number, a non-blank number, or the TarnelError that asks for a refresh.
void needsNumber(PlanwrightRecordKind kind, const std::optional<std::string>& number);
// None when the view is of another record or kind; otherwise whether its number is the one asked for.
std::optional<bool> checked(const RecordView& view, PlanwrightRecordKind kind, std::string_view id,
                            const std::optional<std::string>& number);
std::string notInBooks(PlanwrightRecordKind kind);
// The error to show for a failed record request.
PlanwrightError recordError(const PlanwrightError& error, PlanwrightRecordKind kind);
// Inside a catch block: throws the current error, a PlanwrightError translated by `recordError`.
[[noreturn]] void rethrowRecordError(PlanwrightRecordKind kind);

// The words of a change whose request may have reached the server.
struct SentSaveWording {
    std::string unknown;           // the outcome can't be known
    std::string changedElsewhere;  // a conflict the server gave no words of its own for
    // A server failure of 500 or more is told in the server's own sentence alone.
    bool serverSentenceAlone = false;
};
// Inside the catch block of a change whose request may have been sent: a cancelled transfer, an
// unavailable server and a server failure are RecordEditError::uncertain, a conflict
// RecordEditError::changedElsewhere; any other error is thrown as `refused` maps it.
[[noreturn]] void rethrowSentSaveError(const SentSaveWording& wording,
                                       const std::function<std::exception_ptr(std::exception_ptr)>& refused);

// A PlanwrightError translated by `recordError`; any other failure as it is.
std::exception_ptr recordRefusal(PlanwrightRecordKind kind, std::exception_ptr failure);
// The PUT of a save, sent once: a failure before it left is thrown as `refused` maps it, one after
// as `rethrowSentSaveError` classifies it. Gives the answer.
Json sendSave(PlanwrightClient& client, PlanwrightRecordKind kind, const Json& body, std::chrono::seconds timeout,
              const SentSaveWording& wording, const std::function<std::exception_ptr(std::exception_ptr)>& refused,
              std::stop_token stop);
// The PUT of a record save with its "record" object, sent once through `sendSave`, worded for the
// kind (`serverSentenceAlone` as in its wording). Gives the answer.
Json sendRecordSave(PlanwrightClient& client, PlanwrightRecordKind kind, std::string_view organizationID,
                    std::string_view id, const std::optional<std::string>& version, Json record,
                    std::stop_token stop = {}, bool serverSentenceAlone = false);
// The outcome of a save whose answer is not the record that was saved.
RecordEditError unreadableSaveAnswer(PlanwrightRecordKind kind);

RecordView recordForEditing(PlanwrightClient& client, PlanwrightRecordKind kind, std::string_view organizationID,
                            std::string_view id, const std::optional<std::string>& number, std::stop_token stop = {});
// Sent once, never again. A failure after the request reached the network whose outcome can't be
// known is RecordEditError::uncertain; a conflict RecordEditError::changedElsewhere; a saved record
// that lacks a sent change RecordSavedUnconfirmed.
RecordView saveRecord(PlanwrightClient& client, PlanwrightRecordKind kind, std::string_view organizationID,
                      std::string_view id, const std::optional<std::string>& number,
                      const std::optional<std::string>& version, const RecordInput& input, std::stop_token stop = {});
// The organization's salespeople in the server's order; a refused sign-in leaves the sign-in alone.
std::vector<RecordSalesperson> salespeople(PlanwrightClient& client, std::string_view organizationID,
                                           std::stop_token stop = {});

}  // namespace PlanwrightRecordEndpoints

}  // namespace tarnel
