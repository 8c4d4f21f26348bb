#pragma once

class QKeyEvent;
class QQuickItem;
class QQuickWindow;

namespace tarnel::ButtonPress {

// Whether the item is an enabled button of Qt Quick's (any kind: push, check, tool, row).
bool isButton(const QQuickItem* item);

// Presses the button as its Space key does: down, up, its check state stepped and `clicked` sent.
// Qt Quick's buttons take Space only; the panel gives them Return too, as the desktop's do.
bool press(QQuickItem& button);

// Return or Enter, with no modifier but the keypad's, on the window's focused button presses that
// button and no other: the key never goes on to a default action of the sheet or window around
// it. A held key presses once. True when the key was taken.
bool pressFocusedOnReturn(QQuickWindow& window, const QKeyEvent& key);

}  // namespace tarnel::ButtonPress
