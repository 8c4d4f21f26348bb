#include "app/shell/SecondaryWindow.h"

#include "app/platform/CoverStack.h"
#include "app/platform/FocusReturn.h"
#include "app/platform/KeyLayer.h"
#include "app/platform/QtKeys.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>

namespace tarnel {

SecondaryWindow::SecondaryWindow(const Frame& frame, const QUrl& content,
                                 const std::function<void(QQmlEngine&)>& prepare)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (frame.miniaturizable) flags |= Qt::WindowMinimizeButtonHint;
    if (frame.resizable) flags |= Qt::WindowMaximizeButtonHint;
    setFlags(flags);
    setTitle(frame.title);
    setResizeMode(QQuickView::SizeRootObjectToView);
    resize(frame.size);
    if (frame.minimum) setMinimumSize(*frame.minimum);
    if (!frame.resizable) {
        setMinimumSize(frame.size);
        setMaximumSize(frame.size);
    }
    // The module "Tarnel" lives in the resources under this path (Qt 6.4 does not look there itself).
    engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    if (prepare) prepare(*engine());
    setSource(content);
    if (status() == QQuickView::Error)
        for (const QQmlError& error : errors()) qWarning("%s", qPrintable(error.toString()));
}

SecondaryWindow::~SecondaryWindow()
{
    // QWindow's destructor hides the window, and so emits visibleChanged, after this object's
    // members are gone: its own handlers of its signals end first.
    disconnect(this, nullptr, this, nullptr);
}

void SecondaryWindow::bringForward()
{
    if (!placed_) {
        QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen) screen = QGuiApplication::primaryScreen();
        if (screen) {
            QRect frame(QPoint(0, 0), size());
            frame.moveCenter(screen->availableGeometry().center());
            setPosition(frame.topLeft());
        }
        placed_ = true;
    }
    show();
    raise();
    requestActivate();
    giveFirstField();
}

void SecondaryWindow::giveFirstField()
{
    // A sheet open in the window keeps the keys; otherwise they start in the first field, whatever
    // had them when the window was closed.
    if (CoverStack::focusTop(*this)) return;
    QQuickItem* view = rootObject();
    if (!view) return;
    if (QQuickItem* field = FocusReturn::opening(*view)) KeyLayer::giveKeys(*field);
}

bool SecondaryWindow::event(QEvent* event)
{
    // Closing keeps the window and its scene: only hidden, it opens again at once where it was.
    if (event->type() == QEvent::Close) {
        event->ignore();
        if (mayClose && !mayClose()) return true;
        hide();
        Q_EMIT closed();
        return true;
    }
    return TarnelWindow::event(event);
}

bool SecondaryWindow::windowKey(QKeyEvent& key)
{
    if (popupHasKeys()) return false;
    // Ctrl+W closes this window, as the window menu offers it to each; the panel is no such window.
    if (key.key() == Qt::Key_W && QtKeys::modifiers(key.modifiers()) == KeyModifiers(DesignKey::command)) {
        close();
        return true;
    }
    return handleKey && handleKey(key);
}

bool SecondaryWindow::unclaimedKey(QKeyEvent& key)
{
    // Escape that no field, part or menu of the view took closes the window, as its close button does.
    if (key.key() != Qt::Key_Escape || key.modifiers() != Qt::NoModifier) return false;
    close();
    return true;
}

}  // namespace tarnel

#include "moc_SecondaryWindow.cpp"
