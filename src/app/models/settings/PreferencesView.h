#pragma once

#include "app/platform/LoginItem.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

class AppModel;

// What the settings' preferences show and change: the search hot key, the stock basis, composite
// items, and opening at login. The preferences are the application model's; the open-at-login
// switch keeps what it showed and the last message about it, as the settings page does.
class PreferencesView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QVariantList shortcutOptions READ shortcutOptions CONSTANT)
    Q_PROPERTY(QString shortcut READ shortcut NOTIFY changed)
    Q_PROPERTY(QString shortcutError READ shortcutError NOTIFY changed)
    Q_PROPERTY(QString modeKeys READ modeKeys CONSTANT)
    Q_PROPERTY(QString panelKeys READ panelKeys CONSTANT)
    Q_PROPERTY(QString basis READ basis NOTIFY changed)
    Q_PROPERTY(bool includeComposite READ includeComposite NOTIFY changed)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY changed)
    Q_PROPERTY(bool loginEnabled READ loginEnabled NOTIFY loginChanged)
    Q_PROPERTY(QString loginMessage READ loginMessage NOTIFY loginChanged)
public:
    explicit PreferencesView(QObject* parent = nullptr);

    AppModel* model() const { return model_; }
    void setModel(AppModel* model);

    static QVariantList shortcutOptions();
    QString shortcut() const;
    QString shortcutError() const;
    static QString modeKeys();
    static QString panelKeys();
    QString basis() const;
    bool includeComposite() const;
    bool isSyncing() const;
    bool loginEnabled() const { return loginEnabled_; }
    QString loginMessage() const { return loginMessage_; }

    // Each saves the preference; true when the hot key changed and must be registered again.
    Q_INVOKABLE bool chooseShortcut(const QString& preset);
    Q_INVOKABLE void chooseBasis(const QString& basis);
    // A change starts a catalog sync, so the catalog is read again with or without them.
    Q_INVOKABLE void setIncludeComposite(bool include);
    // Writes or removes the autostart entry; the switch then shows whether it exists.
    Q_INVOKABLE void setOpenAtLogin(bool open);

Q_SIGNALS:
    void modelChanged();
    void changed();
    void loginChanged();

private:
    AppModel* model_ = nullptr;
    QList<QMetaObject::Connection> watches_;
    LoginItem loginItem_;
    bool loginEnabled_;
    QString loginMessage_;
};

}  // namespace tarnel
