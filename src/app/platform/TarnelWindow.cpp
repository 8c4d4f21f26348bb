#include "app/platform/TarnelWindow.h"

#include "app/platform/CoverStack.h"
#include "app/platform/FocusReturn.h"
#include "app/platform/HeldKeys.h"
#include "app/platform/KeyLayer.h"
#include "app/platform/KeyRules.h"
#include "app/platform/QtKeys.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QQuickItem>

#include <algorithm>

namespace tarnel {

namespace {

bool isReturn(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

Qt::KeyboardModifiers held(const QKeyEvent& key) { return key.modifiers() & ~Qt::KeypadModifier; }

}  // namespace

TarnelWindow::TarnelWindow()
{
    // Held keys are known as such before any window, filter or control hears them.
    HeldKeys::watch();
    FocusReturn::watch(*this);
}

TarnelWindow::~TarnelWindow() = default;

bool TarnelWindow::popupHasKeys() const { return CoverStack::popupHasKeys(*this); }

bool TarnelWindow::hasSheet() const
{
    for (const QQuickItem* item = activeFocusItem(); item; item = item->parentItem())
        if (const KeyRules* rules = KeyRules::of(item); rules && rules->isSheet() && item->isVisible()) return true;
    return false;
}

bool TarnelWindow::showsSheet() const
{
    // Open sheets lay their layer over the window's content.
    const QList<QQuickItem*> layers = contentItem()->childItems();
    return std::any_of(layers.begin(), layers.end(), [](const QQuickItem* item) {
        const KeyRules* rules = KeyRules::of(item);
        return item->isVisible() && rules && rules->isSheet();
    });
}

bool TarnelWindow::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto& key = static_cast<QKeyEvent&>(*event);
        // Escape closes one part per press, in every window: a held one's repeats close nothing.
        if (key.key() == Qt::Key_Escape && key.isAutoRepeat()) {
            key.accept();
            return true;
        }
        // Space on the focused button is the button's own, before any window key (the tour's).
        const bool buttonsSpace = key.key() == Qt::Key_Space && held(key) == Qt::NoModifier && !popupHasKeys() &&
                                  KeyLayer::isButton(activeFocusItem());
        const bool layers = popupHasKeys() ? popoverKey(key) : layerKey(key);
        if (layers || (!buttonsSpace && windowKey(key))) {
            key.accept();
            return true;
        }
    }
    return QQuickView::event(event);
}

bool TarnelWindow::layerKey(QKeyEvent& key)
{
    // A key pressed while the focus is outside the top cover (shown again, a click behind the
    // dimming) is the cover's, as if it had kept the focus.
    CoverStack::focusTop(*this);
    const QQuickItem* cover = CoverStack::top(*this);
    KeyRules* sheet = cover ? KeyRules::of(cover) : nullptr;
    if (sheet && !sheet->isSheet()) sheet = nullptr;

    // Ctrl+K is the palette's and never a field's (a text field deletes to the line's end with it).
    if (key.key() == Qt::Key_K && QtKeys::modifiers(key.modifiers()) == KeyModifiers(DesignKey::command)) {
        if (sheet) {
            if (!key.isAutoRepeat()) holdBackPalette();
        } else if (commandPalette) {
            commandPalette(key.isAutoRepeat());
        }
        return true;
    }
    // Tab goes round the top cover's controls, and leaves a multi-line field as any other: no
    // stored text gains a tab from it.
    QQuickItem* focused = activeFocusItem();
    if ((key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) && (held(key) & ~Qt::ShiftModifier) == Qt::NoModifier) {
        const bool forward = key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier);
        if (KeyLayer::moveFocus(*this, forward)) return true;
        if (focused && focused->inherits("QQuickTextEdit")) {
            QQuickItem* next = focused->nextItemInFocusChain(forward);
            if (next && next != focused) next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // Return, Enter or Space on the focused button presses that button and no other: the key never
    // goes on to a default action around it. Space is the button's own (it clicks as the key comes
    // up); Return is turned into it. A held key presses once: its repeats never reach the button,
    // which would click again at each.
    if ((isReturn(key) || key.key() == Qt::Key_Space) && held(key) == Qt::NoModifier && KeyLayer::isButton(focused)) {
        if (key.isAutoRepeat()) return true;
        if (key.key() == Qt::Key_Space) return false;
        KeyLayer::press(*focused);
        return true;
    }
    // A held Return does nothing in a sheet: what its first press did (a save that asks to confirm
    // the amounts) is answered only by a key pressed afterwards.
    return sheet && isReturn(key) && key.isAutoRepeat();
}

bool TarnelWindow::holdBackPalette()
{
    const QQuickItem* cover = CoverStack::top(*this);
    KeyRules* sheet = cover ? KeyRules::of(cover) : nullptr;
    if (!sheet || !sheet->isSheet()) return false;
    Q_EMIT sheet->paletteHeldBack();
    return true;
}

bool TarnelWindow::popoverKey(QKeyEvent& key)
{
    // Return on a button of a popover on the cover stack (the quick look's "Open in Items") presses
    // it, as everywhere; a held one presses once. A menu is no cover: its items keep their keys.
    QQuickItem* focused = activeFocusItem();
    const QQuickItem* cover = CoverStack::top(*this);
    if (!isReturn(key) || held(key) != Qt::NoModifier || !KeyLayer::isButton(focused) || !cover ||
        !CoverStack::within(focused, cover))
        return false;
    if (!key.isAutoRepeat()) KeyLayer::press(*focused);
    return true;
}

void TarnelWindow::keyPressEvent(QKeyEvent* event)
{
    QQuickView::keyPressEvent(event);
    if (event->isAccepted()) return;
    if (sheetKey(*event) || commandKey(*event) || unclaimedKey(*event)) event->accept();
}

bool TarnelWindow::commandKey(QKeyEvent& key)
{
    if (popupHasKeys()) return false;
    // An input method composing in the focused field keeps its keys.
    if (const QQuickItem* focused = activeFocusItem(); focused && !focused->property("preeditText").toString().isEmpty())
        return false;
    const QKeySequence pressed(QKeyCombination(held(key), Qt::Key(key.key())));
    const QQuickItem* cover = CoverStack::top(*this);
    for (KeyRules* rules : KeyRules::withCommandKeys()) {
        const auto* item = qobject_cast<const QQuickItem*>(rules->parent());
        if (!item || item->window() != this || !item->isVisible() || (cover && !CoverStack::within(item, cover))) continue;
        const QString keys = rules->commandKeyFor(pressed);
        if (keys.isEmpty()) continue;
        if (!key.isAutoRepeat() || rules->steppingKeys().contains(keys)) Q_EMIT rules->commandKey(keys);
        return true;
    }
    return false;
}

bool TarnelWindow::sheetKey(QKeyEvent& key)
{
    if (popupHasKeys()) return false;
    const QQuickItem* cover = CoverStack::top(*this);
    if (key.key() == Qt::Key_Escape && held(key) == Qt::NoModifier) {
        // The innermost part around the keys that closes on its own, the sheet itself the outermost.
        for (const QQuickItem* item = activeFocusItem(); item; item = item->parentItem()) {
            if (KeyRules* rules = KeyRules::of(item); rules && item->isVisible() && rules->closesPart()) {
                // A held Escape closes one part: its repeats never reach the sheet around it.
                if (!key.isAutoRepeat()) Q_EMIT rules->closePart();
                return true;
            }
            if (item == cover) break;
        }
        return false;
    }
    if (!isReturn(key) || key.isAutoRepeat()) return false;
    // The default action of the innermost part around the keys that declares one: a part inside the
    // top sheet (the split editor of a list's row) before the sheet; with no cover open, a window's
    // own (its send).
    if (cover && (!KeyRules::of(cover) || !KeyRules::of(cover)->isSheet())) return false;
    const QQuickItem* focused = activeFocusItem();
    KeyRules* rules = nullptr;
    for (const QQuickItem* item = cover && !CoverStack::within(focused, cover) ? nullptr : focused; item && !rules;
         item = item == cover ? nullptr : item->parentItem())
        if (KeyRules* declared = KeyRules::of(item); declared && declared->defaultKeys() != KeyRules::NoDefault)
            rules = declared;
    if (!rules && cover) rules = KeyRules::of(cover);
    if (!rules) return false;
    const bool runs = rules->defaultKeys() == KeyRules::AnyReturn ||
                      (rules->defaultKeys() == KeyRules::CtrlReturn && key.modifiers().testFlag(Qt::ControlModifier));
    if (runs) Q_EMIT rules->defaultAction();
    return runs;
}

bool TarnelWindow::windowKey(QKeyEvent&) { return false; }

bool TarnelWindow::unclaimedKey(QKeyEvent&) { return false; }

}  // namespace tarnel

#include "moc_TarnelWindow.cpp"
