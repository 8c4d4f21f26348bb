#pragma once

#include "app/models/appearance/ThemePreviewLooks.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// One card of the appearance gallery: the theme's id, name and description ("Your theme" when it
// has none), whether it is built in, and its miniature's looks in light and in dark, so that a
// change of the window's scheme keeps the cards.
struct ThemeCardRow {
    Q_GADGET
    QML_VALUE_TYPE(themeCardRow)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(bool isPreset MEMBER isPreset)
    Q_PROPERTY(tarnel::ThemePreviewLook lightLook MEMBER lightLook)
    Q_PROPERTY(tarnel::ThemePreviewLook darkLook MEMBER darkLook)

public:
    QString id;
    QString name;
    QString description;
    bool isPreset = false;
    ThemePreviewLook lightLook;
    ThemePreviewLook darkLook;

    bool operator==(const ThemeCardRow&) const = default;
};

}  // namespace tarnel
