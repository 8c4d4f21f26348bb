#pragma once

#include "core/theme/Theme.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The rules behind the theme editor's controls: what a typed or picked colour stores, where a
// slider lands and how its value reads, the cut of the name fields, the contrast labels of the
// colour rows and the custom CSS status. Pure functions; the views only draw their answers.
namespace ThemeEditorRules {

// The value a base colour row stores for a typed text (on Return), or nothing when the text is
// no colour or is already the stored one.
std::optional<std::string> committedColor(std::string_view typed, std::string_view stored);
// The same for an extra colour row; `set` is the palette's own colour for the key, if any.
std::optional<std::string> committedExtra(std::string_view typed, const std::optional<std::string>& set);
// A colour picked with opacity as the extra row reads it: #rrggbb, with the opacity's pair after it
// when it is below full.
std::string pickedWithAlpha(const ThemeRGB& color, double opacity);
// A colour picked in a well (channels 0–1) as #rrggbb.
std::string pickedColor(double red, double green, double blue);

// n × step with n the nearest whole number, kept to three decimals.
double snapped(double value, double step);
// The corners slider's quarter steps.
double snappedCorners(double value);

std::string angleText(double degrees);   // "345°"
std::string shiftText(double degrees);   // "None", "+30°", "−45°"
std::string percentText(double fraction, std::string_view suffix);  // "85% solid", "40%"
std::string cornersText(double roundness);  // "Square" … "Round"
std::string tintShown(double tint);      // "29%": rounded
std::string tintSpoken(double tint);     // "28 percent": cut toward zero

// The name and description as the fields keep them: cut to the limit in user-perceived characters.
std::string cutName(std::string_view text);
std::string cutDescription(std::string_view text);

// One colour row's contrast: the ratio text, whether it reaches its minimum, and its tooltip.
struct ContrastLabel {
    std::string text;
    bool passes = true;
    std::string tooltip;
};
ContrastLabel contrastLabel(ThemeColorKey key, const ThemePalette& palette);
// Only heading and link have one.
std::optional<ContrastLabel> contrastLabel(ThemeExtraColorKey key, const ThemePalette& palette, ThemeScheme scheme);
// "Text: 3.2:1, aim for 4.5:1"
std::string issueLine(const PaletteIssue& issue);

// The custom CSS status under the field: "1,024 of 16,384 characters" in the locale's grouping.
std::string cssCount(std::string_view css, std::string_view locale);
// What Apply stores, and the note when the cleaner took something out.
struct AppliedCSS {
    std::string css;
    std::optional<std::string> note;
};
AppliedCSS applyCSS(std::string_view typed);

}  // namespace ThemeEditorRules

}  // namespace tarnel
