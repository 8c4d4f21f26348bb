#include "app/models/appearance/ThemePreviewLooks.h"

#include "app/platform/QtText.h"
#include "app/theme/ThemeColors.h"
#include "core/theme/AppTheme.h"
#include "core/theme/Theme.h"

#include <algorithm>

namespace tarnel {

QVariantMap themePreviewLooks(const Theme& theme, ThemeScheme scheme)
{
    const AppTheme::Colors c(theme.palette(scheme), 0, ThemeScheme::light);
    const double r = theme.roundness;
    return {
        {QStringLiteral("background"), toQColor(c.background)},
        {QStringLiteral("list"), toQColor(c.list)},
        {QStringLiteral("surface"), toQColor(c.surface)},
        {QStringLiteral("text"), toQColor(c.text)},
        {QStringLiteral("secondaryText"), toQColor(c.secondaryText)},
        {QStringLiteral("accent"), toQColor(c.accent)},
        {QStringLiteral("button"), toQColor(c.button)},
        {QStringLiteral("buttonText"), toQColor(c.buttonText)},
        {QStringLiteral("warning"), toQColor(c.warning)},
        {QStringLiteral("header"), qtText(rawValue(theme.header))},
        {QStringLiteral("selection"), qtText(rawValue(theme.selection))},
        {QStringLiteral("buttons"), qtText(rawValue(theme.buttons))},
        {QStringLiteral("outerRadius"), std::min(r, 1.5) * 8},
        {QStringLiteral("pillRadius"), 3 * r},
        {QStringLiteral("rowRadius"), 4 * r},
    };
}

const QVariantMap& ThemePreviewCache::looks(const Theme& theme, ThemeScheme scheme)
{
    const QString key = qtText(theme.id) + (scheme == ThemeScheme::dark ? QStringLiteral("/dark") : QStringLiteral("/light"));
    auto found = entries_.find(key);
    if (found == entries_.end())
        found = entries_.insert(key, Entry{theme, themePreviewLooks(theme, scheme)});
    else if (!(found->theme == theme))
        *found = Entry{theme, themePreviewLooks(theme, scheme)};
    return found->looks;
}

}  // namespace tarnel
