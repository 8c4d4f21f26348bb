/*
 * Builds the texts of the Updates settings from values handed in; only updateHost looks one up
 * itself, taking the host out of the stable feed address for the two captions.
 */
#include "core/shell/UpdateSettingsText.h"

#include "core/planwright/WebAddress.h"
#include "core/shell/UpdateConfiguration.h"

namespace tarnel::UpdateSettingsText {

std::string version(const std::optional<std::string>& shortVersion, const std::optional<std::string>& build)
{
    std::string text = shortVersion.value_or("?");
    // "2.1" with build "48" reads "2.1 (48)"; without a short version it reads "? (48)".
    if (build) text += " (" + *build + ")";
    return text;
}

std::string buttonTitle(const std::optional<std::string>& availableVersion)
{
    return availableVersion ? "Install update " + *availableVersion + "\u2026" : std::string("Check for updates\u2026");
}

std::string updateHost()
{
    const auto address = WebAddress::parse(UpdateConfiguration::stableFeed());
    // A feed that does not parse, or has no host, gives an empty text.
    return address && address->host ? *address->host : std::string();
}

std::string checksCaption(std::string_view host)
{
    return "Tarnel checks " + std::string(host) +
           " for released versions once a day and asks before installing. Restarting to finish an update keeps your "
           "connection, settings, and saved directories.";
}

std::string noChecksCaption(bool preview, std::string_view host)
{
    // The preview caption names no host, so `host` is ignored here.
    if (preview) return std::string(previewCaption);
    return "This build does not check for updates. Install new versions from " + std::string(host) + ".";
}

}  // namespace tarnel::UpdateSettingsText
