#include "app/models/appearance/ThemePreviewLooks.h"

#include "app/platform/QtText.h"
#include "app/theme/ThemeColors.h"
#include "core/theme/AppTheme.h"
#include "core/theme/Theme.h"

#include <QMetaProperty>

#include <algorithm>

namespace tarnel {

ThemePreviewCard themePreviewCard(const Theme& theme, ThemeScheme scheme)
{
    const AppTheme::Colors c(theme.palette(scheme), 0, ThemeScheme::light);
    const double r = theme.roundness;
    return {
        .background = toQColor(c.background),
        .list = toQColor(c.list),
        .surface = toQColor(c.surface),
        .text = toQColor(c.text),
        .secondaryText = toQColor(c.secondaryText),
        .accent = toQColor(c.accent),
        .button = toQColor(c.button),
        .buttonText = toQColor(c.buttonText),
        .warning = toQColor(c.warning),
        .header = qtText(rawValue(theme.header)),
        .selection = qtText(rawValue(theme.selection)),
        .buttons = qtText(rawValue(theme.buttons)),
        .outerRadius = std::min(r, 1.5) * 8,
        .pillRadius = 3 * r,
        .rowRadius = 4 * r,
    };
}

QVariantMap themePreviewLooks(const Theme& theme, ThemeScheme scheme)
{
    const ThemePreviewCard card = themePreviewCard(theme, scheme);
    const QMetaObject& meta = ThemePreviewCard::staticMetaObject;
    QVariantMap looks;
    for (int index = meta.propertyOffset(); index < meta.propertyCount(); ++index) {
        const QMetaProperty property = meta.property(index);
        looks.insert(QString::fromLatin1(property.name()), property.readOnGadget(&card));
    }
    return looks;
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
