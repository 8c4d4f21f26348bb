#pragma once

#include "core/theme/Theme.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class ThemeJSON;

// How the user wants the application to look: the theme in use, the user's own themes, the
// light and dark schedule, the text size and four accessibility switches. Stored only as JSON.
struct AppearanceSettings {
    static constexpr std::size_t maxThemes = 40;

    std::string active = std::string(Theme::defaultID);
    std::vector<Theme> themes;
    int lightFrom = 420;
    int darkFrom = 1140;
    double textSize = 1.0;
    bool boldText = false;
    bool increaseContrast = false;
    bool reduceMotion = false;
    bool underlineLinks = false;

    // Valid settings from any stored value: defects are repaired, never reported.
    static AppearanceSettings normalized(const ThemeJSON* value);
    // `normalized(&changed.json())` when the themes are valid already (those of valid settings),
    // without the round trip through JSON of every theme.
    static AppearanceSettings normalizedKeepingThemes(AppearanceSettings changed);
    ThemeJSON json() const;
    // Appends `json().canonical()`, written straight; the "themes" member is `themesText` when
    // given (the `writeThemesCanonical` text of these themes, kept from an earlier write).
    void writeCanonical(std::string& out, const std::string* themesText = nullptr) const;
    static void writeThemesCanonical(std::string& out, const std::vector<Theme>& themes);

    // A built-in theme first, else the first own theme with that id.
    const Theme* theme(std::string_view id) const;
    const Theme& activeTheme() const;

    // "custom:" and 12 random lower-case hexadecimal digits.
    static std::string newThemeID();
    // The cleaned name, numbered when another theme has it (ignoring case).
    std::string uniqueName(std::string_view wished, const std::optional<std::string>& except = std::nullopt) const;

    ThemeScheme scheduledScheme(int minute) const;
    // The scheme to force on the application for the mode ("system", "light", "dark", "scheduled");
    // nothing lets it follow the system.
    std::optional<ThemeScheme> forcedScheme(std::string_view mode, const Theme& theme, int minute) const;
    int minutesUntilSwitch(int minute) const;
    // hour × 60 + minute of the time in the local time zone.
    static int minute(std::chrono::system_clock::time_point time);

    friend bool operator==(const AppearanceSettings&, const AppearanceSettings&) = default;
};

}  // namespace tarnel
