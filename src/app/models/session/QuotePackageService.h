#pragma once

#include "app/models/Generation.h"
#include "app/models/session/PackageAccess.h"
#include "core/shell/ToastKind.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

class PlanwrightClient;
class PlanwrightPaymentModel;
struct PlanwrightPaymentLink;

// What a quote package asks of the session: why it cannot reach the servers, its access, whether
// an answer still belongs to the sign-in it was asked under, and what happens to a link once made.
// A new service each time; its closures do not keep the session alive.
struct QuotePackageService {
    std::function<std::optional<std::string>()> packageMessage;
    // The same, with the checks for Square payment requests.
    std::function<std::optional<std::string>()> setupMessage;
    std::function<std::optional<PackageAccess>()> access;
    std::function<bool(Generation)> isCurrent;
    // A check the client asks just before sending: the session still uses `client` under `version`.
    std::function<std::function<bool()>(std::shared_ptr<PlanwrightClient>, Generation)> stillCurrent;
    // The sentence of a failed request; none for a cancel. A sign-out error ends the sign-in.
    std::function<std::optional<std::string>(std::exception_ptr, bool cancelled)> failed;
    // Records a combined link under each of its quotes.
    std::function<void(const PlanwrightPaymentLink&)> linkMade;
    // Records a link answered in another form than the plan under each quote it or the plan names.
    std::function<void(const PlanwrightPaymentLink&, const std::vector<std::string>& planned)> linkAnswered;
    // The answer about a link of these quotes was lost: their links count as unread until read again.
    std::function<void(const std::vector<std::string>& quoteIDs)> linksLost;
    // Copies the link and says "Square link for quotes … copied".
    std::function<void(const std::string& url, const std::string& numbers)> copyLink;
    // A sentence for the panel's toast.
    std::function<void(const std::string&, ToastKind)> status;
};

QuotePackageService quotePackageService(PlanwrightPaymentModel& session);

}  // namespace tarnel
