#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// A text drawn as a QR code on white: the lowest error-correction level, each module 8 × 8 pixels,
// stretched to the item's frame without smoothing so that a camera reads sharp edges. `drawn`
// turns false when the text cannot be encoded; the view then shows its fallback.
class QRCodeImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool drawn READ drawn NOTIFY textChanged)
public:
    // The padding of white around the code, in points.
    static constexpr int margin = 12;
    static constexpr int modulePixels = 8;

    explicit QRCodeImage(QQuickItem* parent = nullptr);

    // The code of `text` with 8 × 8 pixels a module and no quiet zone; a null image when the text
    // cannot be encoded.
    static QImage draw(const QString& text);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    bool drawn() const { return !code_.isNull(); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void textChanged();

private:
    QString text_;
    QImage code_;
};

}  // namespace tarnel
