#pragma once

#include "app/models/appearance/ThemeStore.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tarnel {


// The import sheet's work on the theme store of the window's engine: a share code or theme file
// text, pasted or read from a file, added as a custom theme and put in use. Each attempt answers
// {done: the window's notice} or {problem: why it failed}.
class ThemeImport : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
public:
    explicit ThemeImport(QObject* parent = nullptr);

    void setStore(ThemeStore* themes);

    // The clipboard's text when it holds a share code and is short enough; else empty.
    Q_INVOKABLE QString clipboardCode() const;
    Q_INVOKABLE QVariantMap importText(const QString& text);
    // Reads the file (a regular file of at most the import limit in bytes, UTF-8) and imports its
    // text; {text} carries what was read.
    Q_INVOKABLE QVariantMap importFile(const QString& path);
    // Asks for a file with the desktop's dialog; the answer comes by `fileImported`.
    Q_INVOKABLE void chooseFile();

    static QString prefill(const QString& clipboard);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void fileImported(const QVariantMap& answer);

private:
    QPointer<ThemeStore> themes_;
    QString folder_;
};

}  // namespace tarnel
