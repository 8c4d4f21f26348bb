#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace tarnel {

// The fixed texts of the search panel that the core owns: search modes with their titles,
// placeholders, symbols and key hints, the filter and basis options, the key labels of hints and
// help texts in this platform's words, the build label and the toast's tone.
class PanelLabels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString buildLabel READ buildLabel CONSTANT)
    Q_PROPERTY(QVariantList modes READ modes CONSTANT)
    Q_PROPERTY(QVariantList offeredModes READ offeredModes CONSTANT)
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions CONSTANT)
    Q_PROPERTY(QVariantList assemblyOptions READ assemblyOptions CONSTANT)
    Q_PROPERTY(QVariantList basisOptions READ basisOptions CONSTANT)
public:
    using QObject::QObject;

    // "v0.1 · 0123abc", from the version and revision the build recorded.
    static QString buildLabel();
    // Every search mode in order: {value (its raw text), title, shortcut, placeholder, symbol}.
    static QVariantList modes();
    // The modes whose models exist, as `modes` lists them: the tabs and mode keys of the panel.
    static QVariantList offeredModes();
    static QVariantList categoryOptions();
    static QVariantList assemblyOptions();
    static QVariantList basisOptions();

    // A shortcut of the design ("⌘⇧C") as this platform names it ("Ctrl+Shift+C"); several,
    // separated by blanks, each so.
    Q_INVOKABLE static QString key(const QString& designKeys);
    // The keys that open the panel for a shortcut preference ("Alt+Space" by default).
    Q_INVOKABLE static QString openSearchKeys(const QString& preset);
    // The mode of a raw text, as in `modes`; empty for an unknown text.
    Q_INVOKABLE static QVariantMap mode(const QString& raw);
};

}  // namespace tarnel
