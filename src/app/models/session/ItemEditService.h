#pragma once

#include "core/catalogedit/CatalogItemKind.h"
#include "core/catalogedit/ItemInput.h"
#include "core/catalogedit/ItemView.h"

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

// What the item editor asks of the session: why items can't be edited now, loading one and saving it once.
struct ItemEditService {
    static constexpr std::string_view unavailable = "Editing items isn't available right now.";

    std::function<std::optional<std::string>()> blocker;
    std::function<QCoro::Task<ItemView>(std::string id, CatalogItemKind kind)> load;
    std::function<QCoro::Task<ItemView>(std::string id, CatalogItemKind kind, std::optional<std::string> version,
                                        ItemInput input)>
        save;
};

// A new service each time; its closures do not keep the session alive and, once it is gone,
// answer "Editing items isn't available right now.".
ItemEditService itemEditService(PlanwrightPaymentModel& session);

}  // namespace tarnel
