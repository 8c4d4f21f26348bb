/*
 * Maps appearance choices to their stored texts and window titles; `rawValue` and
 * `appearanceChoiceFromRaw` search the same table, so a stored text reads back as the choice that
 * wrote it.
 */
#include "core/storage/AppearanceChoice.h"

#include <array>
#include <utility>

namespace tarnel {

namespace {
constexpr std::array<std::pair<AppearanceChoice, std::string_view>, 4> raws{{
    {AppearanceChoice::system, "system"},
    {AppearanceChoice::light, "light"},
    {AppearanceChoice::dark, "dark"},
    {AppearanceChoice::scheduled, "scheduled"},
}};
}  // namespace

std::string_view rawValue(AppearanceChoice choice)
{
    for (const auto& [each, raw] : raws) {
        if (each == choice) return raw;
    }
    // Reached only by a value missing from the table, such as one cast from a stray integer.
    return "system";
}

std::string_view title(AppearanceChoice choice)
{
    switch (choice) {
    case AppearanceChoice::system: return "System";
    case AppearanceChoice::light: return "Light";
    case AppearanceChoice::dark: return "Dark";
    case AppearanceChoice::scheduled: return "On a schedule";
    }
    return "System";
}

std::optional<AppearanceChoice> appearanceChoiceFromRaw(std::string_view raw)
{
    for (const auto& [each, text] : raws) {
        if (text == raw) return each;
    }
    // The match is exact: "Dark" or an empty text gives nothing, and the caller picks the default.
    return std::nullopt;
}

}  // namespace tarnel
