#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

class ThemeStore;

// What the appearance window does when it is closed: a clean draft simply ends; unsaved changes
// are asked about first (the window's sheet asks; these are its answers).
class AppearanceCloseGuard : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // "Save your changes to “X”?" while the draft has unsaved changes.
    Q_PROPERTY(QString question READ question NOTIFY changed)
public:
    explicit AppearanceCloseGuard(QObject* parent = nullptr);

    void setStore(ThemeStore* store);
    QString question() const;

    // True lets the window close (a clean draft was ended); false asks first.
    Q_INVOKABLE bool shouldClose();
    // "Save": true when the draft was saved and ended; false leaves window and draft as they are,
    // and the window tells `fullNote`.
    Q_INVOKABLE bool save();
    // "Don't Save".
    Q_INVOKABLE void dontSave();
    Q_INVOKABLE static QString fullNote();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void changed();

private:
    QPointer<ThemeStore> store_;
};

}  // namespace tarnel
