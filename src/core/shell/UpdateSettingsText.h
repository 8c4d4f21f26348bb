#pragma once

#include <optional>
#include <string>
#include <string_view>

// The texts of the Updates settings: the running version, the update button and the caption under
// it, which names the host of the update site (a setting of the build).
namespace tarnel::UpdateSettingsText {

inline constexpr std::string_view previewCaption =
    "PR previews do not update themselves. Install a newer preview from its download page.";

// The short version ("?" when there is none), then " (", the build number and ")" when there is one.
std::string version(const std::optional<std::string>& shortVersion, const std::optional<std::string>& build);
// "Install update ", the version and "…" for a found update, else "Check for updates…".
std::string buttonTitle(const std::optional<std::string>& availableVersion);
// The host of the update site: the stable feed's.
std::string updateHost();
// The caption under the button of a build that checks for updates.
std::string checksCaption(std::string_view host);
// The one caption of a build that does not: a preview's, or a release's naming the host.
std::string noChecksCaption(bool preview, std::string_view host);

}  // namespace tarnel::UpdateSettingsText
