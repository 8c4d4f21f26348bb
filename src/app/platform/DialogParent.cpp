#include "app/platform/DialogParent.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace tarnel {

void keepOverAskingWindow(QWidget& dialog)
{
    QWindow* asking = QGuiApplication::focusWindow();
    if (!asking) return;
    dialog.winId();
    if (QWindow* own = dialog.windowHandle(); own && own != asking) own->setTransientParent(asking);
}

}  // namespace tarnel
