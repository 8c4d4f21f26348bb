#pragma once

#include "app/theme/ThemedRoot.h"
#include "core/theme/AppearanceSettings.h"

#include <QFile>
#include <QObject>
#include <QQmlEngine>
#include <QQuickView>
#include <QString>
#include <QUrl>

namespace tarnel::bench {

// Shows `qml` (a host of a model's sheet, written to `file`) in `view` at the panel's size, in
// the default theme without motion, with the host's required `property` set to `model`, and
// draws it once.
inline void showSheetHost(QQuickView& view, const QString& file, const QByteArray& qml, const QString& property,
                          QObject* model)
{
    QFile host(file);
    (void)host.open(QIODevice::WriteOnly);
    host.write(qml);
    host.close();
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    AppearanceSettings settings;
    settings.reduceMotion = true;
    ThemedRoot::of(*view.engine())->show(AppTheme(*Theme::preset(Theme::defaultID), settings), ThemeScheme::light);
    view.setInitialProperties({{property, QVariant::fromValue(model)}});
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(940, 590);
    view.setSource(QUrl::fromLocalFile(file));
    view.show();
    (void)view.grabWindow();
}

}  // namespace tarnel::bench
