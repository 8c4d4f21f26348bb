#include "app/platform/SearchPanel.h"

#include "app/platform/CoverStack.h"
#include "app/platform/KeyRules.h"
#include "app/platform/X11Desktop.h"
#include "core/shell/PanelPlacement.h"

#include <QKeyEvent>
#include <QQuickItem>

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
        // Back from another window (a dialog, an alert, the settings): the top cover has the keys.
        if (isActive()) giveFocusToCover();
    });
}

SearchPanel::~SearchPanel()
{
    // QWindow's destructor hides the window, and so emits visibleChanged, after this object's
    // members are gone: its own handlers of its signals end first.
    disconnect(this, nullptr, this, nullptr);
}

bool SearchPanel::windowKey(QKeyEvent& key)
{
    // The application's menu keys act with a sheet open, as a menu bar's do; an open menu or other
    // popup owns the keys, its arrows, Return and Escape.
    const bool popup = popupHasKeys();
    if (!popup && handleMenuKey && handleMenuKey(key)) return true;
    if (hasSheet() || !handleKey) return false;
    // A popup that covers the panel without being modal (the quick look) keeps only Escape: the
    // panel's keys, its own toggle among them, still act around it. A cover that leaves every key to
    // the panel (the tour) keeps none of its own.
    const QQuickItem* cover = CoverStack::top(*this);
    const KeyRules* rules = KeyRules::of(cover);
    const bool coverPopup = cover && !(rules && rules->leavesKeysToPanel()) && CoverStack::holdsFocus(*this);
    return (coverPopup ? key.key() != Qt::Key_Escape : !popup) && handleKey(key);
}

bool SearchPanel::giveFocusToCover() { return CoverStack::focusTop(*this); }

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

#include "moc_SearchPanel.cpp"
