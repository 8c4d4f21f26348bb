#include "app/theme/ThemeColors.h"

namespace tarnel {

QColor toQColor(const AppTheme::Color& color)
{
    return QColor::fromRgbF(static_cast<float>(color.red), static_cast<float>(color.green),
                            static_cast<float>(color.blue), static_cast<float>(color.alpha));
}

void ThemeColors::set(const AppTheme::Colors& colors)
{
    colors_ = &colors;
    if (told_ == colors) return;
    told_ = colors;
    Q_EMIT changed();
}

}  // namespace tarnel
