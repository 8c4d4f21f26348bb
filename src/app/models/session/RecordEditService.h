#pragma once

#include "core/documents/RecordSalesperson.h"
#include "core/records/PlanwrightRecordKind.h"
#include "core/records/RecordInput.h"
#include "core/records/RecordView.h"

// moc cannot read the coroutine library's concepts; it needs none of its types.
#ifndef Q_MOC_RUN
#include <QCoroTask>
#endif

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

class PlanwrightPaymentModel;

// What the record editor asks of the session: why records of a kind can't be edited now (none
// when they can), loading a record, saving it once, and the organization's salespeople.
struct RecordEditService {
    std::function<std::optional<std::string>(PlanwrightRecordKind kind)> blocker;
    std::function<QCoro::Task<RecordView>(PlanwrightRecordKind kind, std::string id, std::optional<std::string> number)>
        load;
    std::function<QCoro::Task<RecordView>(PlanwrightRecordKind kind, std::string id, std::optional<std::string> number,
                                          std::optional<std::string> version, RecordInput input)>
        save;
    std::function<QCoro::Task<std::vector<RecordSalesperson>>(PlanwrightRecordKind kind)> salespeople;
};

// A new service each time; its closures do not keep the session alive and, once it is gone,
// answer "Editing records isn't available right now.".
RecordEditService recordEditService(PlanwrightPaymentModel& session);

}  // namespace tarnel
