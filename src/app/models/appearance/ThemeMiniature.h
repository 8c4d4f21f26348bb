#pragma once

#include "app/models/appearance/ThemePreviewLooks.h"
#include "app/theme/SharedPictureItem.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// A theme's miniature window painted as one picture: a title bar, a sidebar of three rows and a
// content pane with text lines and a button, in the look's colours, corners and header, selection
// and button looks, outlined in `frame`. One item instead of dozens, painted again only when the
// look or the frame changes, so a gallery of many themes opens and follows a theme change cheaply;
// its pictures are kept by look, so cards of one look share one and a scheme seen before draws none.
class ThemeMiniature : public tarnel::SharedPictureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::ThemePreviewLook card READ card WRITE setCard NOTIFY cardChanged)
    Q_PROPERTY(QColor frame READ frame WRITE setFrame NOTIFY frameChanged)
public:
    explicit ThemeMiniature(QQuickItem* parent = nullptr);

    ThemePreviewLook card() const { return look_; }
    void setCard(const ThemePreviewLook& card);
    QColor frame() const { return frame_; }
    void setFrame(const QColor& frame);
    const ThemePreviewLook& look() const { return look_; }

Q_SIGNALS:
    void cardChanged();
    void frameChanged();

protected:
    void addToKey(PictureKey& key) const override;
    void paint(QPainter* painter) const override;
    // Whole points rounded, as when it was a painted item: a card's fractional width keeps the
    // right edge it had.
    QSize pixelSize(qreal scale) const override;

private:
    ThemePreviewLook look_;
    QColor frame_ = Qt::transparent;
};

}  // namespace tarnel
