/*
 * Walks a theme's settings in one fixed sequence and hands each to the caller's visitor with its
 * JSON name. One template serves both directions: with a const theme the visitor can only read the
 * fields, with a mutable one it gets references it can assign through.
 */
#pragma once

#include "core/theme/Theme.h"

namespace tarnel {

// Calls `visit(key, field)` for every choice, flag and number of a theme, under its JSON key, so
// that writing and reading theme JSON share one list. Texts and palettes are handled by each side.
template <typename Self, typename Visitor>
void visitThemeFields(Self& theme, Visitor&& visit)
{
    // The fields differ in type, so visit needs a generic or overloaded call operator that accepts
    // each of them. It is called as an lvalue throughout, so state it gathers carries over from
    // one field to the next. Renaming a key changes what is written and what is read together, and
    // a field missing from this list goes through neither.
    visit("font", theme.font);
    visit("caps", theme.caps);
    visit("roundness", theme.roundness);
    visit("density", theme.density);
    visit("buttons", theme.buttons);
    visit("checks", theme.checks);
    visit("selection", theme.selection);
    visit("header", theme.header);
    visit("borders", theme.borders);
    visit("shadows", theme.shadows);
    visit("glow", theme.glow);
    visit("base", theme.base);
    visit("tracking", theme.tracking);
    visit("headingWeight", theme.headingWeight);
    visit("lineSpacing", theme.lineSpacing);
    visit("gradientAngle", theme.gradientAngle);
    visit("gradientShift", theme.gradientShift);
    visit("titles", theme.titles);
    visit("textGlow", theme.textGlow);
    visit("fields", theme.fields);
    visit("borderStyle", theme.borderStyle);
    visit("dividers", theme.dividers);
    visit("shadowColor", theme.shadowColor);
    visit("lift", theme.lift);
    visit("glass", theme.glass);
    visit("panelOpacity", theme.panelOpacity);
    visit("grain", theme.grain);
    visit("vignette", theme.vignette);
    visit("spotlight", theme.spotlight);
    visit("living", theme.living);
    visit("iconWeight", theme.iconWeight);
    visit("backdrop", theme.backdrop);
    visit("backdropSpeed", theme.backdropSpeed);
    visit("wallpaper", theme.wallpaper);
    visit("wallpaperGradient", theme.wallpaperGradient);
    visit("wallpaperMotion", theme.wallpaperMotion);
    visit("pattern", theme.pattern);
    visit("wallpaperStrength", theme.wallpaperStrength);
    visit("pictureFit", theme.pictureFit);
    visit("messages", theme.messages);
    visit("avatars", theme.avatars);
    visit("avatarRing", theme.avatarRing);
    visit("names", theme.names);
    visit("pulse", theme.pulse);
}

}  // namespace tarnel
