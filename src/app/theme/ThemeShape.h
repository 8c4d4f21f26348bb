#pragma once

#include "app/theme/SharedPictureItem.h"

#include <QBrush>
#include <QColor>
#include <QPointF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// The brush of a gradient as the theme root gives it ({stops, start, end} in unit points of `box`),
// or `fill` when the gradient has no stops.
QBrush gradientBrush(const QColor& fill, const QVariantMap& gradient, const QRectF& box);

// A filled and outlined shape as the toolkit draws its cards, rows, fields and buttons: a rounded
// rectangle, capsule or circle, filled with a colour or a linear gradient, its border drawn inside
// the shape, solid or dashed 4 on 3 off.
class ThemeShape : public tarnel::SharedPictureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString shape MEMBER shape_ NOTIFY
                   changed)  // "rounded", "capsule", "circle", or "line" (a rule of the item's height)
    Q_PROPERTY(double radius MEMBER radius_ NOTIFY changed)
    Q_PROPERTY(QColor fill MEMBER fill_ NOTIFY changed)
    Q_PROPERTY(QVariantMap gradient MEMBER gradient_ NOTIFY changed)  // {stops, start, end} or empty
    Q_PROPERTY(QColor stroke MEMBER stroke_ NOTIFY changed)
    Q_PROPERTY(double strokeWidth MEMBER strokeWidth_ NOTIFY changed)
    Q_PROPERTY(bool dashed MEMBER dashed_ NOTIFY changed)
    // The fill stops where the border begins, as a Qt Quick Rectangle's does: a translucent border
    // then shows what lies under the shape, not the fill.
    Q_PROPERTY(bool fillInsideStroke MEMBER fillInsideStroke_ NOTIFY changed)
public:
    explicit ThemeShape(QQuickItem* parent = nullptr);

Q_SIGNALS:
    void changed();

protected:
    void addToKey(PictureKey& key) const override;
    bool drawsNothing() const override;
    RepeatingPicture repeatingPicture(QSize pixels, qreal scale) const override;
    void paint(QPainter* painter) const override;

private:
    // Draws the shape filling `bounds`, in points.
    void paintIn(QPainter* painter, const QRectF& bounds) const;

    QString shape_ = QStringLiteral("rounded");
    double radius_ = 0;
    QColor fill_ = Qt::transparent;
    QVariantMap gradient_;
    QColor stroke_ = Qt::transparent;
    double strokeWidth_ = 1;
    bool dashed_ = false;
    bool fillInsideStroke_ = false;
};

// A soft shadow or glow under a rounded shape: the shape's outline blurred by `blur` points, in
// `color`, moved by the offset. It draws into its whole area, the shape inset by `margin`.
class SoftShadow : public tarnel::SharedPictureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)
    Q_PROPERTY(double blur MEMBER blur_ NOTIFY changed)
    Q_PROPERTY(double radius MEMBER radius_ NOTIFY changed)
    Q_PROPERTY(double offsetX MEMBER offsetX_ NOTIFY changed)
    Q_PROPERTY(double offsetY MEMBER offsetY_ NOTIFY changed)
    Q_PROPERTY(double margin MEMBER margin_ NOTIFY changed)
public:
    explicit SoftShadow(QQuickItem* parent = nullptr);

Q_SIGNALS:
    void changed();

protected:
    void addToKey(PictureKey& key) const override;
    bool drawsNothing() const override;
    RepeatingPicture repeatingPicture(QSize pixels, qreal scale) const override;

private:
    QColor color_ = Qt::transparent;
    double blur_ = 0;
    double radius_ = 0;
    double offsetX_ = 0;
    double offsetY_ = 0;
    double margin_ = 0;
};

// A radial fade from `color` at `startRadius` to `edgeColor` at `endRadius`, around `centre`; when
// `elliptical`, centre and radii are fractions of the area, so the fade follows its proportions.
class GlowLayer : public tarnel::SharedPictureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)
    Q_PROPERTY(QColor edgeColor MEMBER edgeColor_ NOTIFY changed)
    Q_PROPERTY(double startRadius MEMBER startRadius_ NOTIFY changed)
    Q_PROPERTY(double endRadius MEMBER endRadius_ NOTIFY changed)
    Q_PROPERTY(QPointF centre MEMBER centre_ NOTIFY changed)
    Q_PROPERTY(bool elliptical MEMBER elliptical_ NOTIFY changed)
public:
    explicit GlowLayer(QQuickItem* parent = nullptr);

Q_SIGNALS:
    void changed();

protected:
    void addToKey(PictureKey& key) const override;
    bool drawsNothing() const override;
    void paint(QPainter* painter) const override;

private:
    QColor color_ = Qt::transparent;
    QColor edgeColor_ = Qt::transparent;
    double startRadius_ = 0;
    double endRadius_ = 1;
    QPointF centre_{0.5, 0.5};
    bool elliptical_ = false;
};

}  // namespace tarnel
