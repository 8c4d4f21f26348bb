#include "app/theme/ThemedItem.h"

#include "app/theme/ThemedRoot.h"

#include <QDateTime>
#include <QQmlEngine>
#include <QTimer>

namespace tarnel {

namespace {
constexpr int frameMs = 1000 / 30 + 1;
constexpr double referenceEpoch = 978307200.0;  // 2001-01-01 00:00 UTC in Unix seconds
}  // namespace

ThemedItem::ThemedItem(QQuickItem* parent) : ShownPaintedItem(parent), timer_(new QTimer(this))
{
    timer_->setInterval(frameMs);
    connect(timer_, &QTimer::timeout, this, [this] { update(); });
    connect(this, &QQuickItem::visibleChanged, this, &ThemedItem::restartClock);
}

void ThemedItem::componentComplete()
{
    ShownPaintedItem::componentComplete();
    if (QQmlEngine* engine = qmlEngine(this)) {
        root_ = ThemedRoot::of(*engine);
        connect(root_, &ThemedRoot::changed, this, &ThemedItem::takeTheme);
    }
    takeTheme();
}

void ThemedItem::takeTheme()
{
    if (!root_) return;
    // The root publishes again what it showed (a store's change, then the appearance's answer to
    // it): a picture of the same colours is not drawn again.
    if (colors_ && *colors_ == root_->currentColors() && dark_ == root_->dark() && reduceMotion_ == root_->reduceMotion())
        return;
    colors_ = root_->currentColors();
    dark_ = root_->dark();
    reduceMotion_ = root_->reduceMotion();
    restartClock();
    update();
}

void ThemedItem::restartClock()
{
    if (moving() && isVisible() && colors_)
        timer_->start();
    else
        timer_->stop();
}

double ThemedItem::referenceSeconds() { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - referenceEpoch; }

}  // namespace tarnel

#include "moc_ThemedItem.cpp"
