#include "app/models/appearance/ThemePreviewLooks.h"

#include "app/platform/QtText.h"
#include "app/theme/ThemeColors.h"
#include "core/theme/AppTheme.h"
#include "core/theme/Theme.h"

#include <QMetaProperty>

#include <algorithm>

namespace tarnel {

ThemePreviewLook ThemePreviewLook::of(const Theme& theme, ThemeScheme scheme)
{
    const AppTheme::Colors c(theme.palette(scheme), 0, ThemeScheme::light);
    const double r = theme.roundness;
    ThemePreviewLook look;
    look.background = toQColor(c.background);
    look.list = toQColor(c.list);
    look.surface = toQColor(c.surface);
    look.text = toQColor(c.text);
    look.secondaryText = toQColor(c.secondaryText);
    look.accent = toQColor(c.accent);
    look.button = toQColor(c.button);
    look.buttonText = toQColor(c.buttonText);
    look.warning = toQColor(c.warning);
    look.header = qtText(rawValue(theme.header));
    look.selection = qtText(rawValue(theme.selection));
    look.buttons = qtText(rawValue(theme.buttons));
    look.outerRadius = std::min(r, 1.5) * 8;
    look.pillRadius = 3 * r;
    look.rowRadius = 4 * r;
    return look;
}

ThemePreviewLook ThemePreviewLook::fromMap(const QVariantMap& map)
{
    ThemePreviewLook look;
    const QMetaObject& meta = staticMetaObject;
    for (int index = meta.propertyOffset(); index < meta.propertyCount(); ++index) {
        const QMetaProperty field = meta.property(index);
        const auto found = map.constFind(QString::fromLatin1(field.name()));
        if (found != map.constEnd()) field.writeOnGadget(&look, *found);
    }
    return look;
}

QVariantMap ThemePreviewLook::map() const
{
    QVariantMap map;
    const QMetaObject& meta = staticMetaObject;
    for (int index = meta.propertyOffset(); index < meta.propertyCount(); ++index) {
        const QMetaProperty field = meta.property(index);
        map.insert(QString::fromLatin1(field.name()), field.readOnGadget(this));
    }
    return map;
}

QVariantMap themePreviewLooks(const Theme& theme, ThemeScheme scheme)
{
    return ThemePreviewLook::of(theme, scheme).map();
}

const ThemePreviewLook& ThemePreviewCache::looks(const Theme& theme, ThemeScheme scheme)
{
    const QString key = qtText(theme.id) + (scheme == ThemeScheme::dark ? QStringLiteral("/dark") : QStringLiteral("/light"));
    auto found = entries_.find(key);
    if (found == entries_.end())
        found = entries_.insert(key, Entry{theme, ThemePreviewLook::of(theme, scheme)});
    else if (!(found->theme == theme))
        *found = Entry{theme, ThemePreviewLook::of(theme, scheme)};
    return found->looks;
}

}  // namespace tarnel
