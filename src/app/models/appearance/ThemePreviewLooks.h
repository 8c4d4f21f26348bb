#pragma once

#include "core/theme/Theme.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// What a theme's miniature draws in one of its looks: the palette's colours, the header, selection
// and button looks, and the corners (the outer one min(roundness, 1.5) × 8).
struct ThemePreviewLook {
    Q_GADGET
    QML_VALUE_TYPE(themePreviewLook)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor list MEMBER list)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor text MEMBER text)
    Q_PROPERTY(QColor secondaryText MEMBER secondaryText)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor button MEMBER button)
    Q_PROPERTY(QColor buttonText MEMBER buttonText)
    Q_PROPERTY(QColor warning MEMBER warning)
    Q_PROPERTY(QString header MEMBER header)
    Q_PROPERTY(QString selection MEMBER selection)
    Q_PROPERTY(QString buttons MEMBER buttons)
    Q_PROPERTY(double outerRadius MEMBER outerRadius)
    Q_PROPERTY(double pillRadius MEMBER pillRadius)
    Q_PROPERTY(double rowRadius MEMBER rowRadius)

public:
    QColor background;
    QColor list;
    QColor surface;
    QColor text;
    QColor secondaryText;
    QColor accent;
    QColor button;
    QColor buttonText;
    QColor warning;
    QString header;
    QString selection;
    QString buttons;
    double outerRadius = 0;
    double pillRadius = 0;
    double rowRadius = 0;

    static ThemePreviewLook of(const Theme& theme, ThemeScheme scheme);

    bool operator==(const ThemePreviewLook&) const = default;
};


// The looks of many themes' miniatures, each worked out once per theme id and scheme and again only
// when the theme itself changes: deriving a palette's colours is the dear part of a gallery.
class ThemePreviewCache {
public:
    const ThemePreviewLook& looks(const Theme& theme, ThemeScheme scheme);
    void clear() { entries_.clear(); }

private:
    struct Entry {
        Theme theme;
        ThemePreviewLook looks;
    };
    QHash<QString, Entry> entries_;
};

}  // namespace tarnel
