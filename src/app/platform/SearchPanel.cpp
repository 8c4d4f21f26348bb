#include "app/platform/SearchPanel.h"

#include "app/platform/X11Desktop.h"
#include "core/shell/PanelPlacement.h"

#include <QKeyEvent>

namespace tarnel {

SearchPanel::SearchPanel()
{
    setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setTitle(QString::fromUtf8(panelTitle));
    setResizeMode(QQuickView::SizeRootObjectToView);
    setColor(Qt::transparent);
    resize(static_cast<int>(PanelPlacement::defaultWidth), static_cast<int>(PanelPlacement::defaultHeight));
    setMinimumSize(QSize(static_cast<int>(PanelPlacement::minimumWidth), static_cast<int>(PanelPlacement::minimumHeight)));
    connect(this, &QWindow::visibleChanged, this, [this](bool visible) { hintsPending_ = visible; });
    connect(this, &QWindow::activeChanged, this, [this] {
        if (!isActive() && isVisible()) Q_EMIT focusLost();
    });
}

SearchPanel::~SearchPanel()
{
    // QWindow's destructor hides the window, and so emits visibleChanged, after this object's
    // members are gone: its own handlers of its signals end first.
    disconnect(this, nullptr, this, nullptr);
}

bool SearchPanel::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !hasSheet() && handleKey) {
        auto& key = static_cast<QKeyEvent&>(*event);
        if (handleKey(key)) {
            key.accept();
            return true;
        }
    }
    return QQuickView::event(event);
}

void SearchPanel::exposeEvent(QExposeEvent* event)
{
    QQuickView::exposeEvent(event);
    if (!isExposed() || !hintsPending_) return;
    // The window manager honours these requests only for a mapped window, and forgets them when the
    // window is withdrawn, so they are asked for after every show.
    hintsPending_ = false;
    X11Desktop::keepAboveOnAllWorkspaces(*this);
    Q_EMIT drawnOnScreen();
}

}  // namespace tarnel
