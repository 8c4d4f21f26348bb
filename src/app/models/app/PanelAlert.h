#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// An alert shown inside the search panel, in its theme and over whatever covers it: a title, a
// sentence and OK, which Return and Escape press too. A later alert takes the place of the shown one.
class PanelAlert : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model owns the panel's alert.")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)

public:
    explicit PanelAlert(QObject* parent = nullptr);

    void show(const QString& title, const QString& message);
    Q_INVOKABLE void close();

    bool isOpen() const { return open_; }
    const QString& title() const { return title_; }
    const QString& message() const { return message_; }

Q_SIGNALS:
    void changed();

private:
    bool open_ = false;
    QString title_;
    QString message_;
};

}  // namespace tarnel
