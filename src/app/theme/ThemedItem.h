#pragma once

#include "app/theme/ShownPaintedItem.h"
#include "core/theme/AppTheme.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QTimer;

namespace tarnel {

class ThemedRoot;

// A painted item that draws with the colour set of its window's theme and, while it moves,
// redraws at most 30 times a second.
class ThemedItem : public tarnel::ShownPaintedItem {
    Q_OBJECT
    // Known to QML only as the base of the drawn items, so their Item properties resolve; they name
    // it `tarnel::ThemedItem`, as the type registrar matches base classes by their full name.
    QML_ANONYMOUS
public:
    explicit ThemedItem(QQuickItem* parent = nullptr);

    void componentComplete() override;

protected:
    // Whether the item changes with the clock at all (the timer runs only then).
    virtual bool moving() const { return false; }
    const AppTheme::Colors* colors() const { return colors_ ? &*colors_ : nullptr; }
    bool dark() const { return dark_; }
    bool reduceMotion() const { return reduceMotion_; }
    // Seconds since 2001-01-01 00:00 UTC.
    static double referenceSeconds();
    void restartClock();

private:
    void takeTheme();

    QPointer<ThemedRoot> root_;
    std::optional<AppTheme::Colors> colors_;
    bool dark_ = false;
    bool reduceMotion_ = false;
    QTimer* timer_;
};

}  // namespace tarnel
