#pragma once

#include "core/customers/CustomerEditFields.h"
#include "core/planwright/AddressSuggestion.h"

// moc cannot read the coroutine library's concepts; it needs none of its types.
#ifndef Q_MOC_RUN
#include <QCoroTask>
#endif

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class PlanwrightPaymentModel;

// Why the editor cannot load or save when nothing can reach the server for it.
inline constexpr std::string_view customerEditingUnavailable = "Editing customers isn't available right now.";

// What the customer editor asks to load and save a customer through the Planwright and to
// complete its addresses: why editing cannot go now (none when it can), then the requests.
struct CustomerEditService {
    std::function<std::optional<std::string>()> blocker;
    std::function<QCoro::Task<CustomerEditLoad>(std::string id)> load;
    std::function<QCoro::Task<CustomerEditSave>(std::string id, std::optional<std::string> updatedAt,
                                                CustomerEditFields fields)>
        save;
    std::function<QCoro::Task<std::vector<AddressSuggestion>>(std::string typed, std::string session)> suggest;
    std::function<QCoro::Task<CustomerAddressFields>(std::string placeID, std::string session)> place;
};

// Loads and saves are refused by the session's edit gate or in demo mode before anything is sent;
// an answer that comes after the sign-in or the organization changed becomes a request to open
// again or, for a save, an uncertain outcome. A new service each time; its closures do not keep
// the session alive.
CustomerEditService customerEditService(PlanwrightPaymentModel& session);

}  // namespace tarnel
