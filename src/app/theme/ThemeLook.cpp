#include "app/theme/ThemeLook.h"

#include "core/theme/AppTheme.h"

namespace tarnel {

void ThemeLook::set(const Theme& theme)
{
    if (theme == theme_) return;
    theme_ = theme;
    Q_EMIT changed();
}

double ThemeLook::backdropDuration() const { return AppTheme::duration(theme_.backdropSpeed); }

}  // namespace tarnel
