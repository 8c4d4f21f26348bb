#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace tarnel {

// Speaks a short text to assistive technologies: the palette's result counts and highlighted rows.
class PaletteAnnouncer {
public:
    virtual ~PaletteAnnouncer() = default;
    virtual void announce(const QString& text) = 0;
};

// Qt 6.4 has no announcement request: the text becomes the name of a hidden status item of the
// palette's card, and the name change is sent as an accessibility event, which AT-SPI relays to the
// screen reader. Without an item on screen nothing is spoken.
class StatusItemAnnouncer : public QObject, public PaletteAnnouncer {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The announcer is the palette model's.")
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
public:
    explicit StatusItemAnnouncer(QObject* parent = nullptr) : QObject(parent) {}

    // The item whose accessible name carries the text; the view gives its own as it appears.
    Q_INVOKABLE void attach(QQuickItem* item);
    QString text() const { return text_; }
    void announce(const QString& text) override;

Q_SIGNALS:
    void textChanged();

private:
    QPointer<QQuickItem> item_;
    QString text_;
};

}  // namespace tarnel
