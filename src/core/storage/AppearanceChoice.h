#pragma once

#include <optional>
#include <string_view>

namespace tarnel {

// The light or dark choice of the application; `scheduled` switches at the set times.
enum class AppearanceChoice { system, light, dark, scheduled };

std::string_view rawValue(AppearanceChoice choice);
std::optional<AppearanceChoice> appearanceChoiceFromRaw(std::string_view raw);

}  // namespace tarnel
