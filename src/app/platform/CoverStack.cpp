#include "CoverStack.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <utility>

namespace tarnel {

namespace {

// The covers of one window, bottom first; kept on the window so it goes with it.
class WindowCovers final : public QObject {
public:
    explicit WindowCovers(QQuickWindow* window) : QObject(window) { setObjectName(QStringLiteral("tarnelCovers")); }

    static WindowCovers* of(const QQuickWindow& window, bool make)
    {
        auto* covers = window.findChild<WindowCovers*>(QStringLiteral("tarnelCovers"), Qt::FindDirectChildrenOnly);
        if (!covers && make) covers = new WindowCovers(const_cast<QQuickWindow*>(&window));
        return covers;
    }

    QList<QPointer<QQuickItem>> items;
};

// Where Qt Quick draws `item` among the window's covers: by its branch under the window's content
// item (sheets' layers, the popup layer, the panel's own content), that branch's z, then its place
// among its siblings.
std::pair<qreal, qsizetype> drawingOrder(const QQuickItem& item)
{
    const QQuickItem* content = item.window() ? item.window()->contentItem() : nullptr;
    const QQuickItem* branch = &item;
    while (branch->parentItem() && branch->parentItem() != content) branch = branch->parentItem();
    if (!branch->parentItem()) return {0, 0};
    return {branch->z(), branch->parentItem()->childItems().indexOf(const_cast<QQuickItem*>(branch))};
}

}  // namespace

CoverStack::CoverStack(QObject* parent) : QObject(parent) {}

bool CoverStack::within(const QQuickItem* item, const QQuickItem* cover)
{
    for (; item; item = item->parentItem())
        if (item == cover) return true;
    return false;
}

void CoverStack::push(QQuickItem* cover)
{
    if (!cover || !cover->window()) return;
    WindowCovers* covers = WindowCovers::of(*cover->window(), true);
    covers->items.removeAll(cover);
    covers->items.append(cover);
    ++revision_;
    Q_EMIT changed();
    closeToolTips(*cover->window());
    if (top(*cover->window()) == cover) cover->forceActiveFocus(Qt::PopupFocusReason);
}

void CoverStack::remove(QQuickItem* cover)
{
    if (!cover || !cover->window()) return;
    if (WindowCovers* covers = WindowCovers::of(*cover->window(), false)) covers->items.removeAll(cover);
    ++revision_;
    Q_EMIT changed();
}

bool CoverStack::reaches(QQuickItem* item) const { return !item || !over(*item); }

QQuickItem* CoverStack::over(const QQuickItem& item)
{
    if (!item.window()) return nullptr;
    QQuickItem* cover = top(*item.window());
    return cover && !within(&item, cover) ? cover : nullptr;
}

QQuickItem* CoverStack::top(const QQuickWindow& window)
{
    WindowCovers* covers = WindowCovers::of(window, false);
    if (!covers) return nullptr;
    covers->items.removeAll(nullptr);
    // Asked each time: a sheet's layer is raised by a binding that may settle after it registered.
    QQuickItem* found = nullptr;
    std::pair<qreal, qsizetype> foundOrder;
    for (QQuickItem* each : std::as_const(covers->items)) {
        if (!each->isVisible() || each->window() != &window) continue;
        const auto order = drawingOrder(*each);
        if (!found || order >= foundOrder) {
            found = each;
            foundOrder = order;
        }
    }
    return found;
}

bool CoverStack::holdsFocus(const QQuickWindow& window)
{
    const QQuickItem* cover = top(window);
    return !cover || within(window.activeFocusItem(), cover);
}

bool CoverStack::focusTop(QQuickWindow& window)
{
    QQuickItem* cover = top(window);
    if (!cover) return false;
    // Only what shows of the cover takes keys: a control that went out of sight with the focus (a
    // stage of a sheet replaced by the next) gives it up, scope by scope, to the cover itself.
    for (int depth = 0; depth < 64; ++depth) {
        QQuickItem* focused = window.activeFocusItem();
        if (!focused || focused == cover || focused->isVisible() || !within(focused, cover)) break;
        focused->setFocus(false);
        if (window.activeFocusItem() == focused) break;
    }
    if (!within(window.activeFocusItem(), cover)) cover->forceActiveFocus(Qt::OtherFocusReason);
    return true;
}

void CoverStack::closeToolTips(QQuickWindow& window)
{
    // Every popup's item lies in the window's overlay, its popup as its object parent.
    const QList<QQuickItem*> layers = window.contentItem()->childItems();
    for (const QQuickItem* layer : layers) {
        if (!layer->inherits("QQuickOverlay")) continue;
        const QList<QQuickItem*> popups = layer->childItems();
        for (QQuickItem* popup : popups)
            if (QObject* tip = popup->parent(); tip && tip->inherits("QQuickToolTip") && popup->isVisible())
                QMetaObject::invokeMethod(tip, "close");
    }
}

bool CoverStack::popupHasKeys(const QQuickWindow& window)
{
    const QQuickItem* focused = window.activeFocusItem();
    if (!focused) return false;
    // A choice box keeps the keys itself while its menu is open.
    if (focused->inherits("QQuickComboBox")) {
        const QObject* menu = focused->property("popup").value<QObject*>();
        return menu && menu->property("visible").toBool();
    }
    // Any other popup that takes the keys has them inside Qt Quick's overlay; a help tip never does.
    for (const QQuickItem* item = focused; item; item = item->parentItem())
        if (item->inherits("QQuickOverlay")) return true;
    return false;
}

}  // namespace tarnel

#include "moc_CoverStack.cpp"
