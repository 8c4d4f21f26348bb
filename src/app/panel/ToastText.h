#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// A toast's text shortened to the lines it may take: a failure's last sentence says what became of
// the user's work ("No items were changed."), so the middle gives way and that sentence stays.
class ToastText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // `text` as it fits in `lines` lines of `width` in `font`: whole when it fits; else its first
    // words, an ellipsis and its last sentence; else (a last sentence too long itself) whole, for
    // the label to cut at its end.
    Q_INVOKABLE static QString shortened(const QString& text, const QFont& font, qreal width, int lines);
    // How many lines `text` takes at `width`, wrapped as a label wraps it.
    static int lineCount(const QString& text, const QFont& font, qreal width);
};

}  // namespace tarnel
