#pragma once

#include "app/shell/AppRoot.h"
#include "app/shell/ScriptHeapReserve.h"
#include "app/theme/ThemedRoot.h"
#include "core/theme/AppearanceSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QString>
#include <QUrl>
#include <QVariantMap>

namespace tarnel::bench {

// `view`'s engine reaches the application's QML module and shows the default theme without motion.
inline void useStillTheme(QQuickView& view)
{
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    AppearanceSettings settings;
    settings.reduceMotion = true;
    ThemedRoot::of(*view.engine())->show(AppTheme(*Theme::preset(Theme::defaultID), settings), ThemeScheme::light);
}

// Shows the search panel's content in `view` at the panel's size in the still theme, reaching the
// models through `App` as the application's panel does; not yet drawn.
inline void showPanelContent(QQuickView& view, AppModel& model, ItemPanel& items)
{
    useStillTheme(view);
    AppRoot::install(*view.engine(), &model, &items);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(940, 590);
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Tarnel/qml/SearchPanelContent.qml")));
    view.show();
}

// Shows `qml` (a host of a model's sheet, written to `file`) in `view` at the panel's size, in
// the default theme without motion, with the host's required properties set from `properties`,
// and draws it once.
inline void showSheetHost(QQuickView& view, const QString& file, const QByteArray& qml, const QVariantMap& properties)
{
    QFile host(file);
    (void)host.open(QIODevice::WriteOnly);
    host.write(qml);
    host.close();
    useStillTheme(view);
    // Sheets are shown in the panel, whose engine keeps this reserve.
    ScriptHeapReserve::install(*view.engine());
    view.setInitialProperties(properties);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(940, 590);
    view.setSource(QUrl::fromLocalFile(file));
    view.show();
    (void)view.grabWindow();
}

// The same with the one required `property` set to `model`.
inline void showSheetHost(QQuickView& view, const QString& file, const QByteArray& qml, const QString& property,
                          QObject* model)
{
    showSheetHost(view, file, qml, {{property, QVariant::fromValue(model)}});
}

// The item of that object name at or under `item`.
inline QQuickItem* namedItem(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = namedItem(child, name)) return found;
    return nullptr;
}

// One key pressed and released in `view`'s focused field: a letter, or Backspace, so that typing
// both in turn leaves the field as it was.
inline void typeLetterOrBackspace(QQuickView& view, bool letter)
{
    const int key = letter ? Qt::Key_A : Qt::Key_Backspace;
    const QString text = letter ? QStringLiteral("a") : QStringLiteral("\b");
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&view, &press);
    QCoreApplication::sendEvent(&view, &release);
}

}  // namespace tarnel::bench
