#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QPainter;

namespace tarnel {

// What a drawn item's picture depends on, packed into bytes: equal keys draw equal pictures.
class PictureKey {
public:
    PictureKey& add(double value);
    PictureKey& add(int value);
    PictureKey& add(bool value) { return add(value ? 1 : 0); }
    PictureKey& add(const QColor& color);
    PictureKey& add(const QString& text);
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// A drawn item's picture, which may be narrower or lower than the item: its column
// `repeatedColumn` and its row `repeatedRow` are repeated until it fills the item's pixels (-1
// where it fills them already).
struct RepeatingPicture {
    QImage image;
    int repeatedColumn = -1;
    int repeatedRow = -1;
};

// A drawn item whose pictures are kept by what they show, apart from the items: rows, cards and
// keys of equal look draw one picture, and an item shown again (a sheet opened again, a pane
// switched back to) draws none. Hidden, it holds no picture of its own, as a painted item would;
// clipped out of sight (scrolled away), it keeps its last picture and draws the new one when seen.
class SharedPictureItem : public QQuickItem {
    Q_OBJECT
    // Known to QML only as the base of the drawn items; they name it `tarnel::SharedPictureItem`,
    // as the type registrar matches base classes by their full name.
    QML_ANONYMOUS
public:
    explicit SharedPictureItem(QQuickItem* parent = nullptr);

    // How many pictures were drawn since the program started, for tests that check what is shared.
    static int drawnCount();
    // For tests: the next picture is made as if no animation were running.
    static void moveClockPastAnimations();

protected:
    // Everything the picture depends on but the item's size and the window's pixel ratio.
    virtual void addToKey(PictureKey& key) const = 0;
    // True while the item would draw only clear pixels: it then has no node to fill and draw.
    virtual bool drawsNothing() const { return false; }
    // The picture of `pixels` at `scale` device pixels a point; by default `paint` on a clear image.
    virtual QImage picture(QSize pixels, qreal scale) const;
    // The same, drawn only as large as needed where the item is alike along its edges; by default
    // the whole `picture`.
    virtual RepeatingPicture repeatingPicture(QSize pixels, qreal scale) const;
    // Draws the item in its own points.
    virtual void paint(QPainter* painter) const;
    // The picture's size in device pixels at `scale`: the item's size rounded up, so no part of it
    // is cut off; an item that replaced a painted item rounds as one did, to keep its pixels.
    virtual QSize pixelSize(qreal scale) const;

    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // The clipping item that hides the item whole, or null while any of it can be seen.
    QQuickItem* hiddenBy() const;
    // Draws again once the item moves into sight of `hider`: anything between them moving, or the
    // hider changing size, may bring it there.
    void waitForSight(QQuickItem* hider);
    void stopWaiting();

    // The key of the picture the node shows; empty while there is no node.
    QByteArray shownKey_;
    // The size in points of the picture the node shows.
    QSizeF shownSize_;
    // When the item last drew a new picture: a picture that changes that often is moving, and is
    // drawn without being kept.
    qint64 madeAtMs_ = -1;
    // While a changed picture waits for the item to be seen: the moves that may show it.
    std::vector<QMetaObject::Connection> sightWatch_;
    // Compared only: the item the moves are watched up to.
    const QQuickItem* watchedHider_ = nullptr;
};

}  // namespace tarnel
