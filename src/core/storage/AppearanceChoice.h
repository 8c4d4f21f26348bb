#pragma once

#include <optional>
#include <string_view>

// A stand-in of the theme domain's appearance choice, here only for the stored preferences: its raw
// texts and nothing else; what each choice shows belongs to the theme.
namespace tarnel {

// The light or dark choice of the application; `scheduled` switches at the set times.
enum class AppearanceChoice { system, light, dark, scheduled };

std::string_view rawValue(AppearanceChoice choice);
std::optional<AppearanceChoice> appearanceChoiceFromRaw(std::string_view raw);

}  // namespace tarnel
