#include "core/common/TarnelError.h"

#include "core/common/Text.h"

#ifndef TARNEL_PLANWRIGHT_URL
#error "TARNEL_PLANWRIGHT_URL must be set by the build"
#endif

namespace tarnel {

std::string planwrightProductionURL() { return TARNEL_PLANWRIGHT_URL; }

std::string planwrightProductionHost()
{
    std::string url = planwrightProductionURL();
    if (const auto scheme = url.find("://"); scheme != std::string::npos) url.erase(0, scheme + 3);
    url = url.substr(0, url.find_first_of("/?#"));
    if (const auto at = url.rfind('@'); at != std::string::npos) url.erase(0, at + 1);
    return url.substr(0, url.find(':'));
}

TarnelError::TarnelError(std::string message) : TarnelError(Case::message, std::nullopt, std::move(message)) {}

TarnelError::TarnelError(Case errorCase, std::optional<DocumentKind> kind, std::string description)
    : case_(errorCase), kind_(kind), description_(std::move(description))
{
}

TarnelError TarnelError::documentAccessRequired(DocumentKind kind)
{
    const DocumentKindInfo& kindInfo = info(kind);
    std::string sentence = "Zoho denied access to " + text::lowercased(kindInfo.title) +
                           ". Reconnect Zoho Books in the Planwright (" + planwrightProductionHost() +
                           " \u203A Account \u203A Zoho Books) so it may read them (" + std::string(kindInfo.scope) +
                           "), and check your user permissions and whether this module is enabled in " +
                           std::string(title(kindInfo.service)) + ".";
    return TarnelError(Case::documentAccessRequired, kind, std::move(sentence));
}

TarnelError TarnelError::customerAccessRequired()
{
    return TarnelError(Case::customerAccessRequired, std::nullopt,
                       "Zoho denied customer access. Reconnect Zoho Books in the Planwright (" +
                           planwrightProductionHost() +
                           " \u203A Account \u203A Zoho Books) so it may read Zoho Inventory customers, and check "
                           "this user's customer permissions in Zoho. Item search remains available.");
}

}  // namespace tarnel
