/*
 * Builds the error that carries a sentence for the user, and takes the server's host name out of
 * the address set by the build so that the access sentence can name it.
 */
#include "core/common/TarnelError.h"

#ifndef TARNEL_PLANWRIGHT_URL
#error "TARNEL_PLANWRIGHT_URL must be set by the build"
#endif

namespace tarnel {

std::string planwrightProductionURL() { return TARNEL_PLANWRIGHT_URL; }

std::string planwrightProductionHost()
{
    std::string url = planwrightProductionURL();
    if (const auto scheme = url.find("://"); scheme != std::string::npos) url.erase(0, scheme + 3);
    // The path goes before the search for "@", so that an "@" in a path is not taken for the end
    // of user information. Without a path the whole rest stays.
    url = url.substr(0, url.find_first_of("/?#"));
    if (const auto at = url.rfind('@'); at != std::string::npos) url.erase(0, at + 1);
    return url.substr(0, url.find(':'));
}

TarnelError::TarnelError(std::string message) : TarnelError(Case::message, std::move(message), std::nullopt) {}

// Only the plain message counts as a failure; both access cases are reported as refusals.
TarnelError::TarnelError(Case errorCase, std::string description, std::optional<std::string> subject)
    : Error(errorCase == Case::message ? ErrorKind::failed : ErrorKind::refused, std::move(description)),
      case_(errorCase), subject_(std::move(subject))
{
}

TarnelError TarnelError::customerAccessRequired()
{
    return TarnelError(Case::customerAccessRequired,
                       "Zoho denied customer access. Reconnect Zoho Books in the Planwright (" +
                           planwrightProductionHost() +
                           " \u203A Account \u203A Zoho Books) so it may read Zoho Inventory customers, and check "
                           "this user's customer permissions in Zoho. Item search remains available.",
                       std::nullopt);
}

}  // namespace tarnel
