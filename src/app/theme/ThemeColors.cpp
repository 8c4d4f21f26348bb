#include "app/theme/ThemeColors.h"

#include <algorithm>

namespace tarnel {

namespace {

bool sameColor(const AppTheme::Color& a, const AppTheme::Color& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

bool sameGradient(const AppTheme::Gradient& a, const AppTheme::Gradient& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.location == y.location && sameColor(x.color, y.color);
    });
}

bool sameChoices(const std::map<ThemeExtraColorKey, AppTheme::Color>& a,
                 const std::map<ThemeExtraColorKey, AppTheme::Color>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.first == y.first && sameColor(x.second, y.second); });
}

bool sameColors(const AppTheme::Colors& a, const AppTheme::Colors& b)
{
    using C = AppTheme::Colors;
    for (AppTheme::Color C::*field : {&C::background, &C::list, &C::surface, &C::text, &C::secondaryText,
                                      &C::tertiaryText, &C::faintText, &C::accent, &C::button, &C::buttonText,
                                      &C::warning, &C::danger, &C::success, &C::buttonEnd, &C::accentEnd, &C::elevated})
        if (!sameColor(a.*field, b.*field)) return false;
    for (AppTheme::Gradient C::*field :
         {&C::buttonBlend, &C::titleBlend, &C::headerWash, &C::wallpaperBlend, &C::wallpaperLoop})
        if (!sameGradient(a.*field, b.*field)) return false;
    return a.shifted == b.shifted && sameChoices(a.extra, b.extra) && sameChoices(a.chosen, b.chosen);
}

}  // namespace

QColor toQColor(const AppTheme::Color& color)
{
    return QColor::fromRgbF(static_cast<float>(color.red), static_cast<float>(color.green),
                            static_cast<float>(color.blue), static_cast<float>(color.alpha));
}

void ThemeColors::set(const AppTheme::Colors& colors)
{
    colors_ = &colors;
    if (told_ && sameColors(*told_, colors)) return;
    told_ = colors;
    Q_EMIT changed();
}

}  // namespace tarnel
