#pragma once

#include "app/theme/ThemeLook.h"
#include "app/theme/ThemedItem.h"
#include "core/theme/Theme.h"

#include <QImage>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// The gradient wallpaper, moving with the theme's wallpaper motion unless reduce motion holds it.
class WallpaperGradientItem : public tarnel::ThemedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(WallpaperGradient)
    Q_PROPERTY(tarnel::ThemeLook* look READ look WRITE setLook NOTIFY changed)
public:
    explicit WallpaperGradientItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    ThemeLook* look() const { return look_; }
    void setLook(ThemeLook* look);

Q_SIGNALS:
    void changed();

protected:
    bool moving() const override;

private:
    QPointer<ThemeLook> look_;
};

// A pattern wallpaper: one path filled or stroked once in `color`. The dots' coverage is kept
// apart from the items (a theme change makes the layer again), so a change of colour tints it
// instead of filling thousands of dots.
class PatternLayerItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PatternLayer)
    Q_PROPERTY(QString pattern MEMBER pattern_ NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)
public:
    explicit PatternLayerItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
    // The pixels of `coverage` (a pattern filled in opaque white) as the same fill in `color`
    // would have drawn them: coverage is independent of the colour.
    static QImage tinted(const QImage& coverage, const QColor& color);

Q_SIGNALS:
    void changed();

private:
    QString pattern_ = QStringLiteral("dots");
    QColor color_;
};

// A picture wallpaper, covering the area or tiled; empty when the text is no readable picture.
class PictureLayerItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PictureLayer)
    Q_PROPERTY(QString picture READ picture WRITE setPicture NOTIFY changed)
    Q_PROPERTY(QString fit MEMBER fit_ NOTIFY changed)
public:
    explicit PictureLayerItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QString picture() const { return picture_; }
    void setPicture(const QString& picture);

Q_SIGNALS:
    void changed();

private:
    QString picture_;
    QImage image_;
    QString fit_ = QStringLiteral("cover");
};

}  // namespace tarnel
