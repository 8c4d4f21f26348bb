#pragma once

#include <QVariantMap>

namespace tarnel {

struct Theme;
enum class ThemeScheme;

// What a theme's miniature draws in one of its looks: the palette's colours, the header, selection
// and button looks, and the corners (the outer one min(roundness, 1.5) × 8).
QVariantMap themePreviewLooks(const Theme& theme, ThemeScheme scheme);

}  // namespace tarnel
