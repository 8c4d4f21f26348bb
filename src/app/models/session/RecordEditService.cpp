/*
 * Gives the record editor its blocker text, load, save and salespeople calls, each bound to the
 * session through a QPointer. The three server calls go through recordCall, which asks the edit
 * gate again each time, so an earlier answer of the blocker is not relied upon.
 */
#include "app/models/session/RecordEditService.h"

#include "app/models/session/RecordCall.h"
#include "core/planwright/PlanwrightRecordEndpoints.h"

namespace tarnel {

RecordEditService recordEditService(PlanwrightPaymentModel& session)
{
    const QPointer<PlanwrightPaymentModel> self(&session);
    RecordEditService service;
    // None means that editing may go ahead, so a lost session must answer with a sentence.
    service.blocker = [self](PlanwrightRecordKind kind) -> std::optional<std::string> {
        if (!self) return std::string(RecordEditGate::unavailable);
        return self->recordEditMessage(kind);
    };
    service.load = [self](PlanwrightRecordKind kind, std::string id, std::optional<std::string> number) {
        return recordCall<RecordView>(
            self, kind, false, false,
            [kind, id = std::move(id), number = std::move(number)](PlanwrightClient& client,
                                                                   const std::string& organizationID) {
                return PlanwrightRecordEndpoints::recordForEditing(client, kind, organizationID, id, number);
            });
    };
    // The version is handed to the endpoint as the caller gave it, and none stays none. Saving is
    // true, so a late answer becomes the changed error of a save.
    service.save = [self](PlanwrightRecordKind kind, std::string id, std::optional<std::string> number,
                          std::optional<std::string> version, RecordInput input) {
        return recordCall<RecordView>(
            self, kind, true, false,
            [kind, id = std::move(id), number = std::move(number), version = std::move(version),
             input = std::move(input)](PlanwrightClient& client, const std::string& organizationID) {
                return PlanwrightRecordEndpoints::saveRecord(client, kind, organizationID, id, number, version, input);
            });
    };
    service.salespeople = [self](PlanwrightRecordKind kind) {
        // This call is optional: no refusal key is set, so a missing permission for salespeople
        // fails this call alone and does not block later edits of the records.
        return recordCall<std::vector<RecordSalesperson>>(
            self, kind, false, true, [](PlanwrightClient& client, const std::string& organizationID) {
                return PlanwrightRecordEndpoints::salespeople(client, organizationID);
            });
    };
    return service;
}

}  // namespace tarnel
