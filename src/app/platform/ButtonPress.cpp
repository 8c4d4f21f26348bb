/*
 * Presses Qt Quick buttons from code by sending them Space key events, and builds the handling of
 * Return on that.
 */
#include "app/platform/ButtonPress.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace tarnel::ButtonPress {

bool isButton(const QQuickItem* item)
{
    return item && item->isEnabled() && item->isVisible() && item->inherits("QQuickAbstractButton");
}

bool press(QQuickItem& button)
{
    if (!isButton(&button)) return false;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // sendEvent delivers at once and straight to the button, whichever item has the focus.
    QCoreApplication::sendEvent(&button, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(&button, &up);
    return down.isAccepted();
}

bool pressFocusedOnReturn(QQuickWindow& window, const QKeyEvent& key)
{
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
    // The keypad's Enter carries KeypadModifier, so that one is masked out; Ctrl+Return is left
    // alone.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    QQuickItem* focus = window.activeFocusItem();
    if (!isButton(focus)) return false;
    // A repeat presses nothing but is still reported as taken.
    if (!key.isAutoRepeat()) press(*focus);
    return true;
}

}  // namespace tarnel::ButtonPress
