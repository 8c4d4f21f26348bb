#include "app/platform/SearchPanel.h"

#include "app/platform/ButtonPress.h"
#include "app/platform/CoverStack.h"
#include "app/platform/FocusReturn.h"
#include "app/platform/X11Desktop.h"
#include "core/shell/PanelPlacement.h"

#include <QKeyEvent>
#include <QQuickItem>

#include <algorithm>

namespace tarnel {

SearchPanel::SearchPanel()
{
    setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setTitle(QString::fromUtf8(panelTitle));
    setResizeMode(QQuickView::SizeRootObjectToView);
    setColor(Qt::transparent);
    resize(static_cast<int>(PanelPlacement::defaultWidth), static_cast<int>(PanelPlacement::defaultHeight));
    setMinimumSize(QSize(static_cast<int>(PanelPlacement::minimumWidth), static_cast<int>(PanelPlacement::minimumHeight)));
    FocusReturn::watch(*this);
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

bool SearchPanel::event(QEvent* event)
{
    // A key pressed while the focus is outside the top cover (shown again, a click behind the
    // dimming) is the cover's, as if it had kept the focus.
    if (event->type() == QEvent::KeyPress && !popupHasKeys()) {
        giveFocusToCover();
        // Tab goes round the top cover's controls, a multi-line field's among them. In a sheet,
        // Return on a focused button is that button's (the panel's router does the same without one).
        auto& key = static_cast<QKeyEvent&>(*event);
        if (CoverStack::moveFocus(*this, key) || (hasSheet() && ButtonPress::pressFocusedOnReturn(*this, key))) {
            key.accept();
            return true;
        }
    }
    // An open menu or other popup owns the keys: its arrows, Return and Escape are not the panel's.
    // A popup that covers the panel without being modal (the quick look) keeps only Escape: the
    // panel's keys, its own toggle among them, still act around it.
    if (event->type() == QEvent::KeyPress && handleMenuKey && !popupHasKeys()) {
        auto& key = static_cast<QKeyEvent&>(*event);
        if (handleMenuKey(key)) {
            key.accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && !hasSheet() && handleKey) {
        auto& key = static_cast<QKeyEvent&>(*event);
        // A cover that leaves every key to the panel (the tour) keeps none of its own.
        const QQuickItem* cover = CoverStack::top(*this);
        const bool coverPopup = cover && !cover->property("leavesKeysToPanel").toBool() && CoverStack::holdsFocus(*this);
        const bool panelKeys = coverPopup ? key.key() != Qt::Key_Escape : !popupHasKeys();
        if (panelKeys && handleKey(key)) {
            key.accept();
            return true;
        }
    }
    return QQuickView::event(event);
}

bool SearchPanel::giveFocusToCover() { return CoverStack::focusTop(*this); }

bool SearchPanel::hasSheet() const
{
    for (const QQuickItem* item = activeFocusItem(); item; item = item->parentItem())
        if (item->isVisible() && item->property("isModalSheet").toBool()) return true;
    return false;
}

bool SearchPanel::showsSheet() const
{
    // Open sheets lay their layer over the window's content.
    const QList<QQuickItem*> layers = contentItem()->childItems();
    return std::any_of(layers.begin(), layers.end(), [](const QQuickItem* item) {
        return item->isVisible() && item->property("isModalSheet").toBool();
    });
}

bool SearchPanel::popupHasKeys() const { return CoverStack::popupHasKeys(*this); }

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
