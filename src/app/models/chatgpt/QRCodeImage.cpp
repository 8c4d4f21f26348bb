/*
 * Turns a text into a QR code with libqrencode and paints it as a Qt Quick item. Setting the text
 * encodes it once into an image that is kept, signals the change and asks for a repaint; painting
 * only stretches that image over the item's frame. A text that gives no code leaves the kept image
 * null, and then nothing is painted, not even the white ground.
 */
#include "app/models/chatgpt/QRCodeImage.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>

namespace tarnel {

QRCodeImage::QRCodeImage(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
    setImplicitWidth(232);
    setImplicitHeight(232);
}

QImage QRCodeImage::draw(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty()) return {};
    // The deleter frees the code on every way out; version 0 lets the library pick the smallest
    // size that fits.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(static_cast<int>(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                          QR_ECLEVEL_L),
        &QRcode_free);
    if (!code || code->width <= 0) return {};
    const int width = code->width;
    // A code 25 modules wide becomes 200 × 200 pixels.
    QImage image(width * modulePixels, width * modulePixels, QImage::Format_Grayscale8);
    if (image.isNull()) return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int row = 0; row < width; ++row) {
        for (int column = 0; column < width; ++column) {
            // The lowest bit of each module says dark.
            if ((code->data[row * width + column] & 1) == 0) continue;
            painter.fillRect(column * modulePixels, row * modulePixels, modulePixels, modulePixels, Qt::black);
        }
    }
    return image;
}

void QRCodeImage::setText(const QString& text)
{
    // An equal text is skipped only while a code is held, so one that failed is tried again.
    if (text == text_ && !code_.isNull()) return;
    text_ = text;
    code_ = draw(text_);
    Q_EMIT textChanged();
    update();
}

void QRCodeImage::paint(QPainter* painter)
{
    if (code_.isNull()) return;
    painter->fillRect(boundingRect(), Qt::white);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRectF frame = boundingRect().adjusted(margin, margin, -margin, -margin);
    painter->drawImage(frame, code_);
}

}  // namespace tarnel

#include "moc_QRCodeImage.cpp"
