#pragma once

#include <array>
#include <optional>
#include <string_view>

// A stand-in of the theme domain's appearance choice, here only for the stored preferences: its raw
// texts and nothing else; what each choice shows belongs to the theme.
namespace tarnel {

// The light or dark choice of the application; `scheduled` switches at the set times.
enum class AppearanceChoice { system, light, dark, scheduled };

inline constexpr std::array<AppearanceChoice, 4> allAppearanceChoices{
    AppearanceChoice::system, AppearanceChoice::light, AppearanceChoice::dark, AppearanceChoice::scheduled};

std::string_view rawValue(AppearanceChoice choice);
// The choice as the settings and appearance windows offer it.
std::string_view title(AppearanceChoice choice);
std::optional<AppearanceChoice> appearanceChoiceFromRaw(std::string_view raw);

}  // namespace tarnel
