#pragma once

#include "core/catalogedit/PackageInput.h"
#include "core/catalogedit/PackageView.h"

// moc cannot read the coroutine library's concepts; it needs none of its types.
#ifndef Q_MOC_RUN
#include <QCoroTask>
#endif

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

class PlanwrightPaymentModel;

// What the package editor asks of the session: why packages can't be edited now, loading one and
// saving it once.
struct PackageEditService {
    static constexpr std::string_view unavailable = "Editing packages isn't available right now.";

    std::function<std::optional<std::string>()> blocker;
    std::function<QCoro::Task<PackageView>(std::string id)> load;
    std::function<QCoro::Task<PackageView>(std::string id, std::optional<std::string> version, PackageInput input)>
        save;
};

// A new service each time; its closures do not keep the session alive and, once it is gone,
// answer "Editing packages isn't available right now.".
PackageEditService packageEditService(PlanwrightPaymentModel& session);

}  // namespace tarnel
