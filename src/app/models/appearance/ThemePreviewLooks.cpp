/*
 * Turns a theme's palette for one scheme into the plain values a miniature draws, and keeps the
 * results. looks() calls of() on the first request for an id and scheme, and again when the stored
 * theme no longer equals the one given. Entries stay until they are replaced or clear() is called.
 */
#include "app/models/appearance/ThemePreviewLooks.h"

#include "app/platform/QtText.h"
#include "app/theme/ThemeColors.h"
#include "core/theme/Theme.h"
#include "core/theme/ThemeColor.h"

#include <algorithm>

namespace tarnel {

ThemePreviewLook ThemePreviewLook::of(const Theme& theme, ThemeScheme scheme)
{
    // The palette's own opaque colours: a whole colour set (gradients, readable tints) would cost
    // far more for every card of a gallery.
    const ThemePalette& p = theme.palette(scheme);
    const auto color = [](const std::string& value) { return toQColor(ThemeColor::components(value)); };
    const double r = theme.roundness;
    ThemePreviewLook look;
    look.background = color(p.background);
    look.list = color(p.list);
    look.surface = color(p.surface);
    look.text = color(p.text);
    look.secondaryText = color(p.secondaryText);
    look.accent = color(p.accent);
    look.button = color(p.button);
    look.buttonText = color(p.buttonText);
    look.warning = color(p.warning);
    look.header = qtText(rawValue(theme.header));
    look.selection = qtText(rawValue(theme.selection));
    look.buttons = qtText(rawValue(theme.buttons));
    // Only the outer corner stops growing at roundness 1.5: roundness 2 gives an outer radius of
    // 12, a pill radius of 6 and a row radius of 8.
    look.outerRadius = std::min(r, 1.5) * 8;
    look.pillRadius = 3 * r;
    look.rowRadius = 4 * r;
    return look;
}

// The reference points into the hash, so copy the look if it must outlast a later call or clear().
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

#include "moc_ThemePreviewLooks.cpp"
