/*
 * Keeps a window's colour set and tells its views of changes through two signals, so that bindings
 * to plain colours stay asleep when only the gradients' ends move.
 */
#include "app/theme/ThemeColors.h"

namespace tarnel {

QColor toQColor(const AppTheme::Color& color)
{
    return QColor::fromRgbF(static_cast<float>(color.red), static_cast<float>(color.green),
                            static_cast<float>(color.blue), static_cast<float>(color.alpha));
}

void ThemeColors::set(const AppTheme::Colors& colors)
{
    // Stored before either signal goes out, as the bindings they wake read from held_.
    held_ = colors;
    AppTheme::Colors plain = withoutGradients(colors);
    if (told_ != plain) {
        told_ = std::move(plain);
        Q_EMIT changed();
    }
    const auto ends = std::tuple{colors.buttonEnd, colors.accentEnd, colors.shifted};
    if (toldEnds_ != ends) {
        toldEnds_ = ends;
        Q_EMIT endsChanged();
    }
}

AppTheme::Colors ThemeColors::withoutGradients(AppTheme::Colors colors)
{
    colors.buttonEnd = colors.accentEnd = AppTheme::Color();
    colors.shifted = false;
    // These are in neither comparison of set, so a change in them alone sends no signal.
    for (AppTheme::Gradient* gradient :
         {&colors.buttonBlend, &colors.titleBlend, &colors.headerWash, &colors.wallpaperBlend, &colors.wallpaperLoop})
        gradient->clear();
    return colors;
}

}  // namespace tarnel

#include "moc_ThemeColors.cpp"
