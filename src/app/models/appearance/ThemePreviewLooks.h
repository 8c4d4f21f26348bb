#pragma once

#include "core/theme/Theme.h"

#include <QHash>
#include <QString>
#include <QVariantMap>

namespace tarnel {

// What a theme's miniature draws in one of its looks: the palette's colours, the header, selection
// and button looks, and the corners (the outer one min(roundness, 1.5) × 8).
QVariantMap themePreviewLooks(const Theme& theme, ThemeScheme scheme);

// The looks of many themes' miniatures, each worked out once per theme id and scheme and again only
// when the theme itself changes: deriving a palette's colours is the dear part of a gallery.
class ThemePreviewCache {
public:
    const QVariantMap& looks(const Theme& theme, ThemeScheme scheme);
    void clear() { entries_.clear(); }

private:
    struct Entry {
        Theme theme;
        QVariantMap looks;
    };
    QHash<QString, Entry> entries_;
};

}  // namespace tarnel
