/*
 * Holds the theme last set, and signals and returns true only when the new one differs from it.
 */
#include "app/theme/ThemeLook.h"

#include "core/theme/AppTheme.h"

namespace tarnel {

bool ThemeLook::set(const Theme& theme)
{
    if (theme == theme_) return false;
    theme_ = theme;
    Q_EMIT changed();
    return true;
}

double ThemeLook::backdropDuration() const { return AppTheme::duration(theme_.backdropSpeed); }

}  // namespace tarnel

#include "moc_ThemeLook.cpp"
