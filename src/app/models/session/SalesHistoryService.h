#pragma once

#include "app/models/Blocking.h"
#include "app/models/session/ServerAccess.h"
#include "core/history/SalesHistoryEntry.h"
#include "core/history/SalesHistoryFilter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QObject;

namespace tarnel {

class PlanwrightClient;
class PlanwrightPaymentModel;

// What the sales history model asks of the session: demo mode, why the history cannot be read
// (the checkout sentence), the checkout access of a read, the keys its answers are checked
// against, and the page read on the network pool.
struct SalesHistoryService {
    std::function<bool()> isDemo;
    std::function<bool()> isPreview;
    std::function<std::optional<std::string>()> message;
    std::function<std::optional<ServerAccess>()> access;
    std::function<std::string()> signInKey;
    std::function<std::int64_t()> accountChecks;
    // The server ended the sign-in of `client`.
    std::function<void(const std::shared_ptr<PlanwrightClient>& client, const std::string& message)> signedOut;
    std::function<void(QObject* receiver, std::function<void()> changed)> watch;
    std::function<blocking::ThreadPoolCall<SalesHistoryPage>(const ServerAccess& access, SalesHistoryFilter filter,
                                                             std::optional<std::int64_t> before,
                                                             std::string timeZone)>
        read;
};

// A new service each time; its closures do not keep the session alive.
SalesHistoryService salesHistoryService(PlanwrightPaymentModel& session);

}  // namespace tarnel
