#include "app/platform/ButtonPress.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>

namespace tarnel::ButtonPress {

bool isButton(const QQuickItem* item)
{
    return item && item->isEnabled() && item->isVisible() && item->inherits("QQuickAbstractButton");
}

bool press(QQuickItem& button)
{
    if (!isButton(&button)) return false;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(&button, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(&button, &up);
    return down.isAccepted();
}

}  // namespace tarnel::ButtonPress
