#include "app/platform/KeyLayer.h"

#include "app/platform/CoverStack.h"
#include "app/platform/FocusReturn.h"
#include "app/platform/KeyRules.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace tarnel {

KeyLayer::KeyLayer(QObject* parent) : QObject(parent) {}

void KeyLayer::giveKeysTo(QQuickItem* field) const
{
    if (!field) return;
    giveKeys(*field);
    // A view opening on a field below its fold shows it (Replace's on a long quote).
    if (field->hasActiveFocus()) FocusReturn::revealOpened(*field);
}

void KeyLayer::takeKeysBack(QQuickItem* scope) const
{
    if (!scope) return;
    if (QQuickItem* inner = scope->scopedFocusItem()) inner->setFocus(false, Qt::OtherFocusReason);
    scope->forceActiveFocus(Qt::OtherFocusReason);
}

bool KeyLayer::revealedOnFocus(QQuickItem* item) const
{
    const KeyRules* rules = KeyRules::of(item);
    return !rules || rules->revealedOnFocus();
}

QQuickItem* KeyLayer::revealedWholeAround(QQuickItem* item, QQuickItem* content) const
{
    for (QQuickItem* each = item ? item->parentItem() : nullptr; each && each != content; each = each->parentItem())
        if (const KeyRules* rules = KeyRules::of(each); rules && rules->revealedWhole()) return each;
    return nullptr;
}

void KeyLayer::revealCursorOf(QQuickItem* field) const
{
    if (field) FocusReturn::reveal(*field, field->property("cursorRectangle").toRectF());
}

bool KeyLayer::isButton(const QQuickItem* item)
{
    return item && item->isEnabled() && item->isVisible() && item->inherits("QQuickAbstractButton");
}

bool KeyLayer::press(QQuickItem& button)
{
    if (!isButton(&button)) return false;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(&button, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(&button, &up);
    return down.isAccepted();
}

bool KeyLayer::moveFocus(QQuickWindow& window, bool forward)
{
    QQuickItem* cover = CoverStack::top(window);
    if (!cover) return false;
    QQuickItem* from = window.activeFocusItem();
    // A control that went out of sight with the focus (a stage of the sheet replaced) starts nowhere.
    if (!CoverStack::within(from, cover) || !from->isVisible()) from = cover;
    // The window's chain runs through everything; the steps outside the cover are skipped, so the
    // last control leads back to the first.
    QQuickItem* next = from;
    for (int step = 0; step < 10000; ++step) {
        next = next->nextItemInFocusChain(forward);
        if (!next || next == from) return true;
        if (next != cover && CoverStack::within(next, cover) && next->activeFocusOnTab()) {
            next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

QQuickItem* KeyLayer::firstField(QQuickItem& scope)
{
    if (!scope.window() || !scope.isVisible()) return nullptr;
    QQuickItem* control = nullptr;
    QQuickItem* first = nullptr;
    bool onControl = false;
    QQuickItem* next = &scope;
    // The chain runs through the part's items one after another: it ends where it leaves the part.
    for (int step = 0; step < 10000; ++step) {
        next = next->nextItemInFocusChain(true);
        if (!next || next == &scope || next == first || !CoverStack::within(next, &scope)) break;
        if (!first) first = next;
        if (!next->activeFocusOnTab() || !next->isVisible() || !next->isEnabled()) continue;
        const bool text = (next->inherits("QQuickTextInput") || next->inherits("QQuickTextEdit")) &&
                          !next->property("readOnly").toBool();
        if (text && !onControl) {
            if (const KeyRules* rules = KeyRules::of(next); !rules || !rules->reachesCustomers()) return next;
            // A stray key must not land in what every customer reads.
            if (control) return control;
            onControl = true;
        }
        if (text) continue;
        // An action with no way back is never where a part opens.
        if (const KeyRules* rules = KeyRules::of(next); rules && rules->noWayBack()) continue;
        if (!control) control = next;
        if (onControl) return control;
    }
    return control;
}

void KeyLayer::giveKeys(QQuickItem& field)
{
    field.forceActiveFocus(Qt::OtherFocusReason);
    if (field.inherits("QQuickTextInput")) QMetaObject::invokeMethod(&field, "selectAll");
}

}  // namespace tarnel

#include "moc_KeyLayer.cpp"
