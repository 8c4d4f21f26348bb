#pragma once

class QQuickItem;

namespace tarnel::ButtonPress {

// Whether the item is an enabled button of Qt Quick's (any kind: push, check, tool, row).
bool isButton(const QQuickItem* item);

// Presses the button as its Space key does: down, up, its check state stepped and `clicked` sent.
// Qt Quick's buttons take Space only; the panel gives them Return too, as the desktop's do.
bool press(QQuickItem& button);

}  // namespace tarnel::ButtonPress
