/*
 * Here are the parts of a theme that need neither JSON nor colour rules: building one, the shared
 * default and equality. The store relies on that equality to find unsaved drafts and changed
 * themes.
 */
#include "core/theme/Theme.h"

#include "core/common/Text.h"

namespace tarnel {

// Only the texts and palettes are passed in; every other field keeps the default from its
// declaration until the caller sets it.
Theme::Theme(std::string themeID, std::string themeName, std::string themeDescription, ThemePalette lightPalette,
             ThemePalette darkPalette)
    : id(std::move(themeID)), name(std::move(themeName)), description(std::move(themeDescription)),
      light(std::move(lightPalette)), dark(std::move(darkPalette))
{
}

const Theme& Theme::defaultTheme()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Theme theme(std::string(defaultID), "Brimmoral",
                             "Tarnel's own teal, on near-white by day and charcoal by night.",
                             ThemePalette::defaultLight(), ThemePalette::defaultDark());
    return theme;
}

// Fields are listed by hand because texts need their own comparison. A new field must be added
// here too: otherwise `AppearanceStore::update` would take a change to it for untouched themes,
// and `hasUnsavedChanges` would miss it.
bool operator==(const Theme& a, const Theme& b)
{
    const auto same = [](const std::string& x, const std::string& y) { return text::canonicallyEquivalent(x, y); };
    // The chain stops at the first difference, so the long picture text is compared only when
    // everything before it matches.
    return same(a.id, b.id) && same(a.name, b.name) && same(a.description, b.description) && a.light == b.light &&
           a.dark == b.dark && a.font == b.font && a.caps == b.caps && a.roundness == b.roundness &&
           a.density == b.density && a.buttons == b.buttons && a.checks == b.checks && a.selection == b.selection &&
           a.header == b.header && a.borders == b.borders && a.shadows == b.shadows && a.glow == b.glow &&
           a.base == b.base && a.tracking == b.tracking && a.headingWeight == b.headingWeight &&
           a.lineSpacing == b.lineSpacing && a.gradientAngle == b.gradientAngle && a.gradientShift == b.gradientShift &&
           a.titles == b.titles && a.textGlow == b.textGlow && a.fields == b.fields && a.borderStyle == b.borderStyle &&
           a.dividers == b.dividers && a.shadowColor == b.shadowColor && a.lift == b.lift && a.glass == b.glass &&
           a.panelOpacity == b.panelOpacity && a.grain == b.grain && a.vignette == b.vignette &&
           a.spotlight == b.spotlight && a.living == b.living && a.iconWeight == b.iconWeight &&
           a.backdrop == b.backdrop && a.backdropSpeed == b.backdropSpeed && a.wallpaper == b.wallpaper &&
           a.wallpaperGradient == b.wallpaperGradient && a.wallpaperMotion == b.wallpaperMotion &&
           a.pattern == b.pattern && a.wallpaperStrength == b.wallpaperStrength && same(a.picture, b.picture) &&
           a.pictureFit == b.pictureFit && a.messages == b.messages && a.avatars == b.avatars &&
           a.avatarRing == b.avatarRing && a.names == b.names && a.pulse == b.pulse && same(a.customCSS, b.customCSS);
}

}  // namespace tarnel
