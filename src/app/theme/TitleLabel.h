#pragma once

#include "app/theme/ShownPaintedItem.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace tarnel {

// Title text filled with a colour or a linear gradient, with an optional soft glow around its
// letters: the look themed titles, names and section labels take. One line, cut short with an
// ellipsis, unless `wraps` lets it take as many lines of its width as it needs.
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
    Q_PROPERTY(bool wraps READ wraps WRITE setWraps NOTIFY changed)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY changed)
public:
    explicit TitleLabel(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QString text() const { return text_; }
    void setText(const QString& text);
    QFont font() const { return font_; }
    void setFont(const QFont& font);
    bool wraps() const { return wraps_; }
    void setWraps(bool wraps);
    int lineCount() const { return static_cast<int>(layOut().size()); }

Q_SIGNALS:
    void changed();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    struct Line {
        QString text;
        double baseline = 0;
    };

    void measure();
    // The text's lines at the label's width: one, elided if need be, unless it wraps.
    std::vector<Line> layOut() const;
    // The letters' outline at the label's size, kept while the text, font and size stay.
    const QPainterPath& outline();

    QString text_;
    QFont font_;
    QColor color_ = Qt::black;
    QVariantMap gradient_;
    QColor glowColor_ = Qt::transparent;
    double glowBlur_ = 5;
    bool underline_ = false;
    bool wraps_ = false;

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
