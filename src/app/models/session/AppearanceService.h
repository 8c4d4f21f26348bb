#pragma once

#include "core/appearance/AppearanceAccountRecord.h"

// moc cannot read the coroutine library's concepts; it needs none of its types.
#ifndef Q_MOC_RUN
#include <QCoroTask>
#endif

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace tarnel {

class PlanwrightPaymentModel;

// How appearance sync reads, saves and removes the account's copy of the appearance settings.
struct AppearanceSyncService {
    std::function<QCoro::Task<std::optional<AppearanceAccountRecord>>()> read;
    std::function<QCoro::Task<AppearanceWriteResult>(AppearanceDocument document, std::int64_t baseRevision)> save;
    std::function<QCoro::Task<AppearanceWriteResult>(std::int64_t baseRevision)> remove;
};

// Why appearance cannot sync now.
struct AppearanceSyncBlocked {
    std::string reason;
};

// Why the session cannot sync appearance now; none when it can.
std::optional<std::string> appearanceBlocker(const PlanwrightPaymentModel& session);

// The service while appearance can sync, else why not. An answer for another sign-in, or one that
// comes once appearance cannot sync, is neither applied nor reported: it ends as a cancellation.
// Its closures do not keep the session alive.
std::variant<AppearanceSyncService, AppearanceSyncBlocked> appearanceService(PlanwrightPaymentModel& session);

}  // namespace tarnel
