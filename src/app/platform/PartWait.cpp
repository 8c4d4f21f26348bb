#include "app/platform/PartWait.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <chrono>

namespace tarnel {

namespace {

// Longer than any action's own wait: the keys stop waiting for a part that never stood again.
constexpr std::chrono::seconds longestAction{60};

}  // namespace

PartWait::PartWait(QQuickWindow& window, QQuickItem* handedTo, std::function<bool()> land)
    : QObject(&window), window_(window), handedTo_(handedTo)
{
    const auto moved = [this] { return window_.activeFocusItem() != handedTo_.data(); };
    connect(&window_, &QQuickWindow::afterAnimating, this, [this, moved, land = std::move(land)] {
        if (moved() || land()) deleteLater();
    });
    connect(&window_, &QQuickWindow::activeFocusItemChanged, this, [this, moved] {
        if (moved()) deleteLater();
    });
    connect(&window_, &QWindow::activeChanged, this, [this] {
        if (!window_.isActive()) deleteLater();
    });
    connect(&window_, &QWindow::visibleChanged, this, &QObject::deleteLater);
    QTimer::singleShot(longestAction, this, &QObject::deleteLater);
}

}  // namespace tarnel

#include "moc_PartWait.cpp"
