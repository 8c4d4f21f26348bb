#pragma once

#include "app/theme/ShownPaintedItem.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tarnel {

// One line of title text filled with a colour or a linear gradient, with an optional soft glow
// around its letters: the look themed titles, names and section labels take.
class TitleLabel : public tarnel::ShownPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The size follows the text and the font alone: a theme change that leaves both as they were
    // repaints the label without measuring it again.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)
    Q_PROPERTY(QVariantMap gradient MEMBER gradient_ NOTIFY changed)
    Q_PROPERTY(QColor glowColor MEMBER glowColor_ NOTIFY changed)
    Q_PROPERTY(double glowBlur MEMBER glowBlur_ NOTIFY changed)
    Q_PROPERTY(bool underline MEMBER underline_ NOTIFY changed)
public:
    explicit TitleLabel(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QString text() const { return text_; }
    void setText(const QString& text);
    QFont font() const { return font_; }
    void setFont(const QFont& font);

Q_SIGNALS:
    void changed();

private:
    void measure();
    // The letters' outline at the label's size, kept while the text, font and size stay.
    const QPainterPath& outline();

    QString text_;
    QFont font_;
    QColor color_ = Qt::black;
    QVariantMap gradient_;
    QColor glowColor_ = Qt::transparent;
    double glowBlur_ = 5;
    bool underline_ = false;

    struct Outline {
        QString text;
        QFont font;
        bool underline = false;
        QSizeF size;
        QPainterPath path;
    };
    std::optional<Outline> outline_;
};

}  // namespace tarnel
