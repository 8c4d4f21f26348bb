#pragma once

#include "app/theme/ShownPaintedItem.h"

#include <QColor>
#include <QFont>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// One line of title text filled with a colour or a linear gradient, with an optional soft glow
// around its letters: the look themed titles, names and section labels take.
class TitleLabel : public tarnel::ShownPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text MEMBER text_ NOTIFY changed)
    Q_PROPERTY(QFont font MEMBER font_ NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)
    Q_PROPERTY(QVariantMap gradient MEMBER gradient_ NOTIFY changed)
    Q_PROPERTY(QColor glowColor MEMBER glowColor_ NOTIFY changed)
    Q_PROPERTY(double glowBlur MEMBER glowBlur_ NOTIFY changed)
    Q_PROPERTY(bool underline MEMBER underline_ NOTIFY changed)
public:
    explicit TitleLabel(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    void measure();

    QString text_;
    QFont font_;
    QColor color_ = Qt::black;
    QVariantMap gradient_;
    QColor glowColor_ = Qt::transparent;
    double glowBlur_ = 5;
    bool underline_ = false;
};

}  // namespace tarnel
