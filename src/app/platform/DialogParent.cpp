#include "app/platform/DialogParent.h"

#include "app/platform/CoverStack.h"
#include "app/platform/TipPlacement.h"
#include "app/platform/X11Desktop.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <QWindow>

#include <chrono>

namespace tarnel {

namespace {

// When the asking window is looked at again: by then the window manager has focused it.
constexpr std::chrono::milliseconds settled(300);

// `dialog` made transient for `window`; the window, or none when there is nothing to put it over.
// The window's tips go down: the pointer that rested on the asking button is now on the dialog, and
// the window hears of no move until the dialog has gone.
QWindow* placeOver(QDialog& dialog, QWindow* window)
{
    if (!window) return nullptr;
    dialog.winId();
    QWindow* own = dialog.windowHandle();
    if (!own || own == window) return nullptr;
    own->setTransientParent(window);
    if (auto* quick = qobject_cast<QQuickWindow*>(window)) CoverStack::closeToolTips(*quick);
    return window;
}

// Window managers give the focus to whatever they like once a dialog goes; the asking window is the
// one the user was in. When the window manager focused it while a modal window of the answer (a
// print's progress) was still open, Qt passed that focus on to the modal window, the window manager
// refused, and the window, focused on the screen, never counts as active again: its keys go
// nowhere. A look once the focus has settled gives it the focus again in that case.
void giveKeysBack(QWindow* asking)
{
    if (!asking || !asking->isVisible()) return;
    // The pointer that rested on the asking button is over it again once the dialog is gone: its
    // tip would come back over what the user turns to.
    if (auto* quick = qobject_cast<QQuickWindow*>(asking)) TipPlacement::holdUntilMoved(*quick);
    asking->raise();
    asking->requestActivate();
    QTimer::singleShot(settled, asking, [window = QPointer<QWindow>(asking)] {
        if (window) X11Desktop::refocus(*window);
    });
}

// One dialog asked over a window, held for that window from its opening to its answer.
class AskedDialog final : public QObject {
public:
    AskedDialog(std::unique_ptr<QDialog> dialog, DialogAnswer answered, QObject* context, QWindow* asking)
        : QObject(asking), answered_(std::move(answered)), dialog_(std::move(dialog)), context_(context),
          bound_(context != nullptr), asking_(asking)
    {
        connect(dialog_.get(), &QDialog::finished, this, &AskedDialog::closed, Qt::SingleShotConnection);
    }

private:
    void closed(int result)
    {
        // Still inside the dialog's done(): the answer runs once it has returned.
        QTimer::singleShot(0, this, [this, result] { answer(result); });
    }

    void answer(int result)
    {
        if (answered_ && (!bound_ || context_)) answered_(*dialog_, result);
        deleteLater();
        giveKeysBack(asking_);
    }

    // Declared before the dialog, so what the answer holds (the printer a print dialog fills)
    // outlives the dialog.
    DialogAnswer answered_;
    std::unique_ptr<QDialog> dialog_;
    QPointer<QObject> context_;
    bool bound_;
    QPointer<QWindow> asking_;
};

}  // namespace

void keepOverAskingWindow(QDialog& dialog)
{
    const QPointer<QWindow> asking = placeOver(dialog, QGuiApplication::focusWindow());
    if (!asking) return;
    QObject::connect(&dialog, &QDialog::finished, asking, [asking] { giveKeysBack(asking); });
}

void keepOverWindow(QDialog& dialog, QWindow* window) { placeOver(dialog, window); }

void askOverAskingWindow(std::unique_ptr<QDialog> dialog, DialogAnswer answered, QObject* context)
{
    QDialog& shown = *dialog;
    QWindow* asking = placeOver(shown, QGuiApplication::focusWindow());
    new AskedDialog(std::move(dialog), std::move(answered), context, asking);
    shown.open();
}

}  // namespace tarnel
