#pragma once

#include "app/models/Generation.h"
#include "core/catalog/Organization.h"

#include <memory>
#include <optional>
#include <string>

namespace tarnel {

class PlanwrightClient;
class PlanwrightPaymentModel;
class ZohoClient;

// What a package of quotes is made with: both clients, the organization and the session's
// generation its answer is checked against.
struct PackageAccess {
    std::shared_ptr<PlanwrightClient> planwright;
    std::shared_ptr<ZohoClient> zoho;
    Organization organization;
    Generation version;
};

// Why packages of quotes cannot be made now, none when they can.
std::optional<std::string> packageMessage(const PlanwrightPaymentModel& session);
std::optional<PackageAccess> packageAccess(const PlanwrightPaymentModel& session);

}  // namespace tarnel
