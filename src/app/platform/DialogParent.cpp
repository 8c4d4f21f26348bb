#include "app/platform/DialogParent.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace tarnel {

void keepOverAskingWindow(QDialog& dialog)
{
    const QPointer<QWindow> asking = QGuiApplication::focusWindow();
    if (!asking) return;
    dialog.winId();
    QWindow* own = dialog.windowHandle();
    if (!own || own == asking) return;
    own->setTransientParent(asking);
    // Window managers give the focus to whatever they like once a dialog goes; the asking window
    // is the one the user was in.
    QObject::connect(&dialog, &QDialog::finished, asking, [asking] {
        if (asking && asking->isVisible()) {
            asking->raise();
            asking->requestActivate();
        }
    });
}

}  // namespace tarnel
