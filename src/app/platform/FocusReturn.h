#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace tarnel {

// Where the keys go, decided here for every window. A part that covers or pops over a window (a
// sheet, the palette, a question, a menu) holds what had the keys as it opened and gives them back
// there as it closes; what went away meanwhile gives them to the window's first field instead.
// A control that takes itself away or turns itself off while it has them (a button that hides,
// greys or removes itself) hands them to the control that took its place, else to the next control
// of its part, else to the first field, never to nowhere; one in a part that moved or changed goes
// to that part's undo, else its new control, never to an action with no way back (`PartWait` waits
// for one that shows none yet). What a press may reach is `PressGuard`'s. Tab and Shift+Tab bring
// the control they reach into sight in every scrolling view around it, and an edit the field out of
// sight it lands in.
class FocusReturn final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit FocusReturn(QObject* parent = nullptr);

    // `part` is opening, or is still to open, with `had` holding the keys: a later call overrides
    // an earlier one. An item of `part` itself, or none, leaves what was held. What had the keys
    // inside a passing part (the palette a command ran from) hands on what that part held.
    // `opener` is the control whose press opens it (a line's ⓘ, a card's "Cancel checkout…"), else
    // the one that said so (`opens`): the keys go back to `had` while it is in sight, else to the
    // opener (`returnPoint`).
    Q_INVOKABLE void hold(QQuickItem* part, QQuickItem* had, QQuickItem* opener = nullptr)
    {
        hold(part, had, opener, Hold::sheet);
    }
    // The same for a part that closes as it hands on (the palette).
    Q_INVOKABLE void holdPassing(QQuickItem* part, QQuickItem* had) { hold(part, had, nullptr, Hold::passing); }
    // The same for a menu: a choice that shows a field of the window gives that field the keys.
    Q_INVOKABLE void holdForMenu(QQuickItem* part, QQuickItem* had) { hold(part, had, nullptr, Hold::menu); }
    // The same for a popover (the quick look): closing it, by Escape or a click beside it, takes
    // the keys back to what had them, wherever Qt's own popup puts them as it closes.
    Q_INVOKABLE void holdForPopover(QQuickItem* part, QQuickItem* had, QQuickItem* opener = nullptr)
    {
        hold(part, had, opener, Hold::popover);
    }
    // `opener` is about to open a cover that does not name it (a line's Replace, whose sheet is its
    // pane's): the sheet or popover held next in its window, in this turn, was opened by it.
    Q_INVOKABLE void opens(QQuickItem* opener);
    // Where the keys go back as a cover that `opener` opened closes, `had` holding them as it
    // opened: to `had` while it is in sight, else to the opener while it shows. An opener in a part
    // the keys follow (a card its answer changes) has them whatever had them: the answer lands
    // there, and Return where they were would act on what the answer did not touch.
    static QQuickItem* returnPoint(QQuickItem* had, QQuickItem* opener);
    // `part` closed: the keys go back to what it held, unless the closing action put them on a
    // control outside it.
    Q_INVOKABLE void giveBack(QQuickItem* part);

    // Watches `window`: a control that goes away with the keys hands them on, and Tab brings the
    // control it reaches into sight. Every window of the application is watched from its making.
    static void watch(QQuickWindow& window);
    // The control `part` (a sheet, a cover or a window's content) opens on, and the keys go back to
    // when nothing took the place of what had them: the field it declares (`KeyRules.firstField`),
    // else its first field, else its first control; never a field whose text reaches customers.
    static QQuickItem* opening(QQuickItem& part);
    Q_INVOKABLE QQuickItem* openingOf(QQuickItem* part) const { return part ? opening(*part) : nullptr; }
    // Scrolls every scrolling view around `item` so that it shows whole (as far as it fits).
    static void reveal(QQuickItem& item);
    // The same for `part` of it, in its own coordinates (a tall field's cursor).
    static void reveal(QQuickItem& item, const QRectF& part);
    // As `reveal`, for a control given the keys as its part opens or gets them back: again once the
    // window has laid out what opened with it (a sheet's rows placed after its field took the keys),
    // while it keeps them and nothing else moved the views. An item that declares
    // `KeyRules.revealedOnFocus: false` stays where it is.
    static void revealOpened(QQuickItem& item);
    Q_INVOKABLE void revealOpenedItem(QQuickItem* item) const
    {
        if (item) revealOpened(*item);
    }
    // Whether `item` is a control in sight: shown whole in every scrolling view around it. A field
    // the user scrolled away from is not where a part opened elsewhere gives the keys back.
    Q_INVOKABLE bool inSight(QQuickItem* item) const;

private:
    enum class Hold { sheet, passing, menu, popover };
    void hold(QQuickItem* part, QQuickItem* had, QQuickItem* opener, Hold kind);

    // The window each part was held in: a menu's items leave it as it closes.
    QHash<const QQuickItem*, QPointer<QQuickWindow>> windows_;
};

}  // namespace tarnel
