#include "app/models/trim/TrimKeys.h"

#include "app/models/trim/TrimSheetModel.h"
#include "app/platform/CoverStack.h"

#include <QKeyEvent>
#include <QQuickWindow>

namespace tarnel {

namespace {

constexpr Qt::KeyboardModifiers heldModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

}  // namespace

TrimKeys::TrimKeys(QQuickItem* parent) : QQuickItem(parent) {}

TrimKeys::~TrimKeys() { watch(nullptr); }

void TrimKeys::setSheet(TrimSheetModel* sheet)
{
    if (sheet_ == sheet) return;
    sheet_ = sheet;
    Q_EMIT sheetChanged();
}

void TrimKeys::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemSceneChange) watch(value.window);
    QQuickItem::itemChange(change, value);
}

void TrimKeys::watch(QQuickWindow* window)
{
    if (watched_) watched_->removeEventFilter(this);
    watched_ = window;
    if (watched_) watched_->installEventFilter(this);
}

bool TrimKeys::takesKeys() const
{
    if (!sheet_ || !watched_ || window() != watched_ || !watched_->isActive() || !isVisible()) return false;
    // A popup or sheet above the trim sheet owns the keys.
    const QQuickItem* cover = CoverStack::top(*watched_);
    if (cover && cover != this && !cover->isAncestorOf(this)) return false;
    // A menu opened from the sheet takes the focus out of the cover, and its keys with it.
    if (!CoverStack::holdsFocus(*watched_)) return false;
    // An input method composing in the focused field keeps its keys.
    const QQuickItem* focused = watched_->activeFocusItem();
    return !focused || focused->property("preeditText").toString().isEmpty();
}

bool TrimKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watched_ && event->type() == QEvent::KeyPress && takesKeys())
        return handle(*static_cast<QKeyEvent*>(event));
    return QQuickItem::eventFilter(watched, event);
}

bool TrimKeys::handle(const QKeyEvent& event)
{
    if (!sheet_) return false;
    const Qt::KeyboardModifiers held = event.modifiers() & heldModifiers;
    const bool command = held == Qt::ControlModifier;
    const bool plain = held == Qt::NoModifier;
    switch (event.key()) {
    case Qt::Key_G:
        if (!command) return false;
        if (!event.isAutoRepeat()) sheet_->getDesignCounts();
        return true;
    case Qt::Key_T:
        if (!command) return false;
        if (!event.isAutoRepeat()) sheet_->toggleHighlighted();
        return true;
    case Qt::Key_BracketRight:
        if (!command) return false;
        sheet_->stepProfile(1);
        return true;
    case Qt::Key_BracketLeft:
        if (!command) return false;
        sheet_->stepProfile(-1);
        return true;
    case Qt::Key_Down:
        if (!plain) return false;
        sheet_->moveHighlight(1);
        return true;
    case Qt::Key_Up:
        if (!plain) return false;
        sheet_->moveHighlight(-1);
        return true;
    default:
        return false;
    }
}

}  // namespace tarnel
