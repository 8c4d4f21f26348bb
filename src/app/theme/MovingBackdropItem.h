#pragma once

#include "app/theme/ThemedItem.h"

#include <QtQml/qqmlregistration.h>

namespace tarnel {

// The theme's moving backdrop behind a window; stands still on its first frame under reduce motion.
class MovingBackdropItem : public tarnel::ThemedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(MovingBackdrop)
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(double duration MEMBER duration_ NOTIFY changed)
public:
    explicit MovingBackdropItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QString kind() const;
    void setKind(const QString& kind);

    // One frame into any painter, as the item and the benchmark draw it.
    static void drawFrame(QPainter& painter, ThemeBackdrop kind, double time, QSizeF size,
                          const AppTheme::Colors& colors, bool dark);

Q_SIGNALS:
    void changed();

protected:
    bool moving() const override { return kind_ != ThemeBackdrop::none && !reduceMotion(); }

private:
    ThemeBackdrop kind_ = ThemeBackdrop::none;
    double duration_ = 1.0;
};

// The theme's film grain: one noise tile repeated over the area.
class GrainItem : public tarnel::ThemedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(Grain)
public:
    using ThemedItem::ThemedItem;
    void paint(QPainter* painter) override;
    static const QImage& tile();
};

}  // namespace tarnel
